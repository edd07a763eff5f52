// A split button: one click applies the current colour; the arrow opens the palette.
import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { useEffect, useRef, type ReactNode } from "react";
import { WithTooltip } from "../../controls/WithTooltip";
import { keepFocus } from "./toolbarButtons";

export const colourPalette: readonly (readonly string[])[] = [
  ["#000000", "#434343", "#666666", "#999999", "#b7b7b7", "#cccccc", "#d9d9d9", "#efefef", "#f3f3f3", "#ffffff"],
  ["#980000", "#ff0000", "#ff9900", "#ffff00", "#00ff00", "#00ffff", "#4a86e8", "#0000ff", "#9900ff", "#ff00ff"],
  ["#e6b8af", "#f4cccc", "#fce5cd", "#fff2cc", "#d9ead3", "#d0e0e3", "#c9daf8", "#cfe2f3", "#d9d2e9", "#ead1dc"],
  ["#dd7e6b", "#ea9999", "#f9cb9c", "#ffe599", "#b6d7a8", "#a2c4c9", "#a4c2f4", "#9fc5e8", "#b4a7d6", "#d5a6bd"],
  ["#a61c00", "#cc0000", "#e69138", "#f1c232", "#6aa84f", "#45818e", "#3c78d8", "#3d85c6", "#674ea7", "#a64d79"],
  ["#5b0f00", "#660000", "#783f04", "#7f6000", "#274e13", "#0c343d", "#1c4587", "#073763", "#20124d", "#4c1130"],
];

export interface ColourSplitButtonProps {
  icon(colour: string): ReactNode;
  value: string;
  label: string;
  applyTip: string;
  disabled?: boolean;
  allowNone?: boolean;
  noneLabel?: string;
  onApply(colour: string): void;
}

export function ColourSplitButton({ icon, value, label, applyTip, disabled, allowNone, noneLabel = "None", onApply }: ColourSplitButtonProps) {
  const picker = useRef<HTMLInputElement>(null);
  const pickAfterClose = useRef(false);
  const lower = label.toLowerCase();
  const apply = useRef(onApply);
  apply.current = onApply;
  // Only a colour confirmed in the system's chooser is applied, not every colour passed on the way.
  useEffect(() => {
    const field = picker.current;
    const confirmed = () => field && apply.current(field.value);
    field?.addEventListener("change", confirmed);
    return () => field?.removeEventListener("change", confirmed);
  }, []);
  const current = value.toLowerCase();
  return (
    <span className="colour-split" data-colour-button={label}>
      <WithTooltip label={applyTip}>
        <button type="button" className="tb-btn colour-apply" aria-label={applyTip} disabled={disabled} onMouseDown={keepFocus} onClick={() => onApply(value)}>
          {icon(value)}
        </button>
      </WithTooltip>
      <DropdownMenu.Root modal={false}>
        <WithTooltip label={`Choose ${lower}`}>
          <DropdownMenu.Trigger className="tb-btn colour-arrow" aria-label={`Choose ${lower}`} disabled={disabled} onMouseDown={keepFocus}>
            ▾
          </DropdownMenu.Trigger>
        </WithTooltip>
        <DropdownMenu.Portal>
          <DropdownMenu.Content
            className="colour-palette varqel-chrome"
            align="start"
            sideOffset={2}
            onCloseAutoFocus={(event) => {
              event.preventDefault();
              if (!pickAfterClose.current) return;
              pickAfterClose.current = false;
              const field = picker.current;
              if (!field) return;
              field.value = /^#[0-9a-f]{6}$/i.test(value) ? value.toLowerCase() : "#000000";
              field.click();
            }}
          >
            <DropdownMenu.Label className="colour-palette-title">{label}</DropdownMenu.Label>
            {allowNone && (
              <DropdownMenu.Item className="colour-row" title={`Remove ${lower}`} onSelect={() => onApply("transparent")}>
                <span className="colour-swatch colour-none" aria-hidden="true" />
                {noneLabel}
              </DropdownMenu.Item>
            )}
            <div className="colour-grid">
              {colourPalette.flat().map((colour) => (
                <DropdownMenu.Item
                  key={colour}
                  className="colour-swatch"
                  title={colour}
                  aria-label={colour}
                  data-current={colour === current ? "" : undefined}
                  style={{ background: colour }}
                  onSelect={() => onApply(colour)}
                />
              ))}
            </div>
            <DropdownMenu.Separator className="menu-separator" />
            <DropdownMenu.Item className="colour-row" title="Pick any colour" onSelect={() => (pickAfterClose.current = true)}>
              <span aria-hidden="true">＋</span> Custom colour…
            </DropdownMenu.Item>
          </DropdownMenu.Content>
        </DropdownMenu.Portal>
      </DropdownMenu.Root>
      <input
        ref={picker}
        type="color"
        className="colour-picker-field"
        tabIndex={-1}
        aria-hidden="true"
      />
    </span>
  );
}
