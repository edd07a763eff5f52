// Toolbar buttons: registry commands, toggles and the separator. None of them takes the focus
// when pressed, so a text selection in a frame survives the click.
import type { ComponentType, MouseEvent, ReactNode } from "react";
import { WithTooltip } from "../../controls/WithTooltip";
import type { IconProps } from "../../icons/outline";
import { commandTooltip } from "../commandTooltip";
import { getCommand, isCommandEnabled, runCommand } from "../registry";

export const keepFocus = (event: MouseEvent) => event.preventDefault();

export function ToolbarCommandButton({ id, icon: Icon, iconSize }: { id: string; icon: ComponentType<IconProps>; iconSize?: number }) {
  const label = (getCommand(id)?.label ?? id).replace(/…$/, "");
  return (
    <WithTooltip label={commandTooltip(id)}>
      <button
        type="button"
        className="tb-btn"
        aria-label={label}
        data-command={id}
        disabled={!isCommandEnabled(id)}
        onMouseDown={keepFocus}
        onClick={() => runCommand(id)}
      >
        <Icon size={iconSize} />
      </button>
    </WithTooltip>
  );
}

export interface ToolbarToggleProps {
  active: boolean;
  disabled?: boolean;
  tipText: string;
  onClick(): void;
  children: ReactNode;
}

/** The accessible name is the tip up to its shortcut or hint. */
export function ToolbarToggle({ active, disabled, tipText, onClick, children }: ToolbarToggleProps) {
  const name = tipText.split(/ \(| — /)[0];
  return (
    <WithTooltip label={tipText}>
      <button type="button" className="tb-btn" aria-label={name} aria-pressed={active} disabled={disabled} onMouseDown={keepFocus} onClick={onClick}>
        {children}
      </button>
    </WithTooltip>
  );
}

export function ToolbarSeparator() {
  return <span className="tb-separator" aria-hidden="true" />;
}
