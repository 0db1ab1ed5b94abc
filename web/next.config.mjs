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

/** @type {import('next').NextConfig} */
const nextConfig = {
  output: "export",
  trailingSlash: true,
  images: { unoptimized: true },
  reactStrictMode: true,
  webpack(config, { isServer, dir }) {
    if (!isServer && process.env.KELVARO_BUNDLE_STATS === "1") config.plugins.push(new BundleStats(join(dir, ".next")));
    return config;
  },
};
export default nextConfig;
