// A number field of the object bar: shows the frame's value and writes what was typed when the
// user presses Enter or leaves the field, so typing "120" is one change, not three. Once written,
// the field shows what the frame stored, which may be the typed value clamped or turned.
import { useEffect, useState } from "react";

export interface ObjectBarNumberFieldProps {
  label: string;
  value: number;
  min?: number;
  max?: number;
  unit?: string;
  title?: string;
  disabled?: boolean;
  onCommit(text: string): void;
}

export function ObjectBarNumberField({ label, value, min, max, unit, title, disabled, onCommit }: ObjectBarNumberFieldProps) {
  const shown = String(Math.round(value));
  // What the user is typing; none while the field shows the stored value.
  const [draft, setDraft] = useState<string | null>(null);
  useEffect(() => setDraft(null), [shown]);
  const commit = () => {
    if (draft !== null && draft !== shown) onCommit(draft);
    setDraft(null);
  };
  return (
    <label className="object-bar-field" title={title}>
      <span>{label}</span>
      <input
        type="number"
        aria-label={label}
        value={draft ?? shown}
        min={min}
        max={max}
        step={1}
        disabled={disabled}
        onChange={(event) => setDraft(event.target.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            commit();
          } else if (event.key === "Escape") {
            setDraft(null);
          }
        }}
      />
      {unit && <span className="object-bar-unit">{unit}</span>}
    </label>
  );
}
