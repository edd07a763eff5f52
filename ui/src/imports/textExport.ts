// File ▸ Export As Text.
import { downloadBlob } from "../browserFiles";
import { chooseDocumentPath } from "../documents/files/documentSavePanel";
import { endingWithExtension } from "../documents/files/savePath";
import { isTextFrame, type Frame, type Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { composeErrorMessage } from "../errors";
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { currentPlatform } from "../shell/platform";
import { textFileMessage } from "./textFileMessage";

const rowTolerance = 8;

/** A page's text frames that hold text, in reading order: rows top to bottom (a frame joins a
 *  row when its top is within 8 px of the row's first frame), each row in the direction of its
 *  first frame. */
export function textFramesOfPage(frames: readonly Frame[]): Frame[] {
  const withText = frames.filter((frame) => isTextFrame(frame) && frame.text.trim() !== "");
  const byTop = [...withText].sort((a, b) => a.y - b.y);
  const rows: Frame[][] = [];
  for (const frame of byTop) {
    const row = rows[rows.length - 1];
    if (row && frame.y - row[0].y <= rowTolerance) row.push(frame);
    else rows.push([frame]);
  }
  return rows.flatMap((row) => {
    const rtl = row[0].dir !== "ltr";
    return [...row].sort((a, b) => (rtl ? b.x + b.width - (a.x + a.width) : a.x - b.x));
  });
}

/** All of the document's text: frames apart by a blank line, lines ended by `lineEnd`, and one
 *  line end at the end. */
export function documentPlainText(lineEnd: string, pages: readonly Page[] = useDocumentStore.getState().pages): string {
  const texts = pages.flatMap((page) =>
    textFramesOfPage(page.frames).map((frame) => frame.text.replace(/\r\n?/g, "\n").replace(/\n+$/, "")),
  );
  return texts.join("\n\n").replace(/\n/g, lineEnd) + lineEnd;
}

function chooseTextPath(defaultName: string): Promise<string | null> {
  return chooseDocumentPath(
    { title: "Export As Text", defaultPath: defaultName, filters: [{ name: "Text (UTF-8)", extensions: ["txt"] }] },
    (chosen) => endingWithExtension(chosen, "txt"),
    "Export As Text",
  );
}

export async function exportText(): Promise<boolean> {
  const lineEnd = currentPlatform === "windows" ? "\r\n" : "\n";
  const text = documentPlainText(lineEnd);
  const defaultName = `${useDocumentStore.getState().fileName || "Untitled"}.txt`;
  if (text.trim() === "") {
    await textFileMessage("This document has no text to export.", "info");
    return false;
  }
  if (!isDesktop()) {
    downloadBlob(defaultName, new TextEncoder().encode(text), "text/plain;charset=utf-8");
    return true;
  }
  const path = await chooseTextPath(defaultName);
  if (!path) return false;
  try {
    await host.write_document({ path, contents: text });
  } catch (error) {
    await textFileMessage(await composeErrorMessage("Couldn't save the text file.", "export-text", error), "error");
    return false;
  }
  return true;
}
