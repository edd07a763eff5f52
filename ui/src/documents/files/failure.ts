import { composeErrorMessage } from "../../errors";
import { showMessage } from "./messages";

/** The sentence of a failure, as the status bar shows it. */
export function failureSentence(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Logs the failure and shows the message, naming where the details were saved. */
export async function alertFailure(message: string, source: string, error: unknown): Promise<void> {
  await showMessage(await composeErrorMessage(message, source, error), { kind: "error" });
}
