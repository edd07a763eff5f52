// The font list: every font by group, a live preview of the font under the keyboard or
// pointer, and a warning on fonts that lack letters of the frame's language.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { isDesktop } from "../hostCalls";
import { getLanguage } from "../languages";
import { findFont, fontGroups, fontLabel, listAllFonts, type FontEntry } from "./catalogue";
import { fontsLackingLettersOf, languageLetters } from "./fontLacks";
import { loadFont } from "./loading";
import { useUserFontsStore } from "./userFontsStore";
import "./fonts.css";

export interface FontPickerProps {
  value: string;
  lang?: string | null;
  disabled?: boolean;
  onChange(key: string): void;
  onManage?: () => void;
  className?: string;
}

interface Option {
  font: FontEntry;
  /** The group heading shown before it, on the first option of each group. */
  heading: string | null;
}

interface Placement {
  left: number;
  top: number;
  maxH: number;
  width: number;
  previewLeft: number;
}

export const previewTitle = "ورقیل ملٹی پلیٹ فارم";
export const previewSample = "خوش آمدید — ٹ ڈ ڑ ں ے ۔ ۱۲۳۴۵";
export const previewLatin = "AaBbCc Xyz 12345";
const previewWidth = 320;
const typeAheadPause = 800;

// The page's last pointer position, so that an option under a still pointer is not made
// active just because the list scrolled or opened beneath it.
const lastPointer = { x: Number.NaN, y: Number.NaN };
if (typeof window !== "undefined") {
  window.addEventListener(
    "pointermove",
    (event) => {
      lastPointer.x = event.clientX;
      lastPointer.y = event.clientY;
    },
    { passive: true, capture: true },
  );
}

function buildOptions(): Option[] {
  const fonts = listAllFonts();
  const options: Option[] = [];
  for (const group of fontGroups) {
    fonts
      .filter((font) => font.style === group)
      .forEach((font, index) => options.push({ font, heading: index === 0 ? group : null }));
  }
  return options;
}

function place(button: DOMRect, minWidth: number): Placement {
  const width = Math.max(minWidth, button.width);
  const left = Math.min(button.left, window.innerWidth - width - 8);
  const top = button.bottom + 3;
  const maxH = Math.min(420, Math.max(160, window.innerHeight - top - 12));
  const right = left + width + 6;
  const previewLeft = right + previewWidth <= window.innerWidth - 8 ? right : Math.max(8, left - previewWidth - 6);
  return { left, top, maxH, width, previewLeft };
}

const openingKeys = new Set(["ArrowDown", "ArrowUp", "Enter", " ", "F4"]);

export function FontPicker({ value, lang, disabled, onChange, onManage, className }: FontPickerProps) {
  const version = useUserFontsStore((state) => state.version);
  const options = useMemo(buildOptions, [version]);
  const current = findFont(value);
  const currentIndex = current ? options.findIndex((option) => option.font.key === current.key) : -1;
  const lacks = useMemo(() => fontsLackingLettersOf(lang), [lang]);
  const letters = lang && Object.hasOwn(languageLetters, lang) ? languageLetters[lang] : null;
  const languageLabel = lang ? getLanguage(lang).label : "";

  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const [placement, setPlacement] = useState<Placement | null>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const typeAhead = useRef({ text: "", at: 0 });
  const seenPointer = useRef({ x: Number.NaN, y: Number.NaN });

  const label = fontLabel(value);
  const missing = !current;
  const shownLabel = missing ? `${label} (not installed)` : label;

  const openList = () => {
    if (disabled || !buttonRef.current) return;
    setPlacement(place(buttonRef.current.getBoundingClientRect(), lacks.size > 0 ? 360 : 240));
    setActive(currentIndex >= 0 ? currentIndex : 0);
    seenPointer.current = { ...lastPointer };
    typeAhead.current = { text: "", at: 0 };
    setOpen(true);
  };

  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) buttonRef.current?.focus();
  };

  const choose = (index: number) => {
    const option = options[index];
    close(true);
    if (option && option.font.key !== value) onChange(option.font.key);
  };

  // Closing on a press outside, scrolling outside the list, and a resized window.
  useEffect(() => {
    if (!open) return;
    const outside = (target: EventTarget | null) =>
      !(target instanceof Node && (listRef.current?.contains(target) || buttonRef.current?.contains(target)));
    const onPress = (event: MouseEvent) => outside(event.target) && close(false);
    const onScroll = (event: Event) => !(event.target instanceof Node && listRef.current?.contains(event.target)) && close(false);
    const onResize = () => close(false);
    document.addEventListener("mousedown", onPress, true);
    document.addEventListener("scroll", onScroll, true);
    window.addEventListener("resize", onResize);
    return () => {
      document.removeEventListener("mousedown", onPress, true);
      document.removeEventListener("scroll", onScroll, true);
      window.removeEventListener("resize", onResize);
    };
  }, [open]);

  useLayoutEffect(() => {
    if (!open) return;
    listRef.current?.querySelector(`[data-index="${active}"]`)?.scrollIntoView({ block: "nearest" });
  }, [open, active]);

  const onButtonKeyDown = (event: ReactKeyboardEvent<HTMLButtonElement>) => {
    if (open || !(openingKeys.has(event.key) || (event.key === "ArrowDown" && event.altKey))) return;
    event.preventDefault();
    openList();
  };

  // While open the list takes the keys wherever the focus is (the button does not take it
  // from the text on a click).
  const onListKey = (event: KeyboardEvent) => {
    const last = options.length - 1;
    const move = (to: number) => {
      event.preventDefault();
      event.stopPropagation();
      setActive(Math.max(0, Math.min(last, to)));
    };
    switch (event.key) {
      case "ArrowDown": return move(active + 1);
      case "ArrowUp": return move(active - 1);
      case "PageDown": return move(active + 10);
      case "PageUp": return move(active - 10);
      case "Home": return move(0);
      case "End": return move(last);
      case "Enter":
      case " ":
        event.preventDefault();
        event.stopPropagation();
        return choose(active);
      case "Escape":
        event.preventDefault();
        event.stopPropagation();
        return close(true);
      case "Tab":
        return close(false);
    }
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      event.stopPropagation();
      const now = Date.now();
      const previous = now - typeAhead.current.at > typeAheadPause ? "" : typeAhead.current.text;
      const text = previous + event.key.toLowerCase();
      typeAhead.current = { text, at: now };
      const found = options.findIndex((option) => option.font.label.toLowerCase().startsWith(text));
      if (found >= 0) setActive(found);
    }
  };
  const listKey = useRef(onListKey);
  listKey.current = onListKey;
  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => listKey.current(event);
    document.addEventListener("keydown", onKey, true);
    return () => document.removeEventListener("keydown", onKey, true);
  }, [open]);

  const onPointerOver = (index: number, x: number, y: number) => {
    const seen = seenPointer.current;
    const moved = !(Math.abs(x - seen.x) <= 1 && Math.abs(y - seen.y) <= 1);
    seenPointer.current = { x, y };
    if (moved) setActive(index);
  };

  const activeOption = options[active];
  const lacksTip = () =>
    `This font lacks some ${languageLabel} letters (${letters}) — they would show in another font`;

  return (
    <>
      <button
        ref={buttonRef}
        type="button"
        className={["font-picker", missing ? "font-picker--missing" : "", className ?? ""].filter(Boolean).join(" ")}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-label={`Font: ${shownLabel}`}
        disabled={disabled}
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => (open ? close(true) : openList())}
        onKeyDown={onButtonKeyDown}
      >
        <span className="font-picker-label">{shownLabel}</span>
        <span aria-hidden className="font-picker-chevron">
          ▾
        </span>
      </button>
      {open &&
        placement &&
        createPortal(
          <div className="font-picker-layer varqel-chrome" dir="ltr" onMouseDown={(event) => event.preventDefault()}>
            <div
              ref={listRef}
              role="listbox"
              aria-label="Fonts"
              className="font-picker-list"
              style={{ left: placement.left, top: placement.top, width: placement.width, maxHeight: placement.maxH }}
            >
              {options.map((option, index) => {
                const lacking = lacks.has(option.font.key);
                const isCurrent = index === currentIndex;
                return (
                  <div key={option.font.key}>
                    {option.heading && (
                      <div className="font-picker-group" role="presentation">
                        {option.heading}
                      </div>
                    )}
                    <div
                      role="option"
                      data-index={index}
                      data-key={option.font.key}
                      aria-selected={isCurrent}
                      className={[
                        "font-picker-option",
                        index === active ? "font-picker-option--active" : "",
                        lacking ? "font-picker-option--lacks" : "",
                      ]
                        .filter(Boolean)
                        .join(" ")}
                      title={lacking ? lacksTip() : undefined}
                      onPointerMove={(event) => onPointerOver(index, event.clientX, event.clientY)}
                      onClick={() => choose(index)}
                    >
                      <span className="font-picker-check">{isCurrent ? "✓" : ""}</span>
                      {option.font.label}
                      {lacking && <span className="font-picker-lacks">{` — lacks ${languageLabel} letters`}</span>}
                    </div>
                  </div>
                );
              })}
              {isDesktop() && onManage && (
                <div
                  role="option"
                  aria-selected={false}
                  className="font-picker-option font-picker-manage"
                  onClick={() => {
                    close(false);
                    onManage();
                  }}
                >
                  Add or remove fonts…
                </div>
              )}
            </div>
            {activeOption && (
              <FontPreview font={activeOption.font} letters={letters} left={placement.previewLeft} top={placement.top} />
            )}
          </div>,
          document.body,
        )}
    </>
  );
}

type LoadState = "loading" | "ready" | "failed";

function FontPreview({ font, letters, left, top }: { font: FontEntry; letters: string | null; left: number; top: number }) {
  const [state, setState] = useState<{ key: string; load: LoadState }>({ key: font.key, load: "loading" });
  useEffect(() => {
    let current = true;
    setState({ key: font.key, load: "loading" });
    loadFont(font.key).then(
      () => current && setState({ key: font.key, load: "ready" }),
      () => current && setState({ key: font.key, load: "failed" }),
    );
    return () => {
      current = false;
    };
  }, [font.key]);
  const load = state.key === font.key ? state.load : "loading";
  const family = `"${font.cssFamily}", serif`;
  return (
    <div className="font-picker-preview" data-testid="font-preview" style={{ left, top, width: previewWidth }}>
      <div className="font-picker-preview-head">
        <span className="font-semibold">{font.label}</span> <span className="text-neutral-500">{font.style}</span>
      </div>
      {load === "failed" ? (
        <div className="font-picker-preview-failed">This font could not be loaded.</div>
      ) : (
        <div style={{ fontFamily: family, opacity: load === "ready" ? 1 : 0.35 }} data-load={load}>
          {load === "loading" && <div className="font-picker-preview-loading">Loading…</div>}
          <div dir="rtl" lang="ur" className="font-picker-preview-title">
            {previewTitle}
          </div>
          <div dir="rtl" lang="ur" className="font-picker-preview-sample">
            {letters ?? previewSample}
          </div>
          <div dir="ltr" lang="en" className="font-picker-preview-latin">
            {previewLatin}
          </div>
        </div>
      )}
    </div>
  );
}
