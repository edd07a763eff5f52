import { hideToast, useToastStore } from "./toastStore";
import "./toast.css";

export function ToastView() {
  const text = useToastStore((state) => state.text);
  const kind = useToastStore((state) => state.kind);
  if (text === null) return null;
  return (
    <div
      className={kind === "error" ? "app-toast app-toast--error" : "app-toast"}
      role="status"
      dir="ltr"
      title="Click to close"
      onClick={hideToast}
    >
      {text}
    </div>
  );
}
