// The scrolling stage of pages: the ruler, then every page scaled by the zoom, with its caption.
// It alone follows the document's pages, so a key typed re-renders the stage and the page typed
// on, not the bars and dialogs around it nor the other pages.
import { memo } from "react";
import type { Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { PageView } from "../pages/PageView";
import { Ruler } from "../view/Ruler";
import { useViewStore } from "../view/viewStore";

const noPageWidth = 794;

interface PageSlotProps {
  page: Page;
  index: number;
  count: number;
  zoom: number;
}

const PageSlot = memo(function PageSlot({ page, index, count, zoom }: PageSlotProps) {
  return (
    <div className="mt-3 flex flex-col items-center">
      <div
        className="relative"
        style={{ width: page.width * zoom, height: page.height * zoom }}
        onMouseDown={() => useDocumentStore.getState().setActivePage(page.id)}
      >
        <div className="absolute left-0 top-0" style={{ transform: `scale(${zoom})`, transformOrigin: "0 0" }}>
          <PageView page={page} />
        </div>
      </div>
      <div className="varqel-chrome mt-1 text-xs text-neutral-500" dir="ltr">
        Page {index + 1} of {count}
      </div>
    </div>
  );
});

const CanvasRuler = memo(function CanvasRuler({ width, zoom }: { width: number; zoom: number }) {
  return (
    <div style={{ width: width * zoom }}>
      <Ruler pageWidth={width} />
    </div>
  );
});

export function DocumentCanvas() {
  const pages = useDocumentStore((state) => state.pages);
  const zoom = useViewStore((state) => state.zoom);
  const firstWidth = pages[0]?.width ?? noPageWidth;
  return (
    <div className="canvas-stage mx-auto flex min-w-full w-max flex-col items-center px-8 py-6" data-testid="document-stage">
      <CanvasRuler width={firstWidth} zoom={zoom} />
      {pages.map((page, index) => (
        <PageSlot key={page.id} page={page} index={index} count={pages.length} zoom={zoom} />
      ))}
    </div>
  );
}
