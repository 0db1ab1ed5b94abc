// Page tests run in a VM context per file (the "vmForks" pool), which holds
// the DOM environment's globals but not all of Node's: the network stub
// needs the web streams, so they are lent from Node before it loads.
import * as web from "node:stream/web";

const globals = globalThis as Record<string, unknown>;
for (const name of ["ReadableStream", "WritableStream", "TransformStream", "TextEncoderStream", "TextDecoderStream", "CompressionStream", "DecompressionStream"]) {
  if (globals[name] === undefined) globals[name] = (web as Record<string, unknown>)[name];
}
