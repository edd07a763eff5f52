// A number field of the object bar: shows the frame's value and writes what was typed when the
// user presses Enter or leaves the field, so typing "120" is one change, not three.
import { useEffect, useState } from "react";

export interface NumberFieldProps {
  label: string;
  value: number;
  min?: number;
  max?: number;
  unit?: string;
  title?: string;
  disabled?: boolean;
  onCommit(text: string): void;
}

export function NumberField({ label, value, min, max, unit, title, disabled, onCommit }: NumberFieldProps) {
  const shown = String(Math.round(value));
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  const commit = () => {
    if (text !== shown) onCommit(text);
  };
  return (
    <label className="object-bar-field" title={title}>
      <span>{label}</span>
      <input
        type="number"
        aria-label={label}
        value={text}
        min={min}
        max={max}
        step={1}
        disabled={disabled}
        onChange={(event) => setText(event.target.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            commit();
          } else if (event.key === "Escape") {
            setText(shown);
          }
        }}
      />
      {unit && <span className="object-bar-unit">{unit}</span>}
    </label>
  );
}
