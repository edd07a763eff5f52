import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

export default defineConfig({
  plugins: [react(), tailwindcss()],
  base: "/",
  // A missing file answers 404, as the desktop's asset table does, instead of index.html.
  appType: "mpa",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The desktop host serves these files from its own table; keep every asset a file.
    assetsInlineLimit: 0,
    target: "es2022",
  },
  server: { port: 3025, strictPort: true },
});
