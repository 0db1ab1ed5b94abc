// A restore uploads the whole backup file as base64 in one JSON body. 20 MiB
// of bytes encoded slice by slice, against Node's native encoder as the floor.
import { bench, describe } from "vitest";
import { bytesToBase64 } from "@/tools/backup";

const bytes = new Uint8Array(20 * 1024 * 1024).map((_, i) => (i * 2654435761) >>> 24);
const expected = Buffer.from(bytes).toString("base64").length;

describe("base64 of a 20 MiB restore file", () => {
  bench("bytesToBase64 (32,768-byte slices)", () => {
    if (bytesToBase64(bytes).length !== expected) throw new Error("length");
  }, { iterations: 5 });
  bench("Buffer.toString('base64') (floor)", () => {
    Buffer.from(bytes.buffer).toString("base64");
  }, { iterations: 5 });
});
