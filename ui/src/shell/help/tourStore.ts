// Where the tour stands, and the keys it takes before anything else sees them.
import { create } from "zustand";
import { getPref, setPrefs } from "../../prefs";
import { useViewStore } from "../../view/viewStore";
import { tourSteps, type TourTarget } from "./tourSteps";

interface TourState {
  /** Index into tourSteps. */
  step: number;
}

export const useTourStore = create<TourState>()(() => ({ step: 0 }));

export function findTarget(target: TourTarget | undefined): Element | null {
  if (target === undefined) return null;
  return typeof target === "string" ? document.querySelector(target) : target();
}

/** The steps that take part: those without a target and those whose target is on the page. */
export function countingSteps(): number[] {
  return tourSteps.flatMap((step, index) => (step.target === undefined || findTarget(step.target) ? [index] : []));
}

export function openTour(): void {
  useTourStore.setState({ step: 0 });
  useViewStore.getState().setHelpTopicsOpen(false);
  useViewStore.getState().setTourOpen(true);
}

export function finishTour(): void {
  setPrefs({ tourSeen: true });
  useViewStore.getState().setTourOpen(false);
}

export function tourSeen(): boolean {
  return getPref("tourSeen") === true;
}

export function nextStep(): void {
  const counting = countingSteps();
  const { step } = useTourStore.getState();
  const following = counting.find((index) => index > step);
  if (following === undefined) finishTour();
  else useTourStore.setState({ step: following });
}

export function previousStep(): void {
  const counting = countingSteps();
  const { step } = useTourStore.getState();
  const earlier = counting.filter((index) => index < step);
  if (earlier.length > 0) useTourStore.setState({ step: earlier[earlier.length - 1] });
}

/**
 * Escape, the arrows and Enter while the tour is open. Called first by the window's key
 * handler (both listen in the capture phase on the window, so the order is decided there).
 * Answers true when the tour took the key.
 */
export function takeTourKey(event: KeyboardEvent): boolean {
  if (!useViewStore.getState().tourOpen) return false;
  const actions: Record<string, () => void> = { Escape: finishTour, ArrowRight: nextStep, Enter: nextStep, ArrowLeft: previousStep };
  const action = actions[event.key];
  if (!action) return false;
  event.preventDefault();
  event.stopImmediatePropagation();
  action();
  return true;
}
