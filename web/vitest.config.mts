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
    setupFiles: ["./test/setup.ts"],
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "e2e/**", "out/**", ".next/**"],
    // The page tests act as a user step by step; under the full parallel run
    // on a loaded machine the default 5 s is not always enough.
    testTimeout: 20000,
  },
});
