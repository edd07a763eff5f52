// The message box of Import Text and Export As Text.
import { message } from "../host/dialog";
import { isDesktop } from "../hostCalls";

export async function textFileMessage(text: string, kind: "info" | "warning" | "error"): Promise<void> {
  if (isDesktop()) await message(text, { title: "Text file", kind });
  else window.alert(text);
}
