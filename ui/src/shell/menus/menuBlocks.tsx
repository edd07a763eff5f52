// The small pieces the menu bar is built from: top menus, rows, submenus, separators, headings.
import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import clsx from "clsx";
import type { ComponentType, ReactNode } from "react";
import { twMerge } from "tailwind-merge";
import { commandIcons } from "../../icons/commandIcons";
import type { IconProps } from "../../icons/outline";
import { getCommand, isCommandChecked, isCommandEnabled, runCommand } from "../registry";
import { formatShortcut } from "../shortcutKeys";

/** Joins class names; a utility class overridden by a later one is dropped. */
export function mergeClassNames(...names: (string | false | null | undefined)[]): string {
  return twMerge(clsx(names));
}

/** The label with the first occurrence of the accelerator letter, in any case, underlined. */
function labelWithAccelerator(label: string, accel: string): ReactNode {
  const at = label.toLowerCase().indexOf(accel.toLowerCase());
  if (at < 0) return label;
  return (
    <>
      {label.slice(0, at)}
      <span className="menu-accel">{label[at]}</span>
      {label.slice(at + 1)}
    </>
  );
}

export interface TopMenuProps {
  label: string;
  accel: string;
  open: boolean;
  onOpenChange(open: boolean): void;
  onHover(): void;
  children: ReactNode;
}

export function TopMenu({ label, accel, open, onOpenChange, onHover, children }: TopMenuProps) {
  return (
    <DropdownMenu.Root open={open} onOpenChange={onOpenChange} modal={false}>
      <DropdownMenu.Trigger
        className="menu-trigger"
        title={`${label} menu (Alt+${accel.toUpperCase()})`}
        onPointerEnter={onHover}
        // A click toggles the menu (Radix opens on pointer-down); the editor keeps its selection.
        onPointerDown={(event) => {
          event.preventDefault();
          onOpenChange(!open);
        }}
        onKeyDown={(event) => {
          if (event.key === "Enter" || event.key === " " || event.key === "ArrowDown") {
            event.preventDefault();
            onOpenChange(true);
          }
        }}
      >
        {labelWithAccelerator(label, accel)}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          className="menu-content varqel-chrome"
          align="start"
          sideOffset={1}
          onCloseAutoFocus={(event) => event.preventDefault()}
          data-menu={label}
        >
          {children}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

export interface AppMenuItemProps {
  children: ReactNode;
  onSelect(): void;
  shortcut?: ReactNode;
  disabled?: boolean;
  icon?: ReactNode;
  hint?: string;
  checked?: boolean;
}

export function AppMenuItem({ children, onSelect, shortcut, disabled, icon, hint, checked }: AppMenuItemProps) {
  return (
    <DropdownMenu.Item
      className="menu-row"
      disabled={disabled}
      title={hint}
      onSelect={onSelect}
      aria-checked={checked === undefined ? undefined : checked}
    >
      <span className="menu-gutter">{checked ? "✓" : icon}</span>
      <span className="menu-label">{children}</span>
      <span className="menu-shortcut">{shortcut}</span>
    </DropdownMenu.Item>
  );
}

export function MenuCommandItem({ id, icon, label }: { id: string; icon?: ComponentType<IconProps>; label?: string }) {
  const command = getCommand(id);
  if (!command) return null;
  const Icon = icon ?? commandIcons[id];
  return (
    <AppMenuItem
      onSelect={() => runCommand(id)}
      shortcut={formatShortcut(command.keys)}
      disabled={!isCommandEnabled(id)}
      icon={Icon ? <Icon /> : undefined}
      hint={command.hint}
      checked={command.toggle ? isCommandChecked(id) : undefined}
    >
      {label ?? command.label}
    </AppMenuItem>
  );
}

export interface AppSubmenuProps {
  label: string;
  icon?: ReactNode;
  hint?: string;
  disabled?: boolean;
  children: ReactNode;
  contentClassName?: string;
}

export function AppSubmenu({ label, icon, hint, disabled, children, contentClassName }: AppSubmenuProps) {
  return (
    <DropdownMenu.Sub>
      <DropdownMenu.SubTrigger className="menu-row" disabled={disabled} title={hint}>
        <span className="menu-gutter">{icon}</span>
        <span className="menu-label">{label}</span>
        <span className="menu-shortcut">▸</span>
      </DropdownMenu.SubTrigger>
      <DropdownMenu.Portal>
        <DropdownMenu.SubContent className={mergeClassNames("menu-content varqel-chrome", contentClassName)} sideOffset={-2} alignOffset={-3}>
          {children}
        </DropdownMenu.SubContent>
      </DropdownMenu.Portal>
    </DropdownMenu.Sub>
  );
}

export function MenuSeparator() {
  return <DropdownMenu.Separator className="menu-separator" />;
}

export function MenuHeading({ children }: { children: ReactNode }) {
  return <DropdownMenu.Label className="menu-heading">{children}</DropdownMenu.Label>;
}
