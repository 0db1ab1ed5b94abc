import { writeFileSync } from "node:fs";
import { join } from "node:path";

/**
 * With KELVARO_BUNDLE_STATS=1 the build writes .next/bundle-stats.json: for
 * every browser chunk, the modules it carries and their sizes (before gzip),
 * to see what a route's first load is made of.
 */
class BundleStats {
  constructor(dir) {
    this.dir = dir;
  }
  apply(compiler) {
    compiler.hooks.emit.tap("BundleStats", (compilation) => {
      const chunks = [];
      for (const chunk of compilation.chunks) {
        const modules = [];
        for (const module of compilation.chunkGraph.getChunkModulesIterable(chunk)) {
          const name = module.nameForCondition?.() ?? module.identifier();
          modules.push({ name: name.replace(process.cwd() + "/", ""), size: module.size() });
        }
        modules.sort((a, b) => b.size - a.size);
        chunks.push({ id: chunk.id, names: [...chunk.files], modules });
      }
      writeFileSync(join(this.dir, "bundle-stats.json"), JSON.stringify(chunks));
    });
  }
}

/** The chunk name of the root layout, which every page loads. */
const ROOT_LAYOUT_CHUNK = "app/layout";

/**
 * Our own modules the root layout carries (the session, the request client,
 * notices, the error reporter) go into one chunk of their own: every page
 * loads the root layout, so every other chunk can rely on it instead of
 * carrying its own copy of them.
 */
const rootModules = {
  name: "root-modules",
  chunks: "all",
  enforce: true,
  priority: 20,
  test(module, { chunkGraph }) {
    const resource = module.nameForCondition?.();
    if (!resource || resource.includes("node_modules") || !/\.(tsx?|jsx?|mjs)$/.test(resource)) return false;
    for (const chunk of chunkGraph.getModuleChunksIterable(module)) if (chunk.name === ROOT_LAYOUT_CHUNK) return true;
    return false;
  },
};

/** @type {import('next').NextConfig} */
const nextConfig = {
  output: "export",
  trailingSlash: true,
  images: { unoptimized: true },
  reactStrictMode: true,
  webpack(config, { isServer, dir }) {
    const split = config.optimization?.splitChunks;
    if (!isServer && split && split.cacheGroups) split.cacheGroups.rootModules = rootModules;
    if (!isServer && process.env.KELVARO_BUNDLE_STATS === "1") config.plugins.push(new BundleStats(join(dir, ".next")));
    return config;
  },
};
export default nextConfig;
