// Test page of the editing surface: the pages of the document store scaled by the zoom, as the
// editor's canvas shows them, with the stores and output helpers reachable from the test.
import "../../src/styles.css";
import { createRoot } from "react-dom/client";
import { create } from "zustand";
import { useDocumentStore } from "../../src/documents/store";
import { startSelectionTracking, getEditorSelection } from "../../src/editor/selection";
import { withFrameEdit } from "../../src/editor/frameEdit";
import { hasRichFormatting } from "../../src/editor/richFormatting";
import { PageView } from "../../src/pages/PageView";
import { insertPicture, insertTextFrame } from "../../src/pages/insertFrames";
import { drawCreditMark } from "../../src/output/creditMark";
import { applyKashida, getFrameEditors, restoreKashida } from "../../src/typesetting/kashida";
import { useViewStore } from "../../src/view/viewStore";
import { attachFontCommands } from "../../src/fonts/commands";
import { FontPicker } from "../../src/fonts/FontPicker";
import { MissingFontsBanner } from "../../src/fonts/MissingFontsBanner";
import { isCommandEnabled } from "../../src/shell/registry";
import { StatusBar } from "../../src/view/StatusBar";

// The font picker as the toolbar holds it: the frame's font and language, and what was chosen.
const usePicker = create<{ value: string; lang: string; chosen: string[]; managed: number }>(() => ({
  value: "noto-nastaliq",
  lang: "ur",
  chosen: [],
  managed: 0,
}));

function PickerBar() {
  const { value, lang } = usePicker();
  return (
    <div style={{ position: "fixed", top: 4, right: 8, zIndex: 50 }}>
      <FontPicker
        value={value}
        lang={lang}
        onChange={(key) => usePicker.setState((state) => ({ value: key, chosen: [...state.chosen, key] }))}
        onManage={() => usePicker.setState((state) => ({ managed: state.managed + 1 }))}
      />
    </div>
  );
}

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
      <MissingFontsBanner />
      <PickerBar />
      <button type="button" id="insert-picture" onClick={() => void insertPicture()}>
        Insert picture
      </button>
    </main>
  );
}

startSelectionTracking();
attachFontCommands();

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
    picker: usePicker,
    isCommandEnabled,
  },
});

createRoot(document.getElementById("root")!).render(<Stage />);
