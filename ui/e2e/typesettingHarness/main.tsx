// Test page for page flow and poems: the document store's pages on the editing surface, with page
// flow running as the editor shell runs it, and the typesetting and PDF modules reachable from the test.
import "../../src/styles.css";
import { createRoot } from "react-dom/client";
import { useDocumentStore } from "../../src/documents/store";
import { startSelectionTracking } from "../../src/editor/selection";
import { PageView } from "../../src/pages/PageView";
import { jsPDF } from "jspdf";
import { renderVectorPdf } from "../../src/output/pdf/exportPdf";
import { rasterisePagesToPdf } from "../../src/output/pdf/pictureWriter";
import { pageElements, rasterSwitches, renderPages } from "../../src/output/raster/pageRaster";
import { pageFlowPasses, startPageFlow } from "../../src/typesetting/pageFlow";
import { useViewStore } from "../../src/view/viewStore";
import * as poetry from "../../src/typesetting/poetry";

function Stage() {
  const pages = useDocumentStore((state) => state.pages);
  return (
    <main id="document-canvas" style={{ padding: 24 }}>
      {pages.map((page) => (
        <div key={page.id} className="page-scroll" style={{ marginBottom: 12 }}>
          <PageView page={page} />
        </div>
      ))}
    </main>
  );
}

startSelectionTracking();
const stopPageFlow = startPageFlow();

Object.assign(window, { varqel: { doc: useDocumentStore, view: useViewStore, poetry, renderVectorPdf, rasterisePagesToPdf, pageElements, jsPDF, renderPages, rasterSwitches, stopPageFlow, pageFlowPasses } });

createRoot(document.getElementById("root")!).render(<Stage />);
