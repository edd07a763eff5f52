// Test page of the editing surface: the pages of the document store scaled by the zoom, as the
// editor's canvas shows them, with the stores and output helpers reachable from the test.
import "../../src/styles.css";
import { createRoot } from "react-dom/client";
import { useDocumentStore } from "../../src/documents/store";
import { startSelectionTracking, getEditorSelection } from "../../src/editor/selection";
import { withFrameEdit } from "../../src/editor/frameEdit";
import { hasRichFormatting } from "../../src/editor/richFormatting";
import { PageView } from "../../src/pages/PageView";
import { insertPicture, insertTextFrame } from "../../src/pages/insertFrames";
import { drawCreditMark } from "../../src/output/creditMark";
import { applyKashida, getFrameEditors, restoreKashida } from "../../src/typesetting/kashida";
import { useViewStore } from "../../src/view/viewStore";
import { StatusBar } from "../../src/view/StatusBar";

function Stage() {
  const pages = useDocumentStore((state) => state.pages);
  const zoom = useViewStore((state) => state.zoom);
  return (
    <main id="document-canvas" style={{ padding: 24 }}>
      {pages.map((page) => (
        <div key={page.id} style={{ width: page.width * zoom, height: page.height * zoom, marginBottom: 12, position: "relative" }}>
          <div style={{ position: "absolute", left: 0, top: 0, transform: `scale(${zoom})`, transformOrigin: "0 0" }}>
            <PageView page={page} />
          </div>
        </div>
      ))}
      <StatusBar />
      <button type="button" id="insert-picture" onClick={() => void insertPicture()}>
        Insert picture
      </button>
    </main>
  );
}

startSelectionTracking();

Object.assign(window, {
  varqel: {
    doc: useDocumentStore,
    view: useViewStore,
    applyKashida,
    restoreKashida,
    getFrameEditors,
    insertPicture,
    insertTextFrame,
    withFrameEdit,
    getEditorSelection,
    hasRichFormatting,
    drawCreditMark,
  },
});

createRoot(document.getElementById("root")!).render(<Stage />);
