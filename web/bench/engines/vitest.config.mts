// Benchmarks of the built export in Chromium: `npm run build` first, then
// `npx vitest run -c bench/engines/vitest.config.mts`. They print their
// figures; they assert only that the page did what it should.
import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

export default defineConfig({
  root: fileURLToPath(new URL("../..", import.meta.url)),
  resolve: { alias: { "@": fileURLToPath(new URL("../../", import.meta.url)) } },
  test: {
    environment: "node",
    include: ["bench/engines/**/*.run.ts"],
    testTimeout: 900_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
