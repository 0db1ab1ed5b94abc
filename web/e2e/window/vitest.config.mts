// The roads in the program's own window (window.ts): one file a road, run one
// at a time by CTest (`ctest -R road` in the build directory), which starts
// each with the automated program it built.
import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

export default defineConfig({
  root: fileURLToPath(new URL("../..", import.meta.url)),
  resolve: { alias: { "@": fileURLToPath(new URL("../../", import.meta.url)) } },
  test: {
    environment: "node",
    include: ["e2e/window/*.road.ts", "e2e/window/*.check.ts"],
    // Room for a road on a machine loaded several times over its cores; each
    // step of a road has its own, shorter, limit.
    testTimeout: 900_000,
    hookTimeout: 120_000,
    maxWorkers: 1,
    minWorkers: 1,
  },
});
