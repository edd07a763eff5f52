// The Getting Started Tour: a card that walks through the window, ringing each part it names
// and shading the rest.
import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from "react";
import { useViewStore } from "../../view/viewStore";
import { helpTextProps } from "./HelpWindow";
import { loadUrduHelpFont, useHelpLanguage } from "./helpLanguage";
import { expandTourPlaceholders } from "./helpText";
import { LanguageSwitch } from "./LanguageSwitch";
import { cardPlacement, ringBox, type Box } from "./tourPlacement";
import { countingSteps, findTarget, finishTour, nextStep, openTour, previousStep, tourSeen, useTourStore } from "./tourStore";
import { tourSteps } from "./tourSteps";

const tourStartDelay = 700;
const remeasureInterval = 500;

/** Opens the tour once, 700 ms after the splash screen has gone, until the user has seen it. */
export function useTourAutoStart(): void {
  const splashOpen = useViewStore((state) => state.splashOpen);
  useEffect(() => {
    if (splashOpen || tourSeen()) return;
    const timer = setTimeout(() => {
      if (!tourSeen()) openTour();
    }, tourStartDelay);
    return () => clearTimeout(timer);
  }, [splashOpen]);
}

function measure(element: Element | null): Box | null {
  if (!element) return null;
  const rect = element.getBoundingClientRect();
  return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
}

function sameBox(a: Box | null, b: Box | null): boolean {
  return a === b || (!!a && !!b && a.left === b.left && a.top === b.top && a.width === b.width && a.height === b.height);
}

/** The target's rectangle, measured now, on every resize and every 500 ms. */
function useTargetBox(step: number): Box | null {
  const [box, setBox] = useState<Box | null>(null);
  useLayoutEffect(() => {
    const update = () => {
      const next = measure(findTarget(tourSteps[step].target));
      setBox((previous) => (sameBox(previous, next) ? previous : next));
    };
    update();
    window.addEventListener("resize", update);
    const timer = setInterval(update, remeasureInterval);
    return () => {
      window.removeEventListener("resize", update);
      clearInterval(timer);
    };
  }, [step]);
  return box;
}

function cardStyle(box: Box | null): CSSProperties {
  const placement = cardPlacement(box, window.innerWidth, window.innerHeight);
  switch (placement.kind) {
    case "centre":
      return { width: placement.width, left: "50%", top: "50%", transform: "translate(-50%, -50%)" };
    case "at":
      return { width: placement.width, left: placement.left, top: placement.top };
    case "above":
      return { width: placement.width, left: placement.left, bottom: placement.bottom };
  }
}

function TourCard() {
  const step = useTourStore((state) => state.step);
  const lang = useHelpLanguage((state) => state.lang);
  const box = useTargetBox(step);
  const primary = useRef<HTMLButtonElement>(null);
  const counting = countingSteps();
  const position = Math.max(0, counting.indexOf(step));
  const last = position === counting.length - 1;
  const text = helpTextProps(lang);
  const current = tourSteps[step];

  useEffect(() => primary.current?.focus(), [step]);

  return (
    <div className="varqel-chrome tour-layer" role="dialog" aria-modal="true" aria-label="Getting Started Tour" dir="ltr" data-testid="tour">
      {box ? <div className="tour-ring" style={ringBox(box)} /> : <div className="tour-shade" />}
      <div className="tour-card" style={cardStyle(box)}>
        <div className="tour-card-head">
          <span className="tour-counter">
            {position + 1} / {counting.length}
          </span>
          <LanguageSwitch />
        </div>
        <h2 {...text}>{current.title[lang]}</h2>
        <p {...text}>{expandTourPlaceholders(current.text[lang])}</p>
        {last && (
          <button
            type="button"
            className="tour-help-link"
            onClick={() => {
              finishTour();
              useViewStore.getState().setHelpTopicsOpen(true);
            }}
          >
            Open Help Topics…
          </button>
        )}
        <div className="tour-buttons">
          <button type="button" className="dialog-button" onClick={finishTour}>
            {last ? "Close" : "Skip tour"}
          </button>
          {position > 0 && (
            <button type="button" className="dialog-button" onClick={previousStep}>
              Back
            </button>
          )}
          <button ref={primary} type="button" className="dialog-button tour-primary" onClick={nextStep}>
            {last ? "Finish" : "Next"}
          </button>
        </div>
      </div>
    </div>
  );
}

export function GettingStartedTour() {
  const open = useViewStore((state) => state.tourOpen);
  useTourAutoStart();
  useEffect(() => {
    if (open) loadUrduHelpFont();
  }, [open]);
  return open ? <TourCard /> : null;
}
