// Format ▸ Text Effects: a preview, ready-made effects and one row per part of the effect.
import { useState, type ReactNode } from "react";
import { buttonClass, closeThenRun, DialogFrame, defaultButtonClass } from "../../controls/DialogFrame";
import { useSelectedFrame } from "../../documents/store";
import { getEditorSelection, useSelectionStore } from "../../editor/selection";
import { fontFamilyStack } from "../../fonts";
import { useViewStore } from "../../view/viewStore";
import { applyTextEffect, currentEffect } from "./applyEffect";
import {
  defaultColours,
  effectPalette,
  effectStyle,
  glowSizes,
  isEmptyEffect,
  outlineWidths,
  readyMadeEffects,
  reflectionChoices,
  shadowChoices,
  type Reflection,
  type TextEffect,
} from "./effectCss";

const previewLength = 28;
const near = (a: number, b: number) => Math.abs(a - b) < 0.001;

function previewTextOf(selected: string): string {
  const text = selected.trim();
  return text.length > previewLength ? `${text.slice(0, previewLength)}…` : text;
}

/** A copy of the effect with one part set, or left out when it is undefined (key order kept). */
function withPart<K extends keyof TextEffect>(effect: TextEffect, key: K, part: TextEffect[K] | undefined): TextEffect {
  const next: TextEffect = { ...effect, [key]: part };
  if (part === undefined) delete next[key];
  return next;
}

interface Choice {
  id: string;
  label: string;
}

function Segmented({ label, choices, current, onChoose }: { label: string; choices: Choice[]; current: string; onChoose: (id: string) => void }) {
  return (
    <div className="seg" role="group" aria-label={label}>
      {[{ id: "none", label: "None" }, ...choices].map((choice) => (
        <button key={choice.id} type="button" aria-pressed={choice.id === current} onClick={() => onChoose(choice.id)}>
          {choice.label}
        </button>
      ))}
    </div>
  );
}

function Swatches({ label, colour, onChoose }: { label: string; colour: string; onChoose: (colour: string) => void }) {
  return (
    <div className="mt-1 flex gap-1" role="radiogroup" aria-label={label}>
      {effectPalette.map((swatch) => (
        <button
          key={swatch}
          type="button"
          role="radio"
          aria-checked={swatch === colour}
          title={swatch}
          className="colour-swatch"
          data-current={swatch === colour ? "" : undefined}
          style={{ background: swatch }}
          onClick={() => onChoose(swatch)}
        />
      ))}
    </div>
  );
}

function EffectRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="mb-3" data-effect-row={label}>
      <div className="mb-1 font-semibold">{label}</div>
      {children}
    </div>
  );
}

function EffectsForm({ close }: { close: () => void }) {
  const [effect, setEffect] = useState<TextEffect>(() => currentEffect() ?? {});
  const [selected] = useState(() => {
    const tracked = getEditorSelection();
    return tracked && useSelectionStore.getState().hasText ? previewTextOf(tracked.range.toString()) : "";
  });
  const located = useSelectedFrame();
  const frame = located?.frame;
  const fontFamily = fontFamilyStack(frame?.fontKey ?? "noto-nastaliq");
  const colour = frame?.color || "#1a1714";
  const apply = (chosen: TextEffect | null) => closeThenRun(close, () => applyTextEffect(chosen));

  const { outline, shadow, glow, reflection } = effect;
  const outlineId = outline ? (outlineWidths.find((w) => near(w.width, outline.width))?.id ?? "medium") : "none";
  const shadowId = shadow
    ? (shadowChoices.find((c) => near(c.x, shadow.x) && near(c.y, shadow.y) && near(c.blur, shadow.blur))?.id ?? "br")
    : "none";
  const glowId = glow ? (glowSizes.find((g) => near(g.size, glow.size))?.id ?? "m") : "none";
  const json = JSON.stringify(effect);

  return (
    <div>
      <p className="dialog-note mb-2">
        {selected ? "The effect goes on the selected text." : "Nothing is selected, so the effect goes on the whole text box."} They show on
        the page, in Print Preview, printing and PDF.
      </p>
      <div
        data-testid="effect-preview"
        className="mb-3 overflow-hidden rounded border border-neutral-300 bg-white text-center"
        style={{ height: 110, fontSize: 44, lineHeight: 1.5, whiteSpace: "nowrap", fontFamily, color: colour }}
      >
        <span dir="rtl" style={effectStyle(effect)}>
          {selected || "ورقیل"}
        </span>
      </div>
      <div className="mb-1 font-semibold">Ready-made effects</div>
      <div className="mb-3 grid grid-cols-8 gap-1">
        {readyMadeEffects.map((ready) => (
          <button
            key={ready.id}
            type="button"
            className="flex flex-col items-center rounded border border-neutral-300 bg-white px-1 py-1 text-[11px] data-[active]:border-blue-600 data-[active]:bg-blue-50"
            data-active={JSON.stringify(ready.effect) === json ? "" : undefined}
            aria-pressed={JSON.stringify(ready.effect) === json}
            onClick={() => setEffect(ready.effect)}
          >
            <span dir="rtl" style={{ fontFamily, color: colour, fontSize: 22, lineHeight: 1.6, ...effectStyle(ready.effect) }}>
              اب
            </span>
            <span>{ready.label}</span>
          </button>
        ))}
      </div>
      <EffectRow label="Outline">
        <Segmented
          label="Outline"
          choices={outlineWidths.map(({ id, label }) => ({ id, label }))}
          current={outlineId}
          onChoose={(id) => {
            const width = outlineWidths.find((w) => w.id === id)?.width;
            const part = width === undefined ? undefined : { width, color: outline?.color ?? defaultColours.outline, ...(outline?.hollow ? { hollow: true } : {}) };
            setEffect(withPart(effect, "outline", part));
          }}
        />
        {outline && (
          <>
            <Swatches label="Outline colour" colour={outline.color} onChoose={(color) => setEffect(withPart(effect, "outline", { ...outline, color }))} />
            <label className="mt-1 flex items-center">
              <input
                type="checkbox"
                checked={!!outline.hollow}
                onChange={(event) => {
                  const { hollow: _, ...rest } = outline;
                  setEffect(withPart(effect, "outline", event.target.checked ? { ...rest, hollow: true } : rest));
                }}
              />
              {" Hollow letters"}
            </label>
          </>
        )}
      </EffectRow>
      <EffectRow label="Shadow">
        <Segmented
          label="Shadow"
          choices={shadowChoices.map(({ id, label }) => ({ id, label }))}
          current={shadowId}
          onChoose={(id) => {
            const choice = shadowChoices.find((c) => c.id === id);
            const part = choice && { x: choice.x, y: choice.y, blur: choice.blur, color: shadow?.color ?? defaultColours.shadow };
            setEffect(withPart(effect, "shadow", part));
          }}
        />
        {shadow && <Swatches label="Shadow colour" colour={shadow.color} onChoose={(color) => setEffect(withPart(effect, "shadow", { ...shadow, color }))} />}
      </EffectRow>
      <EffectRow label="Glow">
        <Segmented
          label="Glow"
          choices={glowSizes.map(({ id, label }) => ({ id, label }))}
          current={glowId}
          onChoose={(id) => {
            const size = glowSizes.find((g) => g.id === id)?.size;
            setEffect(withPart(effect, "glow", size === undefined ? undefined : { size, color: glow?.color ?? defaultColours.glow }));
          }}
        />
        {glow && <Swatches label="Glow colour" colour={glow.color} onChoose={(color) => setEffect(withPart(effect, "glow", { ...glow, color }))} />}
      </EffectRow>
      <EffectRow label="Reflection">
        <Segmented
          label="Reflection"
          choices={reflectionChoices}
          current={reflection ?? "none"}
          onChoose={(id) => setEffect(withPart(effect, "reflection", id === "none" ? undefined : (id as Reflection)))}
        />
        <p className="dialog-note mt-1">Best for a heading or a single line</p>
      </EffectRow>
      <div className="dialog-buttons">
        <button type="button" className={`${buttonClass} mr-auto`} title="Take all effects off the selected text (or the whole text box)" onClick={() => apply(null)}>
          Remove Effects
        </button>
        <button type="button" className={buttonClass} onClick={close}>
          Cancel
        </button>
        <button type="button" className={defaultButtonClass} onClick={() => apply(isEmptyEffect(effect) ? null : effect)}>
          OK
        </button>
      </div>
    </div>
  );
}

export function TextEffectsDialog() {
  const open = useViewStore((state) => state.textEffectsOpen);
  if (!open) return null;
  const close = () => useViewStore.getState().setTextEffectsOpen(false);
  return (
    <DialogFrame title="Text Effects" onClose={close} width="min(520px, calc(100vw - 32px))" testId="text-effects-dialog" keepFocusOnClose>
      <EffectsForm close={close} />
    </DialogFrame>
  );
}
