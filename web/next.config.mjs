import { writeFileSync } from "node:fs";
import { join } from "node:path";

/**
 * With KELVARO_BUNDLE_STATS=1 the build writes .next/bundle-stats.json: for
 * every browser chunk, the modules it carries, their sizes (before gzip) and
 * the modules that import them, to see what a route's first load is made of
 * and why.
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
        for (const outer of compilation.chunkGraph.getChunkModulesIterable(chunk)) {
          // The id the chunk's code names it by (the parts of a joined module share it).
          const id = compilation.chunkGraph.getModuleId(outer);
          // A module joined with the modules it imports is listed as its parts.
          for (const module of outer.modules ?? [outer]) {
            const name = module.nameForCondition?.() ?? module.identifier();
            // Which modules import it (so a module that should not be in a first load can be traced back).
            const by = new Set();
            for (const link of compilation.moduleGraph.getIncomingConnections(module)) {
              if (!link.originModule || !link.isActive(chunk.runtime)) continue;
              const from = link.originModule.nameForCondition?.() ?? link.originModule.identifier();
              by.add(from.replace(process.cwd() + "/", ""));
            }
            modules.push({ name: name.replace(process.cwd() + "/", ""), id, size: module.size(), by: [...by] });
          }
        }
        modules.sort((a, b) => b.size - a.size);
        chunks.push({ id: chunk.id, names: [...chunk.files], modules });
      }
      writeFileSync(join(this.dir, "bundle-stats.json"), JSON.stringify(chunks));
    });
  }
}

/** Our own source modules (not packages, not styles). */
function ownModule(module) {
  const resource = module.nameForCondition?.();
  return Boolean(resource) && !resource.includes("node_modules") && /\.(tsx?|jsx?|mjs)$/.test(resource);
}

/**
 * A chunk of our own modules that the layout chunk `layout` carries. Every
 * page under that layout loads the layout, so the other chunks of those
 * pages (their own, the error boundary, the chunks they share) rely on this
 * one instead of carrying their own copy of the same modules.
 */
function layoutModules(name, layout, priority, chunks, packagesToo = false) {
  return {
    name,
    chunks,
    enforce: true,
    priority,
    test(module, { chunkGraph }) {
      if (!(packagesToo ? module.nameForCondition?.() : ownModule(module))) return false;
      for (const chunk of chunkGraph.getModuleChunksIterable(module)) if (chunk.name === layout) return true;
      return false;
    },
  };
}

/**
 * The root layout's modules (the login session, the request client, notices,
 * the error reporter), shared by every page; then the logged-in frame's (the
 * menu, header, session context, dates), shared by the pages under
 * it. Pages outside the frame keep their own copies of what they use of it.
 */
const layoutGroups = {
  rootModules: layoutModules("root-modules", "app/layout", 20, "all"),
  frameModules: layoutModules("frame-modules", "app/(frame)/layout", 15, (chunk) => Boolean(chunk.name?.startsWith("app/(frame)/")), true),
};

/** @type {import('next').NextConfig} */
const nextConfig = {
  output: "export",
  trailingSlash: true,
  images: { unoptimized: true },
  reactStrictMode: true,
  webpack(config, { isServer, dir, dev }) {
    const split = config.optimization?.splitChunks;
    if (!isServer && split && split.cacheGroups) Object.assign(split.cacheGroups, layoutGroups);
    // Every page loads the runtime's table of the chunks fetched later (the
    // dialogs', mostly), one content hash each: 8 hex digits tell one build of
    // a chunk from another as well as 16 do, at half the table's weight.
    if (!isServer && typeof config.output?.chunkFilename === "string")
      config.output.chunkFilename = config.output.chunkFilename.replace("[contenthash]", "[contenthash:8]");
    // Modules and chunks are named by short numbers, the most used the
    // shortest, instead of five-digit hashes: every import in every chunk
    // names a module, about 3 kB gzip of every page's first load. The
    // hashes keep a module's name from one build to the next for a browser's
    // cache; the program ships every asset of a build together.
    if (!isServer && !dev) {
      config.optimization.moduleIds = "size";
      config.optimization.chunkIds = "size";
    }
    if (!isServer && process.env.KELVARO_BUNDLE_STATS === "1") config.plugins.push(new BundleStats(join(dir, ".next")));
    return config;
  },
};
export default nextConfig;
