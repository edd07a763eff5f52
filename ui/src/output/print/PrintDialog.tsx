// Print / Document setup: printer, copies, pages, colour, PDF quality and font embedding, for
// both File ▸ Print… and File ▸ Export PDF….
import { useEffect, useRef, useState, type ReactNode } from "react";
import { buttonClass, defaultButtonClass, DialogFrame } from "../../controls/DialogFrame";
import { useDocumentStore } from "../../documents/store";
import { composeErrorMessage } from "../../errors";
import { isDesktop, listPrinters, printFile, type PrinterEntry } from "../../hostCalls";
import { SendIcon } from "../../icons/outline";
import { getPref, setPrefs } from "../../prefs";
import { currentPlatform } from "../../shell/platform";
import { useViewStore } from "../../view/viewStore";
import { isVectorExportable } from "../pdf/vectorExportable";
import { paperDescription } from "./paperDescription";
import { exportPdfToUserFile, outputFailure, renderForPrint, type PdfQuality } from "./pdfOutput";
import { printInBrowser } from "./printInBrowser";
import { usesBrowserPrint } from "./printCommands";

export const pictureNote =
  "This document uses formatting the vector writer can't draw (bold/italic/underline, colours or highlights inside the text, per-paragraph alignment, lists, tables, rotation or page numbers), so the PDF is made as a high-resolution image of each page, exactly as it looks on screen.";

/** The host prints at most this many copies, so the box offers no more. */
export const mostCopies = 99;

/** The quality chosen last; kept while the program runs. */
let lastQuality: PdfQuality = "raster";

export function readCopies(entry: string): number {
  const number = Math.trunc(Number(entry));
  return Math.min(mostCopies, Math.max(1, Number.isFinite(number) && entry.trim() !== "" ? number : 1));
}

function PrintField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1">
      <span className="text-[11px] font-bold uppercase tracking-wide text-neutral-600">{label}</span>
      {children}
    </label>
  );
}

const onLinuxDesktop = () => isDesktop() && currentPlatform === "linux";

function PrintDialogBody({ onClose }: { onClose: () => void }) {
  const pages = useDocumentStore((state) => state.pages);
  const setPageSetupOpen = useViewStore((state) => state.setPageSetupOpen);
  const browser = usesBrowserPrint();
  const vectorExportable = isVectorExportable(pages);
  const [copies, setCopies] = useState(1);
  const [pagesMode, setPagesMode] = useState<"all" | "custom">("all");
  const [range, setRange] = useState("");
  const [colour, setColour] = useState<"color" | "grayscale">("color");
  const [printers, setPrinters] = useState<PrinterEntry[]>([]);
  const [printer, setPrinter] = useState("");
  const [quality, setQualityState] = useState<PdfQuality>(() => {
    if (onLinuxDesktop()) lastQuality = vectorExportable ? "vector" : "raster";
    return lastQuality;
  });
  const [embedFonts, setEmbedFonts] = useState(() => getPref<boolean>("pdfEmbedFonts") ?? true);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [status, setStatus] = useState("");
  const open = useRef(true);
  const closeTimer = useRef<number>(undefined);

  useEffect(() => {
    open.current = true;
    if (!browser) {
      listPrinters().then(
        (answer) => {
          if (!open.current) return;
          const list = Array.isArray(answer) ? answer : [];
          setPrinters(list);
          setPrinter((list.find((entry) => entry.is_default) ?? list[0])?.name ?? "");
        },
        async (failure) => {
          const sentence = await composeErrorMessage("Couldn't list the printers.", "list-printers", failure);
          if (open.current) setError(sentence);
        },
      );
    }
    return () => {
      open.current = false;
      window.clearTimeout(closeTimer.current);
    };
  }, [browser]);

  const setQuality = (next: PdfQuality) => {
    lastQuality = next;
    setQualityState(next);
  };
  const closeLater = (milliseconds: number) => {
    closeTimer.current = window.setTimeout(onClose, milliseconds);
  };

  const exportPdfFile = async () => {
    setBusy(true);
    setError("");
    setStatus("Rendering PDF…");
    try {
      const done = await exportPdfToUserFile(() => renderForPrint(quality, embedFonts));
      setStatus(done ?? "");
      if (done) closeLater(1400);
    } catch (failure) {
      setStatus("");
      setError(await outputFailure("Couldn't export the PDF.", "pdf-export", failure));
    } finally {
      setBusy(false);
    }
  };

  const print = async () => {
    setBusy(true);
    setError("");
    setStatus("");
    try {
      if (browser) {
        onClose();
        await printInBrowser();
        return;
      }
      setStatus(quality === "vector" ? "Rendering vector PDF…" : "Rendering document…");
      const made = await renderForPrint(quality, false);
      setStatus("Sending to printer…");
      const answer = await printFile({
        filePath: made.file,
        printer: printer || undefined,
        copies,
        range: pagesMode === "custom" ? range : undefined,
        grayscale: colour === "grayscale",
      });
      setStatus(`Sent ✓ ${answer}`);
      closeLater(1200);
    } catch (failure) {
      const sentence = await outputFailure("Couldn't print the document.", "print", failure);
      if (browser) alert(sentence);
      else {
        setStatus("");
        setError(sentence);
      }
    } finally {
      setBusy(false);
    }
  };

  const first = pages[0];
  const hint = browser
    ? "Print opens the system print dialog, where you choose the printer, copies and pages."
    : "Choose a printer above; the document is rendered and sent directly.";
  return (
    <DialogFrame title="Print / Document setup" onClose={onClose} width="min(560px, 92vw)" testId="print-dialog">
      <div className="flex max-h-[70vh] flex-col gap-3 overflow-auto">
        {!browser && (
          <PrintField label="Printer">
            {printers.length ? (
              <select value={printer} onChange={(event) => setPrinter(event.target.value)} data-testid="print-printer">
                {printers.map((entry) => (
                  <option key={entry.name} value={entry.name}>
                    {entry.is_default ? `${entry.name} (default)` : entry.name}
                  </option>
                ))}
              </select>
            ) : (
              <span>{isDesktop() ? "No printers found on this system." : "Printers load in the desktop app."}</span>
            )}
          </PrintField>
        )}
        <PrintField label="Paper">
          <span className="flex items-center gap-2">
            <span data-testid="print-paper">{paperDescription(first?.width ?? 794, first?.height ?? 1123)}</span>
            <button
              type="button"
              className={buttonClass}
              title="Change paper size, orientation and margins"
              onClick={() => {
                onClose();
                setPageSetupOpen(true);
              }}
            >
              Page Setup…
            </button>
          </span>
        </PrintField>
        {!browser && (
          <>
            <PrintField label="Copies">
              <input
                type="number"
                min={1}
                max={mostCopies}
                value={copies}
                onChange={(event) => setCopies(readCopies(event.target.value))}
                data-testid="print-copies"
              />
            </PrintField>
            <PrintField label="Pages">
              <select
                value={pagesMode}
                onChange={(event) => setPagesMode(event.target.value as "all" | "custom")}
                data-testid="print-pages"
              >
                <option value="all">All ({pages.length})</option>
                <option value="custom">Range…</option>
              </select>
              {pagesMode === "custom" && (
                <input
                  type="text"
                  value={range}
                  placeholder="e.g. 1-3, 5"
                  onChange={(event) => setRange(event.target.value)}
                  data-testid="print-range"
                />
              )}
            </PrintField>
            <PrintField label="Color">
              <span className="flex gap-2">
                {(["color", "grayscale"] as const).map((choice) => (
                  <button
                    key={choice}
                    type="button"
                    className={choice === colour ? defaultButtonClass : buttonClass}
                    aria-pressed={choice === colour}
                    onClick={() => setColour(choice)}
                  >
                    {choice[0].toUpperCase() + choice.slice(1)}
                  </button>
                ))}
              </span>
            </PrintField>
          </>
        )}
        {!vectorExportable && <p className="text-[12px] text-neutral-700">{pictureNote}</p>}
        <fieldset className="flex flex-col gap-2">
          <label className="flex items-start gap-2">
            <input
              type="radio"
              name="pdf-quality"
              checked={quality === "vector"}
              disabled={!isDesktop()}
              onChange={() => setQuality("vector")}
            />
            <span>
              <b>Vector outlines{onLinuxDesktop() ? " (recommended)" : ""}</b>
              <br />
              {isDesktop()
                ? "Glyph outlines from the Nastaliq shaper — sharp at any size, small file. Plain text only; anything else is exported exactly as on screen."
                : "Glyph outlines from the Nastaliq shaper need the Varqel desktop program."}
            </span>
          </label>
          <label className="flex items-start gap-2">
            <input type="radio" name="pdf-quality" checked={quality === "raster"} onChange={() => setQuality("raster")} />
            <span>
              <b>Exact copy{onLinuxDesktop() ? "" : " (recommended)"}</b>
              <br />
              Each page exactly as it looks in the editor — fonts, colours, highlights, tables and rotated objects — at print
              resolution (288 dpi).
            </span>
          </label>
        </fieldset>
        <label
          className="flex items-start gap-2"
          title="Adds the text in the document's own fonts (embedded in the PDF), so it can be selected, copied and searched. The pages look the same either way."
        >
          <input
            type="checkbox"
            checked={embedFonts}
            onChange={(event) => {
              setEmbedFonts(event.target.checked);
              setPrefs({ pdfEmbedFonts: event.target.checked });
            }}
          />
          <span>
            <b>Embed fonts</b>
            <br />
            The document's fonts are embedded with its text, so the text in the PDF can be selected, copied and searched.
            Makes the file a little larger. (Export PDF only.)
          </span>
        </label>
      </div>
      <div className="mt-4 flex flex-col gap-2">
        <p role="status" data-testid="print-status" className={error ? "text-red-700" : "text-neutral-700"}>
          {error || status || hint}
        </p>
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={onClose}>
            Cancel
          </button>
          <button type="button" className={buttonClass} disabled={busy} onClick={() => void exportPdfFile()}>
            Export PDF…
          </button>
          <button type="button" className={defaultButtonClass} disabled={busy} onClick={() => void print()}>
            <SendIcon size={14} /> {busy ? "Printing…" : "Print"}
          </button>
        </div>
      </div>
    </DialogFrame>
  );
}

export function PrintDialog() {
  const open = useViewStore((state) => state.printOpen);
  const setOpen = useViewStore((state) => state.setPrintOpen);
  return open ? <PrintDialogBody onClose={() => setOpen(false)} /> : null;
}
