// Bodies of the Format ▸ Poetry commands: each acts on the poem at the caret of the frame being edited.
import { withFrameEdit } from "../../editor/frameEdit";
import { getEditorSelection } from "../../editor/selection";
import { promptNumber } from "../../documents/files/numberPrompt";
import { attachCommand, provideSharedTests } from "../../shell/registry";
import { showToast } from "../../toast";
import { useViewStore } from "../../view/viewStore";
import { makeCouplets, setPoemLayoutAttr, setPoemOrnament, setPoemWidthAttr, toggleStanzaEnd, unmakePoem } from "./editing";
import {
  findMisra,
  findPoemBlock,
  getPoemLayout,
  getPoemOrnament,
  getPoemWidth,
  isStanzaEnd,
  type PoemLayout,
  type PoemOrnamentId,
} from "./markup";

export const clickInTextMessage = "Click in the text first.";

export interface PoemAtCaret {
  poem: HTMLElement;
  misra: HTMLElement | null;
}

/** The poem and row round the tracked selection's start. */
export function getPoemAtCaret(): PoemAtCaret | null {
  const tracked = getEditorSelection();
  if (!tracked) return null;
  const poem = findPoemBlock(tracked.host, tracked.range.startContainer);
  return poem ? { poem, misra: findMisra(tracked.host, tracked.range.startContainer) } : null;
}

function withPoemAtCaret(callback: (poem: HTMLElement, misra: HTMLElement | null) => void): boolean {
  let found = false;
  withFrameEdit((editor) => {
    const selection = document.getSelection();
    const start = selection && selection.rangeCount ? selection.getRangeAt(0).startContainer : null;
    const poem = findPoemBlock(editor, start);
    if (!poem) return;
    found = true;
    callback(poem, findMisra(editor, start));
  });
  return found;
}

export function makeCoupletsCommand(layout: PoemLayout = "stacked"): string | null {
  let message: string | null = clickInTextMessage;
  withFrameEdit((editor, blocks) => {
    message = makeCouplets(editor, blocks, layout);
  });
  return message;
}

export const setPoemLayout = (layout: PoemLayout) => withPoemAtCaret((poem) => setPoemLayoutAttr(poem, layout));
export const setPoemOrnamentCommand = (id: PoemOrnamentId) => withPoemAtCaret((poem) => setPoemOrnament(poem, id));
export const setPoemWidth = (width: number | null) => withPoemAtCaret((poem) => setPoemWidthAttr(poem, width));
export const toggleStanzaEndCommand = () => withPoemAtCaret((_poem, misra) => misra && toggleStanzaEnd(misra));
export const unmakePoemCommand = () => withPoemAtCaret((poem) => unmakePoem(poem));

async function askPoemWidth(): Promise<void> {
  const at = getPoemAtCaret();
  if (!at) return;
  const width = await promptNumber({
    title: "Width of the Misras",
    label: "Width",
    unit: "px",
    min: 80,
    max: 2400,
    step: 10,
    value: Math.round(getPoemWidth(at.poem) ?? at.poem.getBoundingClientRect().width),
    hint: "Every misra of the poem is stretched to this width. A misra longer than this wraps onto two lines.",
  });
  if (width !== null) setPoemWidth(width);
}

const layoutCommands: [string, PoemLayout][] = [
  ["format.poetryStacked", "stacked"],
  ["format.poetrySide", "side"],
  ["format.poetryBand", "band"],
];

export function attachPoemCommands(): void {
  provideSharedTests({
    canEditPoem: () => getEditorSelection() !== null && useViewStore.getState().viewMode === "edit" && getPoemAtCaret() !== null,
  });
  attachCommand("format.poetryMake", {
    run: () => {
      const message = makeCoupletsCommand("stacked");
      if (message) showToast(message, "error");
    },
    enabled: () => getPoemAtCaret() === null,
  });
  for (const [id, layout] of layoutCommands) {
    attachCommand(id, {
      run: () => setPoemLayout(layout),
      checked: () => {
        const at = getPoemAtCaret();
        return !!at && getPoemLayout(at.poem) === layout;
      },
    });
  }
  attachCommand("format.poetryStanza", {
    run: toggleStanzaEndCommand,
    checked: () => {
      const misra = getPoemAtCaret()?.misra;
      return !!misra && isStanzaEnd(misra);
    },
  });
  attachCommand("format.poetryWidthAuto", {
    run: () => setPoemWidth(null),
    checked: () => {
      const at = getPoemAtCaret();
      return !!at && getPoemWidth(at.poem) === null;
    },
  });
  attachCommand("format.poetryWidth", { run: () => void askPoemWidth() });
  attachCommand("format.poetryOff", { run: unmakePoemCommand });
}

/** Whether the poem at the caret carries this ornament (the ornament menu's check marks). */
export function poemHasOrnament(id: PoemOrnamentId): boolean {
  const at = getPoemAtCaret();
  return !!at && getPoemOrnament(at.poem) === id;
}
