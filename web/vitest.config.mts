import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("./", import.meta.url)) } },
  esbuild: { jsx: "automatic" },
  test: {
    environment: "jsdom",
    // The service address the tests stub; test/server.ts uses the same one.
    env: { NEXT_PUBLIC_API_BASE: "http://localhost/api/v1" },
    globals: true,
    setupFiles: ["./test/vm-globals.ts", "./test/setup.ts"],
    // Each file runs in a fresh VM context inside a long-lived process, so
    // the DOM library and the packages are loaded once per process, not once
    // per file. Files that replace the window's own fixed members (location,
    // top) or time a debounce against the real clock keep a process each.
    pool: "vmForks",
    poolMatchGlobs: [
      ["**/tools/developers/consent.test.tsx", "forks"],
      ["**/tools/public/links/links.test.tsx", "forks"],
      ["**/tools/public/portal/portal.test.tsx", "forks"],
      ["**/frame/search/search.test.tsx", "forks"],
      ["**/lines/rang/TintPage.test.tsx", "forks"],
    ],
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "e2e/**", "out/**", ".next/**"],
    // The page tests act as a user step by step; under the full parallel run
    // on a loaded machine the default 5 s is not always enough.
    testTimeout: 20000,
  },
});
