// The dialogs that stand in for a blocking question: one question is open at a time and is
// answered through a promise; asking a new one answers the one still open with null.
import { create, type StoreApi, type UseBoundStore } from "zustand";

export interface QuestionStore<Question, Answer> {
  pending: (Question & { resolve: (answer: Answer | null) => void }) | null;
  answer(value: Answer | null): void;
}

export function createQuestionStore<Question, Answer>(): {
  useStore: UseBoundStore<StoreApi<QuestionStore<Question, Answer>>>;
  ask(question: Question): Promise<Answer | null>;
} {
  const useStore = create<QuestionStore<Question, Answer>>((set, get) => ({
    pending: null,
    answer: (value) => {
      const pending = get().pending;
      if (!pending) return;
      set({ pending: null });
      pending.resolve(value);
    },
  }));
  return {
    useStore,
    ask(question) {
      useStore.getState().answer(null);
      return new Promise((resolve) => useStore.setState({ pending: { ...question, resolve } }));
    },
  };
}
