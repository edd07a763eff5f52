// The frame shared by the file dialogs: a centred, left-to-right modal that answers "close"
// for Escape, a click outside and its close button.
import * as Dialog from "@radix-ui/react-dialog";
import type { ReactNode, RefObject } from "react";

interface DialogFrameProps {
  title: string;
  onClose: () => void;
  closeLabel?: string;
  closeTip?: string;
  width?: string;
  testId?: string;
  /** The control focused when the dialog opens (else its first one). */
  initialFocus?: RefObject<HTMLElement | null>;
  children: ReactNode;
}

export function DialogFrame({
  title,
  onClose,
  closeLabel = "Close",
  closeTip,
  width = "min(440px, calc(100vw - 32px))",
  testId,
  initialFocus,
  children,
}: DialogFrameProps) {
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="varqel-chrome fixed inset-0 z-[90] bg-black/30" />
        <Dialog.Content
          dir="ltr"
          data-testid={testId}
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            if (!initialFocus?.current) return;
            event.preventDefault();
            initialFocus.current.focus();
          }}
          className="varqel-chrome fixed left-1/2 top-1/2 z-[91] -translate-x-1/2 -translate-y-1/2 rounded border border-neutral-300 bg-white p-4 text-[13px] text-neutral-900 shadow-xl"
          style={{ width }}
        >
          <div className="mb-3 flex items-start justify-between gap-4">
            <Dialog.Title className="text-[15px] font-semibold">{title}</Dialog.Title>
            <Dialog.Close className="rounded px-2 text-neutral-500 hover:bg-neutral-100" aria-label={closeLabel} title={closeTip}>
              ×
            </Dialog.Close>
          </div>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

export const buttonClass = "rounded border border-neutral-300 bg-white px-3 py-1 hover:bg-neutral-100 disabled:opacity-50";
export const defaultButtonClass = "rounded border border-blue-700 bg-blue-600 px-3 py-1 text-white hover:bg-blue-700 disabled:opacity-50";

/** The foot of a dialog's form: its submit button, the default one, and Cancel. */
export function SubmitOrCancel({ label, disabled, onCancel }: { label: string; disabled: boolean; onCancel: () => void }) {
  return (
    <div className="flex justify-end gap-2">
      <button type="submit" className={defaultButtonClass} disabled={disabled}>
        {label}
      </button>
      <button type="button" className={buttonClass} onClick={onCancel}>
        Cancel
      </button>
    </div>
  );
}
