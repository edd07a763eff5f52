// One page at its size in CSS pixels (the canvas scales it by the zoom): margin guide, frames,
// page number and, in print preview, the credit mark.
//   <PageView page={page} />
import { memo } from "react";
import type { Page } from "../documents/model";
import { creditMarkPlacement, creditMarkSvg, creditMarkText } from "../output/creditMark";
import { useViewStore } from "../view/viewStore";
import { FrameView } from "./FrameView";
import { formatPageNumber } from "./pageNumber";
import "./pages.css";

export interface PageViewProps {
  page: Page;
}

function CreditMark({ page }: PageViewProps) {
  const place = creditMarkPlacement(page.width, page.height, !!page.pageNumber);
  return (
    <img
      className="varqel-chrome print-footer"
      src={creditMarkSvg()}
      alt={creditMarkText}
      draggable={false}
      style={{ position: "absolute", left: place.x, top: place.top, width: place.width, height: place.height, pointerEvents: "none" }}
    />
  );
}

export const PageView = memo(function PageView({ page }: PageViewProps) {
  const preview = useViewStore((state) => state.viewMode === "preview");
  return (
    <div className="page-scroll">
      <div className="page" data-page-id={page.id} style={{ width: page.width, height: page.height }}>
        {page.frames
          .filter((frame) => frame.isPageFrame)
          .map((frame) => (
            <div
              key={`guide-${frame.id}`}
              className="margin-guide"
              style={{ left: frame.x, top: frame.y, width: frame.width, height: frame.height }}
            />
          ))}
        {page.frames.map((frame) => (
          <FrameView key={frame.id} pageId={page.id} frame={frame} />
        ))}
        {page.pageNumber && (
          <div className="page-number" aria-label="Page number">
            {formatPageNumber(page.pageNumber.value, page.pageNumber.style)}
          </div>
        )}
        {preview && <CreditMark page={page} />}
      </div>
    </div>
  );
});
