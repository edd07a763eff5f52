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
  /** Leaves the focus where closing puts it, for dialogs that hand the text selection back. */
  keepFocusOnClose?: boolean;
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
  keepFocusOnClose = false,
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
          onCloseAutoFocus={keepFocusOnClose ? (event) => event.preventDefault() : undefined}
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

/**
 * Closes a dialog that edits the text selection and runs its change on the next turn of the
 * event loop, once the dialog is gone and the frame editor can take its selection back.
 */
export function closeThenRun(close: () => void, change: () => void): void {
  close();
  setTimeout(change, 0);
}

/** The width of the small dialogs that edit the selected paragraphs. */
export const smallDialogWidth = "min(400px, calc(100vw - 32px))";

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
