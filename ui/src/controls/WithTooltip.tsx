// The tooltip used all over the editor: a small bubble under its control.
import * as Tooltip from "@radix-ui/react-tooltip";
import type { ReactNode } from "react";

export function TooltipContent({ children }: { children: ReactNode }) {
  return (
    <Tooltip.Portal>
      <Tooltip.Content className="app-tooltip varqel-chrome" side="bottom" sideOffset={6} dir="ltr" role="tooltip">
        {children}
      </Tooltip.Content>
    </Tooltip.Portal>
  );
}

/** Puts the tooltip `label` on its one child. */
export function WithTooltip({ label, children }: { label: string; children: ReactNode }) {
  return (
    <Tooltip.Root>
      <Tooltip.Trigger asChild>{children}</Tooltip.Trigger>
      <TooltipContent>{label}</TooltipContent>
    </Tooltip.Root>
  );
}
