// The generic number question: one request at a time, a new one answers the old with null.
import { createQuestionStore } from "./questionStore";

export interface NumberRequest {
  title: string;
  hint?: string;
  label: string;
  min: number;
  max: number;
  step: number;
  unit?: string;
  value: number;
}

const numberPrompt = createQuestionStore<NumberRequest & { id: number }, number>();

export const useNumberPromptStore = numberPrompt.useStore;

let requestCount = 0;

export function promptNumber(request: NumberRequest): Promise<number | null> {
  return numberPrompt.ask({ ...request, id: ++requestCount });
}

/** The field's value when it is a number within the range, rounded to two decimals; else null. */
export function validNumber(text: string, min: number, max: number): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  if (!Number.isFinite(value) || value < min || value > max) return null;
  return Math.round(value * 100) / 100;
}
