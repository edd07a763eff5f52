// The one toast message: a new toast replaces the old one and restarts its timer.
import { create } from "zustand";

export type ToastKind = "info" | "error";

export interface ToastStore {
  text: string | null;
  kind: ToastKind;
  id: number;
}

export const useToastStore = create<ToastStore>(() => ({ text: null, kind: "info", id: 0 }));

let hideTimer: ReturnType<typeof setTimeout> | undefined;

function cancelHideTimer(): void {
  if (hideTimer !== undefined) clearTimeout(hideTimer);
  hideTimer = undefined;
}

export function showToast(text: string, kind: ToastKind = "info", milliseconds = 4500): void {
  cancelHideTimer();
  useToastStore.setState((state) => ({ text, kind, id: state.id + 1 }));
  hideTimer = setTimeout(() => {
    hideTimer = undefined;
    useToastStore.setState({ text: null });
  }, milliseconds);
}

export function hideToast(): void {
  cancelHideTimer();
  useToastStore.setState({ text: null });
}
