// The floating on-screen keyboard: the keys of the selected frame's language in four layers, a
// palette of symbols, a details panel and a footer. It never takes the focus or the caret from
// the editor: every press inside it has its mouse-down cancelled.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type MouseEvent, type PointerEvent, type ReactNode } from "react";
import { useSelectedFrame } from "../documents/store";
import { getLanguage, type Language } from "../languages";
import { useViewStore } from "../view/viewStore";
import { describeCharacter, markDisplay } from "./describe";
import { chordKeyLabel, clickKey, howText, insertSymbol, isDisabledKey, keyHow, specialKeyLabel } from "./keyActions";
import { keyboardRows, keyInLayer, latinOfKey, effectiveLayer, type KeyboardKey, type KeyboardLayer } from "./keyboardRows";
import { clampToWindow, useKeyboardStore, type Position } from "./keyboardStore";
import { symbolGroups, type SymbolItem } from "./symbols";
import "./keyboard.css";

const compactBox = { width: 320, height: 240 };
const bottomGap = 42;

const keepFocus = (event: MouseEvent) => event.preventDefault();

/** The name without a trailing "(…)" or "— …" part, for the palette's tiles. */
export const shortSymbolName = (name: string) => name.replace(/\s+—.*$/, "").replace(/\s*\([^)]*\)$/, "");

function boxWidth(compact: boolean): number {
  return compact ? Math.min(compactBox.width, window.innerWidth - 8) : Math.min(760, window.innerWidth - 24);
}

function noteText(language: Language, phonetic: boolean): string {
  const head = language.phoneticMap
    ? `Click a key to type it at the cursor. With phonetic typing ${phonetic ? "on" : "off"}, your keyboard ${phonetic ? "types these letters" : "uses the system layout"}. `
    : `${language.label} is typed with your normal keyboard. `;
  return head + "Change the language from the toolbar.";
}

function KeyButton({ keyboardKey, language, compact }: { keyboardKey: KeyboardKey; language: Language; compact: boolean }) {
  const layer = useKeyboardStore((state) => state.layer);
  const phonetic = useViewStore((state) => state.phonetic);
  const setPointed = useKeyboardStore((state) => state.setPointed);
  const typed = keyInLayer(keyboardKey, layer, language);
  const howParts = keyHow(keyboardKey, layer, language, phonetic);
  const how = howText(howParts);
  const latin = keyboardKey.kind === "char" && effectiveLayer(layer, language) !== "altgr" ? latinOfKey(keyboardKey, layer) : "";
  const pressed =
    keyboardKey.kind === "special" && ((keyboardKey.name === "Shift" && layer === "shift") || (keyboardKey.name === "Caps" && layer === "caps"));
  const label = keyboardKey.kind === "special" ? specialKeyLabel(keyboardKey, compact) : markDisplay(typed);
  return (
    <button
      type="button"
      className="osk-key"
      data-key={keyboardKey.kind === "char" ? keyboardKey.base : keyboardKey.name}
      style={{ flexGrow: keyboardKey.width, flexBasis: 0 }}
      disabled={isDisabledKey(keyboardKey)}
      aria-pressed={keyboardKey.kind === "special" && (keyboardKey.name === "Shift" || keyboardKey.name === "Caps") ? pressed : undefined}
      title={compact && typed ? `${describeCharacter(typed).name} — ${how}` : undefined}
      onMouseDown={keepFocus}
      onMouseEnter={() => typed && setPointed({ text: typed, how: howParts })}
      onMouseLeave={() => setPointed(null)}
      onClick={() => clickKey(keyboardKey, language)}
    >
      <span className="osk-key__typed" dir="rtl" lang={language.code}>
        {label}
      </span>
      {!compact && latin && latin !== typed && <span className="osk-key__latin">{latin}</span>}
    </button>
  );
}

function KeysView({ language, compact }: { language: Language; compact: boolean }) {
  return (
    <div className="osk-keys" data-testid="osk-keys">
      {keyboardRows.map((row, index) => (
        <div key={index} className="osk-row">
          {row.map((key, at) => (
            <KeyButton key={at} keyboardKey={key} language={language} compact={compact} />
          ))}
        </div>
      ))}
    </div>
  );
}

function SymbolTile({ symbol, compact }: { symbol: SymbolItem; compact: boolean }) {
  const setPointed = useKeyboardStore((state) => state.setPointed);
  return (
    <button
      type="button"
      className={symbol.wide ? "osk-symbol osk-symbol--wide" : "osk-symbol"}
      title={compact ? `${symbol.name}${symbol.urdu ? ` · ${symbol.urdu}` : ""}` : undefined}
      onMouseDown={keepFocus}
      onMouseEnter={() => setPointed({ text: symbol.text, how: null })}
      onMouseLeave={() => setPointed(null)}
      onClick={() => insertSymbol(symbol.text)}
    >
      <span className="osk-symbol__glyph" dir="rtl">
        {symbol.glyph ?? symbol.text}
      </span>
      {!compact && <span className="osk-symbol__name">{shortSymbolName(symbol.name)}</span>}
    </button>
  );
}

function SymbolsView({ compact, height }: { compact: boolean; height: number | null }) {
  const tab = useKeyboardStore((state) => state.tab);
  const setTab = useKeyboardStore((state) => state.setTab);
  const recent = useKeyboardStore((state) => state.recent);
  const group = symbolGroups.find((candidate) => candidate.short === tab) ?? symbolGroups[0];
  return (
    <div className="osk-symbols" data-testid="osk-symbols" style={!compact && height ? { height } : undefined}>
      <div className="osk-tabs" role="tablist">
        {symbolGroups.map((candidate) => (
          <button
            key={candidate.short}
            type="button"
            role="tab"
            aria-selected={candidate === group}
            className="osk-tab"
            title={candidate.hint}
            onMouseDown={keepFocus}
            onClick={() => setTab(candidate.short)}
          >
            {candidate.short}
          </button>
        ))}
      </div>
      <div className="osk-grid">
        {group.items.map((symbol) => (
          <SymbolTile key={symbol.text} symbol={symbol} compact={compact} />
        ))}
      </div>
      {recent.length > 0 && (
        <div className="osk-recent" data-testid="osk-recent">
          Recently used:
          {recent.map((text) => (
            <button key={text} type="button" className="osk-chip" dir="rtl" onMouseDown={keepFocus} onClick={() => insertSymbol(text)}>
              {markDisplay(text)}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function DetailsPanel() {
  const pointed = useKeyboardStore((state) => state.pointed);
  if (!pointed) return <div className="osk-details osk-details--empty">Point at a key or a symbol to see what it types.</div>;
  const described = describeCharacter(pointed.text);
  let how: ReactNode = "Click to insert at the cursor";
  if (pointed.how) {
    how = (
      <>
        Key:{" "}
        {pointed.how.keys.map((cap, index) => (
          <span key={index}>
            {index > 0 && " + "}
            <kbd className="osk-cap">{cap}</kbd>
          </span>
        ))}
        {pointed.how.suffix}
      </>
    );
  }
  return (
    <div className="osk-details" data-testid="osk-details">
      <span className="osk-details__glyph" dir="rtl">
        {described.mark ? markDisplay(pointed.text) : pointed.text}
      </span>
      <span className="osk-details__text">
        <b>{described.name}</b>
        {described.urdu && (
          <span dir="rtl" className="osk-details__urdu">
            {" "}
            {described.urdu}
          </span>
        )}
        <br />
        {how}
        {described.note && ` · ${described.note}`}
        <br />
        <span className="osk-details__code">{described.code}</span>
      </span>
    </div>
  );
}

function Footer({ language }: { language: Language }) {
  const layer = useKeyboardStore((state) => state.layer);
  const view = useKeyboardStore((state) => state.view);
  const phonetic = useViewStore((state) => state.phonetic);
  const choices: [KeyboardLayer, string][] = [
    ["normal", "Normal"],
    ["caps", "Caps Lock On"],
    ["shift", "Shift Key Pressed"],
    ...(language.altMap ? [["altgr", `${chordKeyLabel} Pressed`] as [KeyboardLayer, string]] : []),
  ];
  const keyboard = useKeyboardStore.getState();
  return (
    <div className="osk-footer">
      {choices.map(([value, label]) => (
        <button
          key={value}
          type="button"
          className="osk-layer"
          aria-pressed={view === "keys" && layer === value}
          title={`Show the keys as typed with ${label.toLowerCase()}`}
          onMouseDown={keepFocus}
          onClick={() => {
            keyboard.setLayer(value);
            keyboard.setView("keys");
          }}
        >
          {label}
        </button>
      ))}
      <button
        type="button"
        className="osk-layer"
        aria-pressed={view === "symbols"}
        title="Aerab, honorifics, Quranic and Urdu signs, punctuation — click one to insert it"
        onMouseDown={keepFocus}
        onClick={() => keyboard.setView(view === "symbols" ? "keys" : "symbols")}
      >
        Symbols <span aria-hidden>۞</span>
      </button>
      {language.phoneticMap && (
        <button
          type="button"
          className="osk-layer osk-phonetic"
          title="Switch between phonetic typing and your system keyboard layout"
          onMouseDown={keepFocus}
          onClick={() => useViewStore.getState().togglePhonetic()}
        >
          Phonetic typing: {phonetic ? "On" : "Off"}
        </button>
      )}
    </div>
  );
}

export function KeyboardWindow() {
  const open = useViewStore((state) => state.keyboardHelpOpen);
  const phonetic = useViewStore((state) => state.phonetic);
  const selected = useSelectedFrame();
  const language = getLanguage(selected?.frame.lang);
  const view = useKeyboardStore((state) => state.view);
  const size = useKeyboardStore((state) => state.size);
  const keyboard = useKeyboardStore.getState();
  const compact = size === "compact";
  const box = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<Position | null>(null);
  const [keysHeight, setKeysHeight] = useState<number | null>(null);
  const drag = useRef<{ dx: number; dy: number } | null>(null);

  const measured = useCallback(() => {
    const width = boxWidth(compact);
    const height = compact ? compactBox.height : (box.current?.offsetHeight ?? 0);
    return { width, height };
  }, [compact]);

  // On opening, on a size change and on every window resize the saved place is pulled inside.
  const settle = useCallback(() => {
    const { width, height } = measured();
    const wished = useKeyboardStore.getState().position ?? {
      x: (window.innerWidth - width) / 2,
      y: window.innerHeight - height - bottomGap,
    };
    setPlace(clampToWindow(wished, width, height));
  }, [measured]);

  useLayoutEffect(() => {
    if (!open) return;
    settle();
    window.addEventListener("resize", settle);
    return () => window.removeEventListener("resize", settle);
  }, [open, settle]);

  useLayoutEffect(() => {
    if (open && view === "keys" && !compact) {
      const keys = box.current?.querySelector<HTMLElement>("[data-testid=osk-keys]");
      if (keys) setKeysHeight(keys.offsetHeight);
    }
  }, [open, view, compact]);

  useEffect(() => {
    if (!open) useKeyboardStore.getState().setPointed(null);
  }, [open]);

  if (!open) return null;

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0 || (event.target as HTMLElement).closest("button") || !place) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { dx: event.clientX - place.x, dy: event.clientY - place.y };
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag.current) return;
    const { width, height } = measured();
    setPlace(clampToWindow({ x: event.clientX - drag.current.dx, y: event.clientY - drag.current.dy }, width, height));
  };
  const onPointerUp = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag.current) return;
    drag.current = null;
    event.currentTarget.releasePointerCapture(event.pointerId);
    if (place) keyboard.setPosition(place);
  };

  const title = compact ? language.label : `Keyboard Layout — ${language.label}`;
  const native = language.code !== "en" ? ` · ${language.nativeLabel}` : "";
  return (
    <div
      ref={box}
      className={compact ? "osk varqel-chrome osk--compact" : "osk varqel-chrome"}
      role="dialog"
      aria-modal="false"
      aria-label="Keyboard Layout"
      data-testid="keyboard-window"
      dir="ltr"
      style={{ left: place?.x ?? 0, top: place?.y ?? 0, width: boxWidth(compact), height: compact ? compactBox.height : undefined, visibility: place ? "visible" : "hidden" }}
      onMouseDown={keepFocus}
    >
      <div
        className="osk-title"
        title="Drag to move the keyboard"
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onDoubleClick={(event) => !(event.target as HTMLElement).closest("button") && keyboard.setSize(compact ? "full" : "compact")}
      >
        <span className="osk-title__text">
          {title}
          {native}
        </span>
        {compact && (
          <button
            type="button"
            className="osk-title__button"
            title={view === "symbols" ? "Show the keys" : "Symbols (aerab, honorifics, Urdu and Quranic signs …)"}
            onClick={() => keyboard.setView(view === "symbols" ? "keys" : "symbols")}
          >
            ۞
          </button>
        )}
        <button type="button" className="osk-title__button" aria-label="Small keyboard" title="Small keyboard (320 × 240)" disabled={compact} onClick={() => keyboard.setSize("compact")}>
          ▭
        </button>
        <button type="button" className="osk-title__button" aria-label="Full-size keyboard" title="Full-size keyboard" disabled={!compact} onClick={() => keyboard.setSize("full")}>
          ⬜
        </button>
        <button type="button" className="osk-title__button" aria-label="Close" title="Close the keyboard" onClick={() => useViewStore.getState().setKeyboardHelpOpen(false)}>
          ✕
        </button>
      </div>
      {!compact && <p className="osk-note" data-testid="osk-note">{noteText(language, phonetic)}</p>}
      {view === "keys" ? <KeysView language={language} compact={compact} /> : <SymbolsView compact={compact} height={keysHeight} />}
      {!compact && <DetailsPanel />}
      {!compact && <Footer language={language} />}
    </div>
  );
}
