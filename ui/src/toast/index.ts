export { hideToast, showToast, useToastStore, type ToastKind, type ToastStore } from "./toastStore";
export { ToastView } from "./ToastView";
