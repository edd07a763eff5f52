// The user's fonts as the host last listed them; views that draw text subscribe to `version`.
import { create } from "zustand";
import { isDesktop } from "../hostCalls";
import type { UserFontEntry } from "./catalogue";

export interface UserFontsStore {
  loaded: boolean;
  fonts: UserFontEntry[];
  version: number;
}

// The browser edition has no user fonts, so it starts out loaded.
export const useUserFontsStore = create<UserFontsStore>(() => ({ loaded: !isDesktop(), fonts: [], version: 0 }));
