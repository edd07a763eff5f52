// The table of every editor command: id, menu label, one-sentence hint, shortcuts and flags.
// Order matters: the global key handler takes the first command whose keys match.
import { maxPictureSide } from "../documents/files/limits";
import type { KeysSetting } from "./shortcutKeys";

/** Shared enabled tests a command may need besides its own (owners provide them). */
export type SharedTestName =
  | "hasTextSelection"
  | "canDelete"
  | "canFormatText"
  | "hasTextTarget"
  | "isTextFrameSelected"
  | "canRotateFrame"
  | "canEditPoem"
  | "canUseUrduTools"
  | "desktopOnly"
  | "never";

export interface CommandSpec {
  id: string;
  label: string;
  hint: string;
  keys?: KeysSetting;
  /** A shared test that must also hold for the command to be enabled. */
  when?: SharedTestName;
  /** The shortcut is shown but the platform handles it; the key handler never acts on it. */
  displayOnly?: boolean;
  /** Inside a text field or frame editor the web view's own handling of the shortcut is kept. */
  nativeInText?: boolean;
  /** Shows a check mark from its `checked` test. */
  toggle?: boolean;
}

export const commandSpecs: readonly CommandSpec[] = [
  { id: "file.templateGhazal", label: "Ghazal", hint: "A new document laid out as a ghazal: title, matla, shers and maqta with equal-width misras" },
  { id: "file.templateNazm", label: "Nazm", hint: "A new document laid out as a nazm: title, poet and stanzas (bands) of four misras" },
  { id: "file.templateTarkeeb", label: "Tarkeeb-band", hint: "A new document laid out as a tarkeeb-band: in each band two shers side by side, then a centred sher that ties the band off" },
  { id: "file.templateAzad", label: "Azad Nazm (Free Verse)", hint: "A new document for free verse: title, poet and lines of any length" },
  { id: "file.new", label: "New", hint: "Start a new, blank document", keys: "Mod+N" },
  { id: "file.open", label: "Open…", hint: "Open a saved Varqel document (.vqm)", keys: "Mod+O" },
  { id: "file.close", label: "Close", hint: "Close this document and start a blank one", keys: "Mod+W" },
  { id: "file.save", label: "Save", hint: "Save this document", keys: "Mod+S" },
  { id: "file.openComputer", label: "Open From Computer…", hint: "Open an Varqel document (.vqm) from your computer" },
  { id: "file.download", label: "Download a Copy (.vqm)…", hint: "Save a copy of this document to your computer as a .vqm file — keep one in case the browser's data is cleared" },
  { id: "file.saveAs", label: "Save As…", hint: "Save a copy of this document under a new name", keys: "Mod+Shift+S" },
  { id: "file.importPdf", label: "Import PDF…", hint: "Bring the text of a PDF file into a new document" },
  { id: "file.importInpage", label: "Import InPage (.inp)…", hint: "Bring the text of an InPage document into a new document" },
  { id: "file.importText", label: "Import Text…", hint: "Open a plain-text (.txt) file as a new document — UTF-8, UTF-16 or Windows Urdu (ANSI)" },
  { id: "file.exportText", label: "Export As Text…", hint: "Save all the text of the document as a plain UTF-8 .txt file (no formatting)" },
  { id: "file.exportPdf", label: "Export PDF…", hint: "Save the document as a PDF file", keys: "Mod+Shift+E" },
  { id: "file.exportPicture", label: "Export As Picture (PNG / JPEG)…", hint: "Save the page as a picture sized for WhatsApp, Instagram or Facebook posts, or at the page's own size" },
  { id: "file.exportSvg", label: "Export As SVG…", hint: "Save each page as a scalable SVG picture — the letters become outlines that open in Inkscape, Illustrator, CorelDRAW or Word without the fonts" },
  { id: "file.exportGif", label: "Export As GIF…", hint: "Save each page as a GIF picture (192 dpi)" },
  { id: "file.pageSetup", label: "Page Setup…", hint: "Paper size, orientation, margins and page numbers" },
  { id: "file.print", label: "Print…", hint: "Print the document", keys: "Mod+P" },
  { id: "file.exit", label: "Exit", hint: "Close Varqel (you will be asked to save changes)", keys: { mac: "Mod+Q", other: "Alt+F4" }, displayOnly: true },
  { id: "edit.undo", label: "Undo", hint: "Undo the last change", keys: "Mod+Z" },
  { id: "edit.redo", label: "Redo", hint: "Redo the change you undid", keys: { mac: ["Mod+Shift+Z", "Mod+Y"], other: ["Mod+Y", "Mod+Shift+Z"] } },
  { id: "edit.cut", label: "Cut", hint: "Move the selected text to the clipboard", keys: "Mod+X", when: "hasTextSelection", nativeInText: true },
  { id: "edit.copy", label: "Copy", hint: "Copy the selected text to the clipboard", keys: "Mod+C", when: "hasTextSelection", nativeInText: true },
  { id: "edit.paste", label: "Paste", hint: "Insert text from the clipboard at the cursor", keys: "Mod+V", when: "canFormatText", nativeInText: true },
  { id: "edit.delete", label: "Delete", hint: "Delete the selected text, picture or shape", keys: "Delete", when: "canDelete", nativeInText: true },
  { id: "edit.copyAll", label: "Copy All", hint: "Copy all the text of the document (every page and text box) to the clipboard, to paste into another text box or program" },
  { id: "edit.selectAll", label: "Select All", hint: "Select all text in the current frame", keys: "Mod+A", nativeInText: true },
  { id: "edit.find", label: "Find…", hint: "Find text in the document", keys: "Mod+F" },
  { id: "edit.replace", label: "Replace…", hint: "Find text and replace it", keys: { mac: "Mod+Shift+H", other: "Mod+H" } },
  { id: "edit.findNext", label: "Find Next", hint: "Go to the next match", keys: "Mod+G" },
  { id: "edit.findPrev", label: "Find Previous", hint: "Go to the previous match", keys: "Mod+Shift+G" },
  { id: "view.zoomIn", label: "Zoom In", hint: "Make the page larger", keys: "Mod+=" },
  { id: "view.zoomOut", label: "Zoom Out", hint: "Make the page smaller", keys: "Mod+-" },
  { id: "view.actualSize", label: "Actual Size (100%)", hint: "Show the page at its real size", keys: "Mod+1" },
  { id: "view.fitPage", label: "Fit to View", hint: "Fit the whole page in the window", keys: "Mod+0" },
  { id: "view.pageWidth", label: "Page Width", hint: "Fit the page width to the window", keys: "Mod+2" },
  { id: "view.preview", label: "Print Preview", hint: "Show the pages as they will print (read-only)", keys: "Mod+Shift+P", toggle: true },
  { id: "view.layoutControls", label: "Layout Controls", hint: "Show position, size, fill and border controls for the selected frame", toggle: true },
  { id: "view.phonetic", label: "Phonetic Typing", hint: "Type Roman letters to write in the selected language", keys: "Mod+Shift+K", toggle: true },
  { id: "view.assistant", label: "Writing Assistant", hint: "Show the AI writing assistant", when: "never", toggle: true },
  { id: "insert.textFrame", label: "Text Frame", hint: "Add a movable text box to the page" },
  { id: "insert.image", label: "Picture…", hint: "Insert a picture from your computer" },
  { id: "insert.table", label: "Table…", hint: "Insert a table at the cursor, or change the current table", when: "canFormatText" },
  { id: "insert.page", label: "New Page", hint: "Add a new page at the end of the document", keys: "Mod+Enter" },
  { id: "insert.ocr", label: "Scan Handwriting (OCR)…", hint: "Turn a photo or scan into editable text", when: "never" },
  { id: "format.bold", label: "Bold", hint: "Make the selected text (or the whole frame) bold", keys: "Mod+B", when: "hasTextTarget" },
  { id: "format.italic", label: "Italic", hint: "Italicise the selected text (or the whole frame)", keys: "Mod+I", when: "hasTextTarget" },
  { id: "format.underline", label: "Underline", hint: "Underline the selected text (or the whole frame)", keys: "Mod+U", when: "hasTextTarget" },
  { id: "format.effects", label: "Text Effects…", hint: "Outline, shadow, glow and reflection for the selected text (or the whole text box), with ready-made styles — like Word's Text Effects", when: "isTextFrameSelected" },
  { id: "format.fontBigger", label: "Increase Font Size", hint: "Make the text one size larger", keys: "Mod+Shift+.", when: "isTextFrameSelected" },
  { id: "format.fontSmaller", label: "Decrease Font Size", hint: "Make the text one size smaller", keys: "Mod+Shift+,", when: "isTextFrameSelected" },
  { id: "format.alignRight", label: "Align Right", hint: "Align the paragraph to the right (Urdu default)", keys: "Mod+R", when: "canFormatText" },
  { id: "format.alignCenter", label: "Center", hint: "Center the paragraph", keys: "Mod+E", when: "canFormatText" },
  { id: "format.alignLeft", label: "Align Left", hint: "Align the paragraph to the left", keys: "Mod+L", when: "canFormatText" },
  { id: "format.justify", label: "Justify", hint: "Spread the lines evenly between both margins (the last line of each paragraph stays at its starting edge — use Justify All Lines to fill it too)", keys: "Mod+J", when: "canFormatText" },
  { id: "format.justifyAll", label: "Justify All Lines", hint: "Like Justify, but the last line of the paragraph is filled too — a single line (a misra, a heading) spans the whole width, with kashida where the font allows", when: "canFormatText", toggle: true },
  { id: "format.bullets", label: "Bulleted List", hint: "Start or remove a bulleted list", keys: "Mod+Shift+8", when: "canFormatText" },
  { id: "format.numbering", label: "Numbered List", hint: "Start or remove a numbered list", keys: "Mod+Shift+7", when: "canFormatText" },
  { id: "format.indent", label: "Increase Indent", hint: "Move the paragraph further from its starting edge", keys: "Mod+]", when: "canFormatText" },
  { id: "format.outdent", label: "Decrease Indent", hint: "Move the paragraph back toward its starting edge", keys: "Mod+[", when: "canFormatText" },
  { id: "format.spacing", label: "Paragraph Spacing…", hint: "Space before/after and indents of the paragraph", when: "canFormatText" },
  { id: "format.rotateRight", label: "Rotate Right 90°", hint: "Turn the selected picture, shape or text box clockwise", when: "canRotateFrame" },
  { id: "format.rotateLeft", label: "Rotate Left 90°", hint: "Turn the selected picture, shape or text box anticlockwise", when: "canRotateFrame" },
  { id: "format.rotateReset", label: "Reset Rotation", hint: "Stand the selected object upright again", when: "canRotateFrame" },
  { id: "format.dirRtl", label: "Text Box Right-to-Left", hint: "The whole text box runs from right to left (Urdu, Arabic, Persian…)", when: "isTextFrameSelected", toggle: true },
  { id: "format.dirLtr", label: "Text Box Left-to-Right", hint: "The whole text box runs from left to right (English)", when: "isTextFrameSelected", toggle: true },
  { id: "tools.shrinkPictures", label: "Make Pictures Smaller", hint: `Make every picture in the document at most ${maxPictureSide} pixels across, so the file stays small — still sharp enough for printing. Undo brings the originals back.` },
  { id: "format.poetryMake", label: "Make Couplets", hint: "Turn the selected lines into a poem: two misras to a sher, every misra justified to the width of the longest; a blank line starts a new stanza. On an empty line it starts an empty sher.", when: "canFormatText" },
  { id: "format.poetryStacked", label: "Misras One Above the Other", hint: "Each sher as two lines, the second under the first (as in most books)", when: "canEditPoem", toggle: true },
  { id: "format.poetrySide", label: "Misras Side by Side", hint: "Each sher on one line: the first misra on the right, the second on the left", when: "canEditPoem", toggle: true },
  { id: "format.poetryBand", label: "Tarkeeb-band (Side by Side, Centred Last Sher)", hint: "Each band (stanza): its shers side by side, and its last sher — the tip that ties the band off — centred, one misra above the other. Shift+Enter at the end of a sher ends the band there.", when: "canEditPoem", toggle: true },
  { id: "format.poetryStanza", label: "New Stanza After This Sher", hint: "Leave a gap after this sher, starting a new stanza (band) — Shift+Enter at the end of a sher does the same", when: "canEditPoem", toggle: true },
  { id: "format.poetryWidthAuto", label: "Width of the Longest Misra", hint: "Every misra is as wide as the longest one (automatic)", when: "canEditPoem", toggle: true },
  { id: "format.poetryWidth", label: "Set Width…", hint: "Give every misra of this poem the same fixed width", when: "canEditPoem" },
  { id: "format.poetryOff", label: "Back to Ordinary Paragraphs", hint: "Turn the poem at the cursor back into ordinary centred lines", when: "canEditPoem" },
  { id: "format.kashida", label: "Kashida Justification", hint: "Justified Urdu lines are filled by lengthening the joins between letters (بـــہت), as in InPage — on the page whenever the text box is not being edited, in Print Preview, printing and PDF. At most 3 kashidas at one join. Jameel Noori Nastaleeq lines are filled by setting words in Jameel Noori Kasheeda. Other Nastaliq fonts such as Noto Nastaliq Urdu cannot be lengthened and keep word spacing.", toggle: true },
  { id: "format.paraRtl", label: "Paragraph Right-to-Left", hint: "This paragraph runs from right to left (Urdu); other paragraphs are not changed", keys: "Mod+Shift+R", when: "canFormatText", toggle: true },
  { id: "format.paraLtr", label: "Paragraph Left-to-Right", hint: "This paragraph runs from left to right (English) — \"How are you?\" keeps its ? at the end", keys: "Mod+Shift+L", when: "canFormatText", toggle: true },
  { id: "format.lineSpacingCustom", label: "Custom…", hint: "Enter any line spacing", when: "isTextFrameSelected" },
  { id: "format.letterSpacingCustom", label: "Custom…", hint: "Enter any letter spacing", when: "isTextFrameSelected" },
  { id: "insert.ornateOpen", label: "Ornate Bracket ﴾", hint: "Insert the opening ornate bracket ﴾ (used around Quranic verses)", keys: { mac: "Ctrl+Alt+0", other: "Alt+0" }, when: "canFormatText" },
  { id: "insert.ornateClose", label: "Ornate Bracket ﴿", hint: "Insert the closing ornate bracket ﴿ (used around Quranic verses)", keys: { mac: "Ctrl+Alt+-", other: "Alt+-" }, when: "canFormatText" },
  { id: "format.removeAerab", label: "Remove Aerab", hint: "Remove zabar, zer, pesh, tashdeed and other aerab from the selected text (or the whole text box when nothing is selected)", when: "canFormatText" },
  { id: "format.removeKashida", label: "Remove Kashida", hint: "Remove the kashida (ـ tatweel) typed into the selected text (or the whole text box when nothing is selected). Kashida added by Kashida Justification is never stored, so it is not affected.", when: "canFormatText" },
  { id: "format.fonts", label: "Fonts…", hint: "Add your own fonts (.ttf / .otf) or remove ones you added", when: "desktopOnly" },
  { id: "format.clear", label: "Clear Formatting", hint: "Remove bold, colours, highlight and paragraph styling from the selection", keys: "Mod+\\", when: "canFormatText" },
  { id: "tools.spellCheck", label: "Spell Check", hint: "Mark misspelt Urdu and English words — the selected text, or all text boxes (run again to turn the marks off)", keys: "F7", toggle: true },
  { id: "tools.reverseChars", label: "Reverse Characters", hint: "Write the selected text (or the whole text box) back to front, letter by letter (Urdu text only)", when: "canUseUrduTools" },
  { id: "tools.reverseWords", label: "Reverse Words", hint: "Put the words of each line in the opposite order (selected text, or the whole text box) (Urdu text only)", when: "canUseUrduTools" },
  { id: "tools.transliterate", label: "Urdu → Roman", hint: "Write the selected Urdu text (or the whole text box) in readable Roman Urdu — “Pakistan zindabad” (Urdu text only)", when: "canUseUrduTools" },
  { id: "tools.transliterateClassic", label: "Urdu → Roman (Classic Capitals)", hint: "Letter by letter in capitals, as the original Varqel did — “PAKSTAN ZNDH BAD” (Urdu text only)", when: "canUseUrduTools" },
  { id: "tools.romanToUrdu", label: "Roman → Urdu", hint: "Write Roman Urdu (“Pakistan zindabad”) in Urdu letters, choosing real Urdu words from the word list (Urdu text only)", when: "canUseUrduTools" },
  { id: "tools.openWords", label: "Open My Words Folder", hint: "Show isam.txt, fale.txt and namaloom.txt — the words you added to the dictionary", when: "desktopOnly" },
  { id: "tools.sendWords", label: "Send My Words…", hint: "Upload the words you added (isam.txt, fale.txt, namaloom.txt) so the Urdu word list can grow — nothing else is sent", when: "desktopOnly" },
  { id: "help.topics", label: "Help Topics…", hint: "How to use Varqel, in English and Urdu, with a search box" },
  { id: "help.tour", label: "Getting Started Tour", hint: "A short tour of the main parts of the window" },
  { id: "help.keyboard", label: "Keyboard Layout…", hint: "Show the on-screen keyboard for the selected language", keys: "F1" },
  { id: "help.update", label: "Update…", hint: "Check for a newer version and download it (the address is set in VarqelMultiplatform.ini)" },
  { id: "help.mcp", label: "Connect AI Apps (MCP)…", hint: "Let AI apps such as Claude Desktop or Claude Code read and edit the open document (off until you switch it on)", when: "desktopOnly" },
  { id: "help.about", label: "About Varqel…", hint: "Version, developer and licence information" },
];
