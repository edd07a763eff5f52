// Bodies of the Insert ▸ Text Frame and Insert ▸ Picture commands.
import { attachCommand } from "../shell/registry";
import { insertPicture, insertTextFrame } from "./insertFrames";

export function attachInsertFrameCommands(): void {
  attachCommand("insert.textFrame", { run: insertTextFrame });
  attachCommand("insert.image", { run: () => void insertPicture() });
}
