// Repairs stray and malformed poem markup (from pasting or older documents) before it is stored.
import { emptyLineHtml } from "./build";
import { htmlToNodes } from "./dom";
import { tidyMisra } from "./editing";
import { getMisraRows, hasVisibleText, isElement, isMisraRow, isPoemBlock, misraAttr, poemAttr } from "./markup";

const blockTags = new Set(["DIV", "P", "H1", "H2", "H3", "H4", "H5", "H6", "BLOCKQUOTE"]);

function unwrap(el: Element): void {
  el.replaceWith(...Array.from(el.childNodes));
}

function unwrapNestedPoems(editor: HTMLElement): void {
  for (;;) {
    const nested = editor.querySelector(`[${poemAttr}] [${poemAttr}]`);
    if (!nested) return;
    const outer = nested.parentElement!.closest(`[${poemAttr}]`)!;
    let row: Element | null = null;
    for (let el = nested.parentElement; el && el !== outer; el = el.parentElement) {
      if (isMisraRow(el)) {
        row = el;
        break;
      }
    }
    unwrap(row ?? nested);
  }
}

function rebuildRows(poem: HTMLElement): void {
  const doc = poem.ownerDocument;
  let run: Node[] = [];
  const wrapRun = () => {
    if (!run.length) return;
    const row = doc.createElement("div");
    row.setAttribute(misraAttr, "");
    run[0].parentNode!.insertBefore(row, run[0]);
    row.append(...run);
    run = [];
  };
  for (const child of Array.from(poem.childNodes)) {
    if (child.nodeType === 3 && !hasVisibleText(child)) {
      child.remove();
    } else if (isMisraRow(child)) {
      wrapRun();
    } else if (isElement(child) && blockTags.has(child.tagName)) {
      wrapRun();
      (child as Element).setAttribute(misraAttr, "");
      (child as Element).removeAttribute("data-varqel-style");
    } else {
      run.push(child);
    }
  }
  wrapRun();
}

function flattenRow(row: HTMLElement): void {
  const nested = Array.from(row.querySelectorAll("*")).filter((el) => blockTags.has(el.tagName));
  for (const block of nested.reverse()) {
    if (hasVisibleText(block) && block.previousSibling) block.before(row.ownerDocument.createTextNode(" "));
    unwrap(block);
  }
  tidyMisra(row);
}

export function normalizePoems(editor: HTMLElement): boolean {
  const before = editor.innerHTML;
  unwrapNestedPoems(editor);
  const selection = editor.ownerDocument.getSelection();
  const caretNode = selection && selection.rangeCount ? selection.getRangeAt(0).startContainer : null;
  for (const poem of Array.from(editor.querySelectorAll<HTMLElement>(`[${poemAttr}]`))) {
    rebuildRows(poem);
    getMisraRows(poem).forEach(flattenRow);
    if (!getMisraRows(poem).length) {
      poem.remove();
    } else if (!hasVisibleText(poem) && !(caretNode && poem.contains(caretNode))) {
      poem.replaceWith(...htmlToNodes(editor.ownerDocument, emptyLineHtml));
    }
  }
  editor.querySelectorAll(`[${misraAttr}]`).forEach((row) => {
    if (!isPoemBlock(row.parentElement)) row.removeAttribute(misraAttr);
  });
  return editor.innerHTML !== before;
}
