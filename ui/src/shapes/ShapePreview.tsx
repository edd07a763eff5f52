// A shape drawn as one SVG path stretched over its container: on the page and in the menus.
import { shapePaint } from "./paint";
import { shapePath } from "./path";

export interface ShapePreviewProps {
  kind: string;
  width?: number;
  height?: number;
  fill: string;
  borderWidth: number;
  borderColor: string;
  className?: string;
}

export function ShapePreview({ kind, width = 100, height = 100, fill, borderWidth, borderColor, className }: ShapePreviewProps) {
  const paint = shapePaint(kind, fill, borderWidth, borderColor);
  return (
    <svg
      className={className}
      viewBox={`0 0 ${width} ${height}`}
      preserveAspectRatio="none"
      width="100%"
      height="100%"
      style={{ display: "block", pointerEvents: "none", overflow: "visible" }}
      aria-hidden
    >
      <path
        d={shapePath(kind, width, height, paint.strokeWidth)}
        fill={paint.fill}
        stroke={paint.strokeWidth > 0 ? paint.stroke : "none"}
        strokeWidth={paint.strokeWidth}
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
