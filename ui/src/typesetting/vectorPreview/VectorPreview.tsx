// A plain text frame in print preview, drawn from the host's glyph outlines exactly as the
// vector PDF draws it (the same layout, with the editor's lines), clipped to the frame.
import { useEffect, useState } from "react";
import type { Frame } from "../../documents/model";
import { isDesktop, type LayoutResult } from "../../hostCalls";
import { FrameLayoutError, layoutFrame } from "../../output/pdf/layoutFrame";
import "./vectorPreview.css";

export interface VectorPreviewProps {
  frame: Frame;
}

export const desktopOnlyHint = "Vector rendering needs the Varqel desktop program.";

type Shown = { layout: LayoutResult } | { error: string } | null;

const emptyLayout: LayoutResult = { lines: [], used_height: 0, rtl: true };

function failureText(error: unknown): string {
  if (error instanceof FrameLayoutError) return error.reason;
  return error instanceof Error ? error.message : String(error);
}

export function VectorPreview({ frame }: VectorPreviewProps) {
  const desktop = isDesktop();
  const [shown, setShown] = useState<Shown>(null);
  const { width, height } = frame;

  useEffect(() => {
    if (!desktop) return;
    let current = true;
    layoutFrame(frame).then(
      (layout) => current && setShown({ layout: layout ?? emptyLayout }),
      (error: unknown) => current && setShown({ error: failureText(error) }),
    );
    return () => {
      current = false;
    };
  }, [desktop, frame]);

  if (!desktop) return <div className="render-hint">{desktopOnlyHint}</div>;
  if (!shown) return <div className="render-hint">Shaping…</div>;
  if ("error" in shown) return <div className="render-error">{shown.error}</div>;
  const clipId = `frame-clip-${width}x${height}`;
  const { layout } = shown;
  return (
    <svg className="glyph-svg" width={width} height={height} viewBox={`0 0 ${width} ${height}`}>
      <defs>
        <clipPath id={clipId}>
          <rect x={0} y={0} width={width} height={height} />
        </clipPath>
      </defs>
      <g clipPath={`url(#${clipId})`}>
        {layout.lines.flatMap((line, li) =>
          line.glyphs.map((glyph, gi) => (glyph.path ? <path key={`${li}-${gi}`} className="glyph-path" d={glyph.path} /> : null)),
        )}
      </g>
      {layout.used_height > height && <rect className="overflow-marker" x={0} y={height - 4} width={width} height={4} />}
    </svg>
  );
}
