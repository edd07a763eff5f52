// Alignment, style and colour-tool icons, drawn from strokes on a 24-unit grid.
import type { ReactNode } from "react";
import type { IconProps } from "./outline";

type Stroke = readonly [x1: number, x2: number];

/** Four horizontal strokes 4.5 units apart, each from its start to its end. */
export function lineStackIcon(strokes: readonly Stroke[]) {
  return function LineStackIcon({ size = 16 }: IconProps) {
    return (
      <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false" fill="none" stroke="currentColor" strokeWidth={2.4} strokeLinecap="round">
        {strokes.map(([x1, x2], i) => (
          <line key={i} x1={x1} x2={x2} y1={5.25 + i * 4.5} y2={5.25 + i * 4.5} />
        ))}
      </svg>
    );
  };
}

export const AlignRightIcon = lineStackIcon([[4, 20], [9, 20], [4, 20], [11, 20]]);
export const AlignLeftIcon = lineStackIcon([[4, 20], [4, 15], [4, 20], [4, 13]]);
export const AlignCenterIcon = lineStackIcon([[4, 20], [7, 17], [4, 20], [8, 16]]);
export const JustifyIcon = lineStackIcon([[4, 20], [4, 20], [4, 20], [4, 20]]);

/** A style mark drawn with strokes of 1.6 units. */
export function strokeIcon(paths: readonly string[]) {
  return function StrokeIcon({ size = 16 }: IconProps) {
    return (
      <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false" fill="none" stroke="currentColor" strokeWidth={1.6} strokeLinecap="round" strokeLinejoin="round">
        {paths.map((d) => (
          <path key={d} d={d} />
        ))}
      </svg>
    );
  };
}

/** A Georgia letter in the style it stands for. */
export function LetterStyleIcon({ letter, bold, italic, underline }: { letter: string; bold?: boolean; italic?: boolean; underline?: boolean }) {
  return (
    <span
      aria-hidden="true"
      style={{
        fontFamily: "Georgia, serif",
        fontSize: 15,
        lineHeight: 1,
        fontWeight: bold ? 800 : 600,
        fontStyle: italic ? "italic" : "normal",
        textDecoration: underline ? "underline" : "none",
      }}
    >
      {letter}
    </span>
  );
}

function colourBar(colour: string): ReactNode {
  if (colour === "transparent") {
    return (
      <>
        <rect x="3" y="19" width="18" height="4" fill="#ffffff" stroke="#7d8794" strokeWidth="0.8" />
        <line x1="3.5" y1="22.5" x2="20.5" y2="19.5" stroke="#d9342b" strokeWidth="1.4" />
      </>
    );
  }
  return <rect x="3" y="19" width="18" height="4" fill={colour} stroke="#7d8794" strokeWidth="0.6" />;
}

/** The letter A over a bar of the current text colour. */
export function TextColourIcon({ colour, size = 18 }: IconProps & { colour: string }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <path d="M6.5 16 12 2.5 17.5 16M8.6 11h6.8" fill="none" stroke="#3c3c3c" strokeWidth="2" strokeLinecap="round" strokeLinejoin="round" />
      {colourBar(colour)}
    </svg>
  );
}

/** A marker pen over a bar of the current highlight colour. */
export function HighlightIcon({ colour, size = 18 }: IconProps & { colour: string }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <path d="m14.5 2.5 5 5-8 8h-5v-5z" fill="#f6c445" stroke="#3c3c3c" strokeWidth="1.4" strokeLinejoin="round" />
      <path d="m6.5 15.5-2.5 2.5h4" fill="none" stroke="#3c3c3c" strokeWidth="1.4" strokeLinejoin="round" />
      {colourBar(colour)}
    </svg>
  );
}
