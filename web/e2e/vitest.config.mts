// Browser tests of the built export: `npm run build` first, then
// `npx vitest run -c e2e/vitest.config.mts`.
import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { availableParallelism } from "node:os";

export default defineConfig({
  root: fileURLToPath(new URL("..", import.meta.url)),
  resolve: { alias: { "@": fileURLToPath(new URL("../", import.meta.url)) } },
  test: {
    environment: "node",
    include: ["e2e/**/*.test.ts"],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // Each file serves the export on its own port with its own browser and
    // profile, so files run side by side: up to three browsers, one for
    // every two cores.
    maxWorkers: Math.max(1, Math.min(3, Math.floor(availableParallelism() / 2))),
    minWorkers: 1,
  },
});
