// The splash screen: the product's name, maker and version for a moment at start. A click
// closes it at once; the window's key handler closes it on any key.
import { useEffect, useState } from "react";
import { appVersion, productTitle, productTitleUrdu } from "../../version";
import { useViewStore } from "../../view/viewStore";
import { maker } from "../maker";

export const splashDuration = 2800;
export const splashFade = 350;

function SplashCard() {
  const close = () => useViewStore.getState().setSplashOpen(false);
  const [fading, setFading] = useState(false);
  useEffect(() => {
    const fade = setTimeout(() => setFading(true), splashDuration);
    const end = setTimeout(close, splashDuration + splashFade);
    return () => {
      clearTimeout(fade);
      clearTimeout(end);
    };
  }, []);
  return (
    <div
      className={`varqel-chrome splash-layer${fading ? " splash-fading" : ""}`}
      role="dialog"
      aria-label={`${productTitle} — starting`}
      dir="ltr"
      data-testid="splash"
      onClick={close}
    >
      <div className="splash-card">
        <div className="splash-title">{productTitle}</div>
        <div className="splash-maker">Developed by {maker.name}</div>
        <div className="splash-urdu" dir="rtl">
          <img src="/urdu/splash-name.svg" alt={productTitleUrdu} draggable={false} />
          <img src="/urdu/splash-by.svg" alt={maker.lineUrdu} draggable={false} />
        </div>
        <div className="splash-email">{maker.emailAddress}</div>
        <img className="splash-logo" src="/logo-mark.png" alt="" draggable={false} />
        <div className="splash-version">{appVersion}</div>
      </div>
    </div>
  );
}

export function SplashScreen() {
  const open = useViewStore((state) => state.splashOpen);
  return open ? <SplashCard /> : null;
}
