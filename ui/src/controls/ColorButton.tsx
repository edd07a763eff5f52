// A button showing a colour that opens the colour dialog: sixteen swatches, "No fill" where
// transparency is allowed, the system's colour chooser and a field for a typed colour.
import { useEffect, useRef, useState } from "react";
import { DialogFrame, buttonClass, defaultButtonClass } from "./DialogFrame";
import { colorSwatches, parseHexColor } from "./colors";

export interface ColorButtonProps {
  value: string;
  onChange(color: string): void;
  title: string;
  disabled?: boolean;
  allowTransparent?: boolean;
  onOpen?(): void;
}

export const invalidColorMessage = "Enter a valid color, such as #87633e.";

function Swatch({ color }: { color: string }) {
  return <span className={color === "transparent" ? "color-swatch color-swatch--none" : "color-swatch"} style={color === "transparent" ? undefined : { background: color }} />;
}

interface ColorDialogProps {
  title: string;
  initial: string;
  allowTransparent: boolean;
  onApply(color: string): void;
  onCancel(): void;
}

function ColorDialog({ title, initial, allowTransparent, onApply, onCancel }: ColorDialogProps) {
  const [chosen, setChosen] = useState(initial);
  const picker = useRef<HTMLInputElement>(null);
  const parsed = parseHexColor(chosen);
  const transparent = allowTransparent && chosen.trim() === "transparent";
  const valid = parsed !== null || transparent;
  // The system's chooser reports its pick through "change"; React's onChange hears only "input".
  useEffect(() => {
    const field = picker.current;
    const picked = () => field && setChosen(field.value);
    field?.addEventListener("change", picked);
    return () => field?.removeEventListener("change", picked);
  }, []);
  return (
    <DialogFrame title={title} onClose={onCancel} closeLabel="Cancel" width="min(320px, calc(100vw - 32px))" testId="color-dialog">
      <form
        className="color-dialog"
        onSubmit={(event) => {
          event.preventDefault();
          if (valid) onApply(transparent ? "transparent" : parsed!);
        }}
      >
        <p className="mb-2 text-neutral-600">Choose a swatch or enter a custom color.</p>
        <div className="color-grid" role="group" aria-label="Color palette">
          {colorSwatches.map((swatch) => {
            const pressed = parsed === swatch.value;
            return (
              <button
                key={swatch.value}
                type="button"
                className="color-grid-swatch"
                style={{ background: swatch.value }}
                aria-label={`${swatch.name} ${swatch.value}`}
                aria-pressed={pressed}
                title={swatch.name}
                onClick={() => setChosen(swatch.value)}
              >
                {pressed ? "✓" : ""}
              </button>
            );
          })}
        </div>
        {allowTransparent && (
          <button type="button" className={`${buttonClass} color-no-fill`} aria-pressed={chosen === "transparent"} onClick={() => setChosen("transparent")}>
            No fill{chosen === "transparent" ? " ✓" : ""}
          </button>
        )}
        <div className="color-custom">
          <label>
            Custom
            <input
              ref={picker}
              type="color"
              aria-label={`Custom ${title.toLowerCase()}`}
              value={parsed ?? "#ffffff"}
              onChange={(event) => setChosen(event.target.value)}
            />
          </label>
          <label>
            Hex color
            <input type="text" value={chosen} placeholder="#87633e" spellCheck={false} onChange={(event) => setChosen(event.target.value)} />
          </label>
        </div>
        {!valid && <p className="mb-2 text-red-700" role="alert">{invalidColorMessage}</p>}
        <div className="dialog-buttons">
          <button type="submit" className={defaultButtonClass} disabled={!valid}>
            Apply color
          </button>
          <button type="button" className={buttonClass} onClick={onCancel}>
            Cancel
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}

export function ColorButton({ value, onChange, title, disabled, allowTransparent = false, onOpen }: ColorButtonProps) {
  const [open, setOpen] = useState(false);
  const applied = useRef<string | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const change = useRef(onChange);
  change.current = onChange;
  // The change lands once the dialog has gone and the focus is back on the button. It is taken
  // out of the ref first: the change re-renders the owner, which must not apply it again.
  useEffect(() => {
    const color = applied.current;
    if (open || color === null) return;
    applied.current = null;
    button.current?.focus();
    change.current(color);
  }, [open]);
  return (
    <>
      <button
        ref={button}
        type="button"
        className="color-button"
        title={title}
        aria-label={title}
        disabled={disabled}
        onClick={() => {
          onOpen?.();
          setOpen(true);
        }}
      >
        <Swatch color={value} />
        <span className="color-button-title">{title}</span>
        <span aria-hidden>▾</span>
      </button>
      {open && (
        <ColorDialog
          title={title}
          initial={value}
          allowTransparent={allowTransparent}
          onCancel={() => setOpen(false)}
          onApply={(color) => {
            applied.current = color;
            setOpen(false);
          }}
        />
      )}
    </>
  );
}
