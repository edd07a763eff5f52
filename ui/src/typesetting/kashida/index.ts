// Justified right-to-left paragraphs on the live page are stretched with kashida: tatweels at
// ranked joins, or whole words set in the font's kashida-words companion. The change lives
// only in the DOM and is taken out before editing, storing and after output.
export { applyKashida, getFrameEditors, type RestoreKashida } from "./apply";
export { rejustifyEditor, restoreKashida } from "./registry";
