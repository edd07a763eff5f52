export * from "./catalogue";
export * from "./loading";
export { useUserFontsStore, type UserFontsStore } from "./userFontsStore";
