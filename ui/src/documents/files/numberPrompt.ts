// The generic number question: one request at a time, a new one answers the old with null.
import { create } from "zustand";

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

export interface NumberPromptStore {
  request: (NumberRequest & { id: number; resolve: (value: number | null) => void }) | null;
  answer(value: number | null): void;
}

export const useNumberPromptStore = create<NumberPromptStore>((set, get) => ({
  request: null,
  answer: (value) => {
    const request = get().request;
    if (!request) return;
    set({ request: null });
    request.resolve(value);
  },
}));

let requestCount = 0;

export function promptNumber(request: NumberRequest): Promise<number | null> {
  useNumberPromptStore.getState().answer(null);
  const id = ++requestCount;
  return new Promise((resolve) => useNumberPromptStore.setState({ request: { ...request, id, resolve } }));
}

/** The field's value when it is a number within the range, rounded to two decimals; else null. */
export function validNumber(text: string, min: number, max: number): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  if (!Number.isFinite(value) || value < min || value > max) return null;
  return Math.round(value * 100) / 100;
}
