// The frame every dialog of the program uses: a centred, left-to-right modal over a dimmed
// window that answers "close" for Escape, a click outside and its close button.
import * as Dialog from "@radix-ui/react-dialog";
import type { ReactNode, RefObject } from "react";
import { CloseIcon } from "../icons/outline";

interface DialogFrameProps {
  title: string;
  onClose: () => void;
  closeLabel?: string;
  closeTip?: string;
  width?: string;
  /** Wider than the usual cap, for dialogs that show long lines. */
  maxWidth?: string;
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
  maxWidth,
  testId,
  initialFocus,
  children,
}: DialogFrameProps) {
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="varqel-chrome dialog-overlay" />
        <Dialog.Content
          dir="ltr"
          data-testid={testId}
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            if (!initialFocus?.current) return;
            event.preventDefault();
            initialFocus.current.focus();
          }}
          className="varqel-chrome dialog-box"
          style={{ width, maxWidth }}
        >
          <div className="dialog-title-strip">
            <Dialog.Title asChild>
              <h2>{title}</h2>
            </Dialog.Title>
            <Dialog.Close className="dialog-close" aria-label={closeLabel} title={closeTip}>
              <CloseIcon size={16} />
            </Dialog.Close>
          </div>
          <div className="dialog-body">{children}</div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

export const buttonClass = "dialog-button";
export const defaultButtonClass = "dialog-button dialog-button-primary";

/** The foot of a dialog's form: its submit button, the default one, and Cancel. */
export function SubmitOrCancel({ label, disabled, onCancel }: { label: string; disabled: boolean; onCancel: () => void }) {
  return (
    <div className="dialog-buttons">
      <button type="submit" className={defaultButtonClass} disabled={disabled}>
        {label}
      </button>
      <button type="button" className={buttonClass} onClick={onCancel}>
        Cancel
      </button>
    </div>
  );
}
