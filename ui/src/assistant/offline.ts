// The online writing assistant, handwriting recognition and accounts are switched off in this
// offline build: the flag keeps their commands, menu entries and panels away.
import { isDesktop } from "../hostCalls";

export const aiFeaturesEnabled = false;

export interface AccountProfile {
  name?: string;
  email?: string;
}

/** The signed-in profile: none on the desktop; the browser edition asks its own site. */
export async function fetchAccountProfile(): Promise<AccountProfile | null> {
  if (isDesktop()) return null;
  try {
    const answer = await fetch("/api/v1/me", { credentials: "same-origin" });
    return answer.ok ? ((await answer.json()) as AccountProfile) : null;
  } catch {
    return null;
  }
}
