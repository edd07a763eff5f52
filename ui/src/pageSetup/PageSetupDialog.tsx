// File ▸ Page Setup: one paper size, orientation and margin for every page, and page numbers.
import { useRef, useState } from "react";
import { DialogFrame, buttonClass, defaultButtonClass } from "../controls/DialogFrame";
import { defaultMargin, defaultPageHeight, defaultPageWidth, type Page, type PageNumberStyle } from "../documents/model";
import { isValidPageSetup, type PageSetup } from "../documents/pageSetup";
import { useDocumentStore } from "../documents/store";
import { formatPageNumber } from "../pages/pageNumber";
import { useViewStore } from "../view/viewStore";
import { matchPaperSize, mmToPx, paperSizes, pxToMm, type PaperSize } from "./paper";
import "./pageSetup.css";

export const invalidPageSetupMessage = "Use margins that leave at least 100 px of writing space, and a whole starting number.";

const digitChoices: readonly { style: PageNumberStyle; label: string }[] = [
  { style: "persian", label: "Urdu  ۱۲۳" },
  { style: "arabic-indic", label: "Arabic  ١٢٣" },
  { style: "decimal", label: "English  123" },
];

interface Draft {
  width: number;
  height: number;
  margin: number;
  numbering: boolean;
  numberStyle: PageNumberStyle;
  marginText: string;
  startText: string;
}

/** The values the dialog opens with: the first page's, or A4 when there is none. */
export function initialDraft(first: Page | undefined): Draft {
  const margin = first?.margin ?? defaultMargin;
  return {
    width: first?.width ?? defaultPageWidth,
    height: first?.height ?? defaultPageHeight,
    margin,
    numbering: !!first?.pageNumber,
    numberStyle: first?.pageNumber?.style ?? "persian",
    marginText: String(pxToMm(margin)),
    startText: String(first?.pageNumber?.value ?? 1),
  };
}

function toSetup(draft: Draft): PageSetup {
  const number = (text: string) => (text.trim() === "" ? NaN : Number(text));
  return {
    width: draft.width,
    height: draft.height,
    margin: draft.margin,
    numbering: draft.numbering,
    numberStyle: draft.numberStyle,
    start: number(draft.startText),
  };
}

function sized(paper: PaperSize, landscape: boolean) {
  return landscape ? { width: paper.height, height: paper.width } : { width: paper.width, height: paper.height };
}

function Preview({ draft, paper, landscape }: { draft: Draft; paper: PaperSize; landscape: boolean }) {
  const scale = Math.min(150 / draft.width, 170 / draft.height);
  const width = draft.width * scale;
  const height = draft.height * scale;
  const margin = Number.isFinite(draft.margin) ? Math.max(0, draft.margin * scale) : 0;
  const lines = Math.max(2, Math.floor((height - 2 * margin) / 9));
  const start = Number(draft.startText);
  return (
    <figure className="page-setup-preview" aria-label="Preview">
      <div className="page-setup-sheet" style={{ width, height }}>
        <div className="page-setup-writing" style={{ inset: margin }}>
          {Array.from({ length: lines }, (_, i) => (
            <div key={i} className="page-setup-line" />
          ))}
        </div>
        {draft.numbering && Number.isFinite(start) && (
          <div className="page-setup-number">{formatPageNumber(start, draft.numberStyle)}</div>
        )}
      </div>
      <figcaption>{`${paper.label} · ${landscape ? "Landscape" : "Portrait"}`}</figcaption>
    </figure>
  );
}

function PageSetupForm({ close }: { close: () => void }) {
  const [draft, setDraft] = useState(() => initialDraft(useDocumentStore.getState().pages[0]));
  const paperField = useRef<HTMLSelectElement>(null);
  const update = (patch: Partial<Draft>) => setDraft((current) => ({ ...current, ...patch }));
  const paper = matchPaperSize(draft.width, draft.height);
  const landscape = draft.width > draft.height;
  const setup = toSetup(draft);
  const valid = isValidPageSetup(setup);
  const groups = ["Paper", "Social media (pixels)"] as const;
  return (
    <DialogFrame title="Page Setup" onClose={close} closeLabel="Close" closeTip="Close without changes" width="min(620px, calc(100vw - 32px))" testId="page-setup" initialFocus={paperField}>
      <form
        className="page-setup"
        onSubmit={(event) => {
          event.preventDefault();
          if (!valid) return;
          useDocumentStore.getState().configurePages(setup);
          close();
        }}
      >
        <p className="mb-3 text-neutral-600">Applies to every page of the document. Placed pictures and frames keep their positions.</p>
        <div className="page-setup-columns">
          <div className="page-setup-fields">
            <label htmlFor="ps-paper">Paper size</label>
            <select
              id="ps-paper"
              ref={paperField}
              value={paper.key}
              onChange={(event) => {
                const chosen = paperSizes.find((p) => p.key === event.target.value);
                if (chosen) update(sized(chosen, landscape));
              }}
            >
              {groups.map((group) => (
                <optgroup key={group} label={group}>
                  {paperSizes
                    .filter((p) => p.group === group)
                    .map((p) => (
                      <option key={p.key} value={p.key}>{`${p.label} (${p.detail})`}</option>
                    ))}
                </optgroup>
              ))}
            </select>

            <span>Orientation</span>
            <div className="page-setup-orientation">
              <button type="button" className={buttonClass} aria-pressed={!landscape} title="Tall page" onClick={() => update(sized(paper, false))}>
                Portrait
              </button>
              <button type="button" className={buttonClass} aria-pressed={landscape} title="Wide page" onClick={() => update(sized(paper, true))}>
                Landscape
              </button>
            </div>

            <label htmlFor="ps-margin">Margins</label>
            <span title="Space between the page edge and the text, on all four sides">
              <input
                id="ps-margin"
                type="number"
                min={7}
                max={100}
                step={1}
                value={draft.marginText}
                onChange={(event) => {
                  const text = event.target.value;
                  update({ marginText: text, margin: text.trim() === "" ? NaN : mmToPx(Number(text)) });
                }}
              />{" "}
              mm, all sides
            </span>

            <span>Page numbers</span>
            <label title="Print a page number at the bottom centre of every page">
              <input type="checkbox" checked={draft.numbering} onChange={(event) => update({ numbering: event.target.checked })} /> Bottom centre
            </label>
            {draft.numbering && (
              <>
                <label htmlFor="ps-digits">Digits</label>
                <select
                  id="ps-digits"
                  title="Style of the page-number digits"
                  value={draft.numberStyle}
                  onChange={(event) => update({ numberStyle: event.target.value as PageNumberStyle })}
                >
                  {digitChoices.map((choice) => (
                    <option key={choice.style} value={choice.style}>
                      {choice.label}
                    </option>
                  ))}
                </select>
                <label htmlFor="ps-start">Start at</label>
                <input
                  id="ps-start"
                  type="number"
                  min={1}
                  max={99999}
                  title="Number shown on the first page"
                  value={draft.startText}
                  onChange={(event) => update({ startText: event.target.value })}
                />
              </>
            )}
          </div>
          <Preview draft={draft} paper={paper} landscape={landscape} />
        </div>
        {!valid && (
          <p className="mb-2 text-red-700" role="alert">
            {invalidPageSetupMessage}
          </p>
        )}
        <div className="dialog-buttons">
          <button
            type="button"
            className={`${buttonClass} mr-auto`}
            title="Use A4 portrait with 10 mm margins"
            onClick={() => update({ width: defaultPageWidth, height: defaultPageHeight, margin: defaultMargin, marginText: String(pxToMm(defaultMargin)) })}
          >
            A4 default
          </button>
          <button type="submit" className={defaultButtonClass} disabled={!valid}>
            OK
          </button>
          <button type="button" className={buttonClass} onClick={close}>
            Cancel
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}

export function PageSetupDialog() {
  const open = useViewStore((state) => state.pageSetupOpen);
  const setOpen = useViewStore((state) => state.setPageSetupOpen);
  if (!open) return null;
  return <PageSetupForm close={() => setOpen(false)} />;
}
