// One frame on the page: a text frame with its editor, a picture or a shape, and, when selected,
// the handles that move, resize, rotate and delete it.
//   <FrameView pageId={page.id} frame={frame} />
import { useEffect, type CSSProperties } from "react";
import { useShallow } from "zustand/react/shallow";
import { aiFeaturesEnabled } from "../assistant/offline";
import { SuggestionOverlay } from "../assistant/SuggestionOverlay";
import { useSuggestionStore } from "../assistant/suggestionStore";
import { textToHtml, type Frame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { FrameEditor } from "../editor/FrameEditor";
import { loadFont, useUserFontsStore } from "../fonts";
import { getLanguage } from "../languages";
import { ShapePreview } from "../shapes/ShapePreview";
import { VectorPreview } from "../typesetting/vectorPreview/VectorPreview";
import { useViewStore } from "../view/viewStore";
import { frameBorder, frameLangAttr, frameTextStyle } from "./frameStyle";
import { showsVectorPreview } from "./previewChoice";
import { resizeHandles } from "./frameGeometry";
import { useFrameDrag } from "./useFrameDrag";

export interface FrameViewProps {
  pageId: string;
  frame: Frame;
}

function boxStyle(frame: Frame): CSSProperties {
  const turned = !frame.isPageFrame && frame.rotation ? frame.rotation : 0;
  return {
    left: frame.x,
    top: frame.y,
    width: frame.width,
    height: frame.height,
    background: frame.kind === "shape" ? undefined : frame.fill,
    border: frameBorder(frame),
    transform: turned ? `rotate(${turned}deg)` : undefined,
  };
}

// The revision makes an editor refill even under the caret; without the focus an editor refills
// whenever its text differs anyway. So a frame follows the revision only while its editor has the
// focus: page flow raises it each time it hands pages over, and hundreds of page editors would
// otherwise render again each time.
const revisionUnfocused = -1;

/** The frame whose editor holds the focus; undefined until read again after the focus moved. */
let focusedFrameId: string | null | undefined;
let followingFocus = false;

/**
 * Every frame asks on every change of the store, a key typed included, so the answer is read
 * from the page only after the focus has moved.
 */
function focusedEditorFrameId(): string | null {
  if (!followingFocus) {
    followingFocus = true;
    const forget = () => (focusedFrameId = undefined);
    document.addEventListener("focusin", forget, true);
    document.addEventListener("focusout", forget, true);
  }
  if (focusedFrameId === undefined) {
    const active = document.activeElement;
    focusedFrameId = active instanceof HTMLElement ? (active.closest(".text-frame-edit")?.getAttribute("data-frame-id") ?? null) : null;
  }
  return focusedFrameId;
}

function TextContent({ pageId, frame }: FrameViewProps) {
  const revision = useDocumentStore((state) => (focusedEditorFrameId() === frame.id ? state.revision : revisionUnfocused));
  const updateFrame = useDocumentStore((state) => state.updateFrame);
  const phonetic = useViewStore((state) => state.phonetic);
  const preview = useViewStore((state) => state.viewMode === "preview");
  const suggestions = useSuggestionStore(useShallow((state) => state.suggestions.filter((s) => s.frameId === frame.id)));
  const language = getLanguage(frame.lang);
  if (preview && showsVectorPreview(frame)) {
    return <VectorPreview frame={frame} />;
  }
  if (aiFeaturesEnabled && !preview && suggestions.length > 0) {
    return (
      <SuggestionOverlay
        text={frame.text}
        suggestions={suggestions}
        style={frameTextStyle(frame)}
        onApply={(s) => {
          const text = frame.text.slice(0, s.start) + s.suggestion + frame.text.slice(s.end);
          updateFrame(pageId, frame.id, { text, html: textToHtml(text) }, true);
        }}
      />
    );
  }
  return (
    <FrameEditor
      frameId={frame.id}
      readOnly={preview}
      html={frame.html}
      fallbackText={frame.text}
      phonetic={phonetic}
      lang={frameLangAttr(frame)}
      dir={frame.dir}
      keyboardDir={language.dir}
      phoneticMap={language.phoneticMap}
      altMap={language.altMap}
      style={frameTextStyle(frame)}
      revision={revision}
      onChange={(html, text, formatted) => updateFrame(pageId, frame.id, { html, text }, formatted)}
    />
  );
}

function PictureContent({ frame }: { frame: Frame }) {
  if (!frame.src) return <div className="frame-no-image">No image</div>;
  return <img className="frame-picture" src={frame.src} alt="" draggable={false} style={{ objectFit: frame.fit ?? "cover" }} />;
}

function ShapeContent({ frame }: { frame: Frame }) {
  return (
    <ShapePreview
      className="frame-shape"
      kind={frame.shape ?? "rect"}
      width={frame.width}
      height={frame.height}
      fill={frame.fill}
      borderWidth={frame.borderWidth}
      borderColor={frame.borderColor}
    />
  );
}

function Handles({ pageId, frame }: FrameViewProps) {
  const removeFrame = useDocumentStore((state) => state.removeFrame);
  const drag = useFrameDrag(pageId, frame.id);
  const angle = frame.rotation ?? 0;
  return (
    <>
      {frame.kind === "text" && (
        <div className="frame-move-grip varqel-chrome" title="Drag to move" onPointerDown={drag.onMovePointerDown} />
      )}
      {resizeHandles.map((handle) => (
        <div
          key={handle}
          className={`frame-handle frame-handle--${handle} varqel-chrome`}
          data-handle={handle}
          onPointerDown={drag.startResize(handle)}
        />
      ))}
      <div
        className="rotate-handle varqel-chrome"
        title={`Drag to rotate (now ${angle}°). Hold Shift to snap to 15° steps.`}
        onPointerDown={drag.onRotatePointerDown}
      >
        <div className="rotate-handle-knob" />
      </div>
      <button
        type="button"
        className="frame-delete varqel-chrome"
        title="Delete (or press Delete)"
        onPointerDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          removeFrame(pageId, frame.id);
        }}
      >
        ✕
      </button>
    </>
  );
}

export function FrameView({ pageId, frame }: FrameViewProps) {
  const selected = useDocumentStore((state) => state.selectedFrameId === frame.id);
  const drag = useFrameDrag(pageId, frame.id);
  // redraw when the user's fonts change
  useUserFontsStore((state) => state.version);
  useEffect(() => {
    loadFont(frame.fontKey).catch(() => undefined);
  }, [frame.fontKey]);

  const select = () => {
    const store = useDocumentStore.getState();
    store.setActivePage(pageId);
    if (store.selectedFrameId !== frame.id) store.selectFrame(frame.id);
  };
  const isText = frame.kind === "text";
  const className = [
    "text-frame",
    frame.isPageFrame ? "text-frame--page" : "",
    isText ? "" : "text-frame--object",
    selected ? "selected" : "",
  ]
    .filter(Boolean)
    .join(" ");

  return (
    <div
      className={className}
      data-frame-id={frame.id}
      style={boxStyle(frame)}
      onPointerDown={(event) => {
        select();
        if (!isText) drag.onMovePointerDown(event);
      }}
    >
      {isText ? <TextContent pageId={pageId} frame={frame} /> : frame.kind === "image" ? <PictureContent frame={frame} /> : <ShapeContent frame={frame} />}
      {selected && !frame.isPageFrame && <Handles pageId={pageId} frame={frame} />}
    </div>
  );
}
