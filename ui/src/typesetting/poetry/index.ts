// Poetry in couplets: markup, builders, editing rules and the plain-text image of frame markup.
import "./poetry.css";

export * from "./markup";
export { buildPoemHtml, emptyLineHtml, misraRowHtml, splitStanzas, styledBlockHtml, type ParagraphStyle } from "./build";
export { poemTemplateHtml, type PoemTemplateKind } from "./templates";
export { htmlToPlainText } from "./plainText";
export {
  makeCouplets,
  unmakePoem,
  setPoemLayoutAttr,
  setPoemOrnament,
  setPoemWidthAttr,
  toggleStanzaEnd,
  tidyMisra,
} from "./editing";
export { handlePoemKey } from "./keys";
export { deletePoemRange } from "./deleteRange";
export { pasteIntoPoem } from "./paste";
export { normalizePoems } from "./normalize";
