export * from "./catalogue";
export * from "./loading";
export { useUserFontsStore, type UserFontsStore } from "./userFontsStore";
export * from "./fontLacks";
export * from "./userFontCommands";
