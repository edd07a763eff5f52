// File ▸ Export ▸ Export As Picture: size preset, resolution or fit, background, format and pages,
// with a live preview composed from one rendering of the active page.
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { buttonClass, defaultButtonClass, DialogFrame } from "../../controls/DialogFrame";
import { WithTooltip } from "../../controls/WithTooltip";
import { useDocumentStore } from "../../documents/store";
import { composeErrorMessage } from "../../errors";
import { showToast } from "../../toast";
import { useViewStore } from "../../view/viewStore";
import { renderPages } from "../raster/pageRaster";
import { composePicture } from "./composePicture";
import { activePageIndex, copyPictureToClipboard, exportPicture } from "./exportPicture";
import {
  backgroundSwatches,
  clampPictureSide,
  loadPictureExportSettings,
  maxPictureExportSide,
  minPictureSide,
  picturePresets,
  pictureTargetSize,
  savePictureExportPatch,
  type PictureExportSettings,
  type PicturePresetId,
} from "./pictureSettings";

import "./picture.css";

const previewSide = 260;
const errorToastMilliseconds = 7000;

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-[11px] font-bold uppercase tracking-wide text-neutral-600">{label}</span>
      <div className="flex flex-wrap items-center gap-1">{children}</div>
    </div>
  );
}

function Choice({ pressed, tip, onClick, disabled, children }: { pressed: boolean; tip?: string; onClick: () => void; disabled: boolean; children: ReactNode }) {
  const button = (
    <button type="button" aria-pressed={pressed} className={pressed ? defaultButtonClass : buttonClass} onClick={onClick} disabled={disabled}>
      {children}
    </button>
  );
  return tip ? <WithTooltip label={tip}>{button}</WithTooltip> : button;
}

function validSide(text: string): number | null {
  const n = Number(text);
  return text.trim() !== "" && Number.isFinite(n) && n >= minPictureSide && n <= maxPictureExportSide ? Math.round(n) : null;
}

function PictureExportBody({ onClose }: { onClose: () => void }) {
  const pages = useDocumentStore((state) => state.pages);
  const [settings, setSettings] = useState<PictureExportSettings>(loadPictureExportSettings);
  const [widthText, setWidthText] = useState(String(settings.customW));
  const [heightText, setHeightText] = useState(String(settings.customH));
  const [source, setSource] = useState<HTMLCanvasElement | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const preview = useRef<HTMLCanvasElement>(null);
  const page = pages[activePageIndex()] ?? pages[0];
  const target = useMemo(() => (page ? pictureTargetSize(settings, page.width, page.height) : { w: 0, h: 0 }), [settings, page]);

  useEffect(() => {
    let open = true;
    renderPages(1, [activePageIndex()]).then(
      ([canvas]) => open && setSource(canvas),
      () => undefined,
    );
    return () => {
      open = false;
    };
  }, []);

  useEffect(() => {
    const out = preview.current;
    if (!source || !out || !page || !target.w) return;
    const composed = composePicture(source, settings, target, page);
    const ratio = Math.min(previewSide / target.w, previewSide / target.h);
    out.width = Math.max(1, Math.round(target.w * ratio));
    out.height = Math.max(1, Math.round(target.h * ratio));
    const context = out.getContext("2d");
    if (!context) return;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "high";
    context.drawImage(composed, 0, 0, out.width, out.height);
  }, [source, settings, target, page]);

  const update = (patch: Partial<PictureExportSettings>) => setSettings((current) => ({ ...current, ...patch }));
  const choosePreset = (preset: PicturePresetId) => {
    update({ preset });
    savePictureExportPatch({ preset });
  };
  const storeCustom = (customW: number, customH: number) => {
    const w = clampPictureSide(customW);
    const h = clampPictureSide(customH);
    update({ preset: "custom", customW: w, customH: h });
    setWidthText(String(w));
    setHeightText(String(h));
    savePictureExportPatch({ preset: "custom", customW: w, customH: h });
  };
  const typeSide = (side: "w" | "h", text: string) => {
    (side === "w" ? setWidthText : setHeightText)(text);
    const value = validSide(text);
    if (value === null) return;
    const customW = side === "w" ? value : settings.customW;
    const customH = side === "h" ? value : settings.customH;
    update({ preset: "custom", customW, customH });
    savePictureExportPatch({ preset: "custom", customW, customH });
  };
  const invalid = settings.preset === "custom" && (validSide(widthText) === null || validSide(heightText) === null);

  const runExport = async () => {
    setBusy(settings.allPages ? `Exporting ${pages.length} pages…` : "Exporting…");
    try {
      const names = await exportPicture(settings);
      if (!names) return;
      const name = (path: string) => path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
      showToast(
        names.length === 1 ? `Saved ${name(names[0])} (${target.w} × ${target.h} px).` : `Saved ${names.length} pictures (${name(names[0])} …).`,
      );
      onClose();
    } catch (error) {
      showToast(await composeErrorMessage("Couldn't export the picture.", "export-picture", error), "error", errorToastMilliseconds);
    } finally {
      setBusy(null);
    }
  };
  const runCopy = async () => {
    setBusy("Copying…");
    try {
      await copyPictureToClipboard(settings);
      showToast("Picture copied — paste it into WhatsApp, Facebook or any other app (Ctrl+V).");
    } catch (error) {
      showToast(await composeErrorMessage("Couldn't copy the picture.", "copy-picture", error), "error", errorToastMilliseconds);
    } finally {
      setBusy(null);
    }
  };

  const disabled = busy !== null;
  return (
    <DialogFrame title="Export As Picture" onClose={() => !busy && onClose()} width="min(720px, calc(100vw - 32px))" testId="picture-export-dialog">
      <p className="dialog-note">Save the page as a PNG or JPEG picture — sized for WhatsApp, Instagram and Facebook posts, or at the page's own size.</p>
      <div className="mt-3 flex flex-col gap-4 min-[640px]:flex-row">
        <div className="flex flex-1 flex-col gap-3">
          <Row label="Size">
            <select aria-label="Size" value={settings.preset} disabled={disabled} onChange={(event) => choosePreset(event.target.value as PicturePresetId)}>
              {picturePresets.map((preset) => (
                <option key={preset.id} value={preset.id}>
                  {preset.label} — {preset.detail}
                </option>
              ))}
            </select>
          </Row>
          {settings.preset === "custom" && (
            <Row label="Width × Height">
              <WithTooltip label={`Width in pixels (${minPictureSide}–${maxPictureExportSide})`}>
                <input type="number" aria-label="Width" min={minPictureSide} max={maxPictureExportSide} step={1} value={widthText}
                  aria-invalid={validSide(widthText) === null} disabled={disabled}
                  onChange={(event) => typeSide("w", event.target.value)} onBlur={() => setWidthText(String(settings.customW))} />
              </WithTooltip>
              <span>×</span>
              <WithTooltip label={`Height in pixels (${minPictureSide}–${maxPictureExportSide})`}>
                <input type="number" aria-label="Height" min={minPictureSide} max={maxPictureExportSide} step={1} value={heightText}
                  aria-invalid={validSide(heightText) === null} disabled={disabled}
                  onChange={(event) => typeSide("h", event.target.value)} onBlur={() => setHeightText(String(settings.customH))} />
              </WithTooltip>
              <Choice pressed={false} tip="Swap width and height (portrait ⇄ landscape)" disabled={disabled} onClick={() => storeCustom(settings.customH, settings.customW)}>⇄</Choice>
              <span>px</span>
              <Choice pressed={false} tip="Keep the width and set the height so the picture has the same shape as the page" disabled={disabled || !page}
                onClick={() => page && storeCustom(settings.customW, (settings.customW * page.height) / page.width)}>
                Page shape
              </Choice>
              {invalid && <p className="dialog-error w-full">Use a size from {minPictureSide} to {maxPictureExportSide} pixels.</p>}
            </Row>
          )}
          {settings.preset === "page" ? (
            <Row label="Resolution">
              {([[1, "The page's own pixel size"], [2, "Twice as sharp (recommended for A4 pages)"], [3, "Three times — for printing"]] as const).map(([scale, tip]) => (
                <Choice key={scale} pressed={settings.scale === scale} tip={tip} disabled={disabled} onClick={() => update({ scale })}>
                  {scale}×
                </Choice>
              ))}
            </Row>
          ) : (
            <Row label="Fit">
              <Choice pressed={settings.fit === "content"} tip="Leave out the empty page margins: the text and pictures fill the post" disabled={disabled} onClick={() => update({ fit: "content" })}>
                Trim margins
              </Choice>
              <Choice pressed={settings.fit === "page"} tip="The whole page, scaled to fit" disabled={disabled} onClick={() => update({ fit: "page" })}>
                Whole page
              </Choice>
            </Row>
          )}
          <Row label="Background">
            {backgroundSwatches.map((swatch) => (
              <WithTooltip key={swatch.color} label={swatch.name}>
                <button type="button" aria-label={swatch.name} aria-pressed={settings.background.toLowerCase() === swatch.color} disabled={disabled}
                  className="h-[22px] w-[22px] rounded-full border border-neutral-400 aria-pressed:ring-2 aria-pressed:ring-blue-600"
                  style={{ background: swatch.color }} onClick={() => update({ background: swatch.color })} />
              </WithTooltip>
            ))}
            <WithTooltip label="Any colour. A light colour becomes the page's background; on a dark colour the page shows as a white card.">
              <input type="color" aria-label="Background colour" value={/^#[0-9a-f]{6}$/i.test(settings.background) ? settings.background : "#ffffff"}
                disabled={disabled} onChange={(event) => update({ background: event.target.value })} />
            </WithTooltip>
          </Row>
          <Row label="Format">
            <Choice pressed={settings.format === "png"} tip="Sharpest — best for text" disabled={disabled} onClick={() => update({ format: "png" })}>PNG</Choice>
            <Choice pressed={settings.format === "jpeg"} tip="Smaller file — good for pages with photos" disabled={disabled} onClick={() => update({ format: "jpeg" })}>JPEG</Choice>
          </Row>
          {pages.length > 1 && (
            <Row label="Pages">
              <Choice pressed={!settings.allPages} disabled={disabled} onClick={() => update({ allPages: false })}>This page ({activePageIndex() + 1})</Choice>
              <Choice pressed={settings.allPages} tip="One picture per page: Name-1, Name-2 …" disabled={disabled} onClick={() => update({ allPages: true })}>
                All {pages.length} pages
              </Choice>
            </Row>
          )}
        </div>
        <div className="flex flex-col items-center gap-1">
          <div className="picture-preview-box flex h-[268px] w-[268px] items-center justify-center">
            {source ? <canvas ref={preview} data-testid="picture-preview" /> : <span className="text-neutral-600">Preparing preview…</span>}
          </div>
          <span className="text-[12px] text-neutral-700">
            {target.w} × {target.h} px · {settings.format === "png" ? "PNG" : "JPEG"}
          </span>
        </div>
      </div>
      <div className="dialog-buttons">
        <WithTooltip label="Copy this page's picture, then paste it into WhatsApp, Facebook or another app">
          <button type="button" className={buttonClass} disabled={disabled || invalid} onClick={() => void runCopy()}>Copy</button>
        </WithTooltip>
        <span className="flex-1 text-neutral-700" aria-live="polite">{busy}</span>
        <button type="button" className={buttonClass} disabled={disabled} onClick={onClose}>Cancel</button>
        <button type="button" className={defaultButtonClass} disabled={disabled || invalid} onClick={() => void runExport()}>Export…</button>
      </div>
    </DialogFrame>
  );
}

export function PictureExportDialog() {
  const open = useViewStore((state) => state.pictureExportOpen);
  const setOpen = useViewStore((state) => state.setPictureExportOpen);
  return open ? <PictureExportBody onClose={() => setOpen(false)} /> : null;
}
