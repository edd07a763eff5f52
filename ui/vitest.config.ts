import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

// Two layers: unit tests in a DOM (jsdom) and Web-edition end-to-end tests that drive
// Debian's chromium through playwright-core against the built UI.
export default defineConfig({
  plugins: [react()],
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: "unit",
          environment: "jsdom",
          include: ["src/**/*.test.{ts,tsx}"],
        },
      },
      {
        extends: true,
        test: {
          name: "web",
          environment: "node",
          include: ["e2e/web/**/*.test.ts"],
          testTimeout: 60_000,
          hookTimeout: 120_000,
          fileParallelism: false,
        },
      },
    ],
  },
});
