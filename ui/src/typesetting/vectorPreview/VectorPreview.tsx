// A plain text frame in print preview, drawn from the host's glyph outlines exactly as the
// vector PDF draws it (the same layout arguments), clipped to the frame.
import { useEffect, useState } from "react";
import type { FrameAlign } from "../../documents/model";
import { loadFontBytes } from "../../fonts";
import { isDesktop, layoutText, type LayoutResult } from "../../hostCalls";
import { vectorLayoutArgs } from "../../output/pdf/vectorLayout";
import "./vectorPreview.css";

export interface VectorPreviewProps {
  text: string;
  fontSize: number;
  width: number;
  height: number;
  fontKey: string;
  align?: FrameAlign;
  lineHeight?: number;
}

export const desktopOnlyHint = "Vector rendering needs the Varqel desktop program.";

type Shown = { layout: LayoutResult } | { error: string } | null;

export function VectorPreview({ text, fontSize, width, height, fontKey, align = "right", lineHeight }: VectorPreviewProps) {
  const desktop = isDesktop();
  const [shown, setShown] = useState<Shown>(null);

  useEffect(() => {
    if (!desktop) return;
    let current = true;
    const args = vectorLayoutArgs({ text, fontSize, width, align, lineHeight });
    loadFontBytes(fontKey)
      .then((bytes) => layoutText(args.text, bytes, args.fontSize, args.frameWidth, args.align, args.options))
      .then(
        (layout) => current && setShown({ layout }),
        (error: unknown) => current && setShown({ error: error instanceof Error ? error.message : String(error) }),
      );
    return () => {
      current = false;
    };
  }, [desktop, text, fontSize, width, fontKey, align, lineHeight]);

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
