// The font-size box: minus and plus buttons round a field that takes a typed size or a preset.
import { useEffect, useRef, useState } from "react";
import { WithTooltip } from "../../controls/WithTooltip";
import { clampFontSize, fontSizePresets } from "../../editor/frameFormat";
import { MinusIcon, PlusIcon } from "../../icons/outline";
import { tooltipWithShortcut } from "../commandTooltip";
import { keepFocus } from "./toolbarButtons";

export interface FontSizeBoxProps {
  value: number;
  disabled?: boolean;
  onChange(size: number): void;
}

/** The size a typed text asks for, or null when it is not a positive number. */
export function typedFontSize(text: string): number | null {
  const size = Number(text);
  return text.trim() !== "" && Number.isFinite(size) && size > 0 ? clampFontSize(size) : null;
}

export function FontSizeBox({ value, disabled, onChange }: FontSizeBoxProps) {
  const [text, setText] = useState(String(value));
  const [listOpen, setListOpen] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const settled = useRef(false);
  useEffect(() => setText(String(value)), [value]);

  const leave = () => {
    settled.current = true;
    setListOpen(false);
    field.current?.blur();
  };
  const commit = () => {
    const size = typedFontSize(text);
    // Show the size taken at once: a clamped size equal to the current one changes no value to redraw from.
    setText(String(size ?? value));
    if (size !== null) onChange(size);
  };
  const step = (delta: number) => onChange(clampFontSize(value + delta));

  return (
    <span className="font-size-box">
      <WithTooltip label={tooltipWithShortcut("Decrease font size", "format.fontSmaller")}>
        <button type="button" className="tb-btn tb-small" aria-label="Decrease font size" disabled={disabled} onMouseDown={keepFocus} onClick={() => step(-1)}>
          <MinusIcon size={14} />
        </button>
      </WithTooltip>
      <span className="font-size-anchor">
        <WithTooltip label="Font size — pick from the list or type a size (8–400) and press Enter">
          <input
            ref={field}
            className="font-size-field"
            aria-label="Font size"
            inputMode="decimal"
            value={text}
            disabled={disabled}
            onChange={(event) => setText(event.target.value.replace(/[^0-9.]/g, ""))}
            onFocus={(event) => {
              settled.current = false;
              event.target.select();
              setListOpen(true);
            }}
            onBlur={() => {
              if (!settled.current) commit();
              settled.current = false;
              setListOpen(false);
            }}
            onKeyDown={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                commit();
                leave();
              } else if (event.key === "Escape") {
                event.preventDefault();
                setText(String(value));
                leave();
              } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
                event.preventDefault();
                step(event.key === "ArrowUp" ? 1 : -1);
              }
            }}
          />
        </WithTooltip>
        {listOpen && !disabled && (
          <span
            className="font-size-list varqel-chrome"
            role="listbox"
            aria-label="Font sizes"
            ref={(list) => {
              const current = list?.querySelector<HTMLElement>("[aria-selected=true]");
              if (list && current) list.scrollTop = current.offsetTop - (list.clientHeight - current.offsetHeight) / 2;
            }}
          >
            {fontSizePresets.map((size) => (
              <span
                key={size}
                role="option"
                aria-selected={size === value}
                className="font-size-choice"
                onMouseDown={keepFocus}
                onClick={() => {
                  onChange(size);
                  leave();
                }}
              >
                {size}
              </span>
            ))}
          </span>
        )}
      </span>
      <WithTooltip label={tooltipWithShortcut("Increase font size", "format.fontBigger")}>
        <button type="button" className="tb-btn tb-small" aria-label="Increase font size" disabled={disabled} onMouseDown={keepFocus} onClick={() => step(1)}>
          <PlusIcon size={14} />
        </button>
      </WithTooltip>
    </span>
  );
}
