// The scrolling stage of pages: the ruler, then every page scaled by the zoom, with its caption.
import type { Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { PageView } from "../pages/PageView";
import { Ruler } from "../view/Ruler";
import { useViewStore } from "../view/viewStore";

const noPageWidth = 794;

export function DocumentCanvas({ pages }: { pages: readonly Page[] }) {
  const zoom = useViewStore((state) => state.zoom);
  const setActivePage = useDocumentStore((state) => state.setActivePage);
  const firstWidth = pages[0]?.width ?? noPageWidth;
  return (
    <div className="canvas-stage mx-auto flex min-w-full w-max flex-col items-center px-8 py-6" data-testid="document-stage">
      <div style={{ width: firstWidth * zoom }}>
        <Ruler pageWidth={firstWidth} />
      </div>
      {pages.map((page, index) => (
        <div key={page.id} className="mt-3 flex flex-col items-center">
          <div
            className="relative"
            style={{ width: page.width * zoom, height: page.height * zoom }}
            onMouseDown={() => setActivePage(page.id)}
          >
            <div className="absolute left-0 top-0" style={{ transform: `scale(${zoom})`, transformOrigin: "0 0" }}>
              <PageView page={page} />
            </div>
          </div>
          <div className="varqel-chrome mt-1 text-xs text-neutral-500" dir="ltr">
            Page {index + 1} of {pages.length}
          </div>
        </div>
      ))}
    </div>
  );
}
