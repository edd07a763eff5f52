// Spell Check (F7): marking unknown words with the "urdu-spell" highlight, live re-marking
// while the user types, and the changes the suggestions menu makes.
import { create } from "zustand";
import { useDocumentStore } from "../documents/store";
import { editAsOneStep } from "../editor/frameEdit";
import { getEditorSelection } from "../editor/selection";
import { insertTypedText } from "../editor/typing";
import { composeErrorMessage } from "../errors";
import { joinWithAnd } from "../joinWithAnd";
import { showToast } from "../toast";
import { englishDictionaryLabel, isEnglishWordCorrect, loadEnglishDictionary } from "./englishWords";
import { checksUrduWords, findMisspellings, liveFrameEditors, type SpellMark } from "./findMisspellings";
import { isUrduWordKnown, loadUrduWordList } from "./urduWords";

export interface SpellMenuState {
  x: number;
  y: number;
  mark: SpellMark;
}

export interface SpellStore {
  live: boolean;
  menu: SpellMenuState | null;
}

export const useSpellStore = create<SpellStore>(() => ({ live: false, menu: null }));

export const spellHighlightName = "urdu-spell";
export const liveMarkingDelay = 400;

let spellMarks: SpellMark[] = [];

export function currentSpellMarks(): readonly SpellMark[] {
  return spellMarks;
}

export function paintSpellMarks(): void {
  if (typeof CSS === "undefined" || !CSS.highlights || typeof Highlight === "undefined") return;
  if (spellMarks.length === 0) CSS.highlights.delete(spellHighlightName);
  else CSS.highlights.set(spellHighlightName, new Highlight(...spellMarks.map((mark) => mark.range)));
}

function setMarks(marks: SpellMark[]): void {
  spellMarks = marks;
  paintSpellMarks();
}

export function markAllMisspellings(): void {
  setMarks(liveFrameEditors().flatMap((editor) => findMisspellings(editor, checksUrduWords(editor))));
}

let liveTimer: ReturnType<typeof setTimeout> | undefined;
let stopWatchingPages: (() => void) | undefined;

function scheduleRemarking(): void {
  if (liveTimer !== undefined) clearTimeout(liveTimer);
  liveTimer = setTimeout(() => {
    liveTimer = undefined;
    markAllMisspellings();
  }, liveMarkingDelay);
}

export function startLiveSpelling(): void {
  stopLiveSpelling();
  document.addEventListener("input", scheduleRemarking, true);
  stopWatchingPages = useDocumentStore.subscribe((state, previous) => {
    if (state.pages !== previous.pages) scheduleRemarking();
  });
  useSpellStore.setState({ live: true });
}

export function stopLiveSpelling(): void {
  document.removeEventListener("input", scheduleRemarking, true);
  stopWatchingPages?.();
  stopWatchingPages = undefined;
  if (liveTimer !== undefined) clearTimeout(liveTimer);
  liveTimer = undefined;
  useSpellStore.setState({ live: false });
}

function countOf(marks: readonly SpellMark[], lang: "ur" | "en"): number {
  return marks.filter((mark) => mark.lang === lang).length;
}

export function spellCheckReport(marks: readonly SpellMark[], inSelection: boolean): string {
  const where = inSelection ? " in the selection" : "";
  if (marks.length === 0) return `Spell check: no spelling mistakes found${where}. (English: ${englishDictionaryLabel()})`;
  const urdu = countOf(marks, "ur");
  const english = countOf(marks, "en");
  const counts = [urdu ? `${urdu} Urdu` : "", english ? `${english} English` : ""].filter(Boolean);
  const noun = marks.length === 1 ? "word" : "words";
  return `Spell check: ${joinWithAnd(counts)} ${noun} not in the word lists${where} — right-click a marked word for suggestions.`;
}

async function reportLoadFailure(message: string, source: string, error: unknown): Promise<void> {
  showToast(await composeErrorMessage(message, source, error), "error");
}

export async function runSpellCheck(): Promise<void> {
  const tracked = getEditorSelection();
  const selection = tracked && !tracked.range.collapsed && tracked.range.toString().trim() !== "" ? tracked : null;
  if (!selection && useSpellStore.getState().live) {
    stopLiveSpelling();
    setMarks([]);
    showToast("Spell check is off.");
    return;
  }
  const [urdu, english] = await Promise.allSettled([loadUrduWordList(), loadEnglishDictionary()]);
  if (urdu.status === "rejected") await reportLoadFailure("Couldn't load the Urdu word list.", "spellcheck", urdu.reason);
  if (english.status === "rejected") {
    await reportLoadFailure("Couldn't load the English dictionary.", "spellcheck-en", english.reason);
  }
  if (urdu.status === "rejected" && english.status === "rejected") return;

  if (selection) {
    stopLiveSpelling();
    setMarks(findMisspellings(selection.host, checksUrduWords(selection.host), selection.range));
  } else {
    markAllMisspellings();
    startLiveSpelling();
  }
  // A failed load keeps its error toast on screen.
  if (urdu.status === "fulfilled" && english.status === "fulfilled") showToast(spellCheckReport(spellMarks, !!selection));
}

export async function recheckSpelling(): Promise<void> {
  const { live } = useSpellStore.getState();
  if (!live && spellMarks.length === 0) return;
  await loadEnglishDictionary().catch(() => undefined);
  if (live) markAllMisspellings();
  else setMarks(spellMarks.filter((mark) => mark.lang === "ur" || !isEnglishWordCorrect(mark.word)));
}

export function refreshSpellMarks(): void {
  if (useSpellStore.getState().live) {
    markAllMisspellings();
    return;
  }
  setMarks(
    spellMarks.filter((mark) => (mark.lang === "ur" ? !isUrduWordKnown(mark.word) : !isEnglishWordCorrect(mark.word))),
  );
}

export function closeSpellMenu(): void {
  useSpellStore.setState({ menu: null });
}

/** Replaces the marked word as if typed, one undo step. */
export function replaceMarkedWord(mark: SpellMark, replacement: string): void {
  const start = mark.range.startContainer;
  const element = start.nodeType === Node.ELEMENT_NODE ? (start as Element) : start.parentElement;
  const editor = element?.closest<HTMLElement>(".text-frame-edit");
  if (!editor) return;
  editor.focus({ preventScroll: true });
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(mark.range.cloneRange());
  editAsOneStep(editor, () => insertTypedText(editor, replacement, editor.getAttribute("lang") ?? ""));
  setMarks(spellMarks.filter((other) => other !== mark));
}
