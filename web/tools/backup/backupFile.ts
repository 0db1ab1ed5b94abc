import { downloadAuthenticated, type ReceivedBody } from "@/shared/spreadsheet";

// A backup is saved only when its bytes are one: a gzip-compressed JSON
// document, whole. Anything else (a body cut short, a sign-in or error page,
// the service's error in JSON, nothing at all) fails the download and is
// not saved, so a user never keeps a file they believe restores their data.

const GZIP = "application/gzip";

/** The bytes as one stream, in order. */
function streamOf(chunks: Uint8Array<ArrayBuffer>[]): ReadableStream<Uint8Array<ArrayBuffer>> {
  return new ReadableStream({
    start(controller) {
      for (const chunk of chunks) controller.enqueue(chunk);
      controller.close();
    },
  });
}

const startsAsGzip = (chunks: Uint8Array[]): boolean => {
  const [a, b] = chunks.flatMap((chunk) => [...chunk.subarray(0, 2)]);
  return a === 0x1f && b === 0x8b;
};

const isSpace = (byte: number) => byte === 0x20 || byte === 0x09 || byte === 0x0a || byte === 0x0d;

/**
 * Whether the stream reads to its end without an error and holds one JSON
 * object or array: its first byte past white space opens it, its last closes
 * it. The document is not parsed: a backup can be far larger than a parse
 * could hold, and its inside is the service's.
 */
async function isJsonDocument(stream: ReadableStream<Uint8Array>): Promise<boolean> {
  let first: number | null = null;
  let last: number | null = null;
  const reader = stream.getReader();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      for (let i = 0; first === null && i < value.length; i++) {
        if (!isSpace(value[i])) first = value[i];
      }
      for (let i = value.length - 1; i >= 0; i--) {
        if (isSpace(value[i])) continue;
        last = value[i];
        break;
      }
    }
  } catch {
    // A gzip cut short, damaged, or not gzip at all.
    return false;
  }
  return (first === 0x7b && last === 0x7d) || (first === 0x5b && last === 0x5d);
}

async function gzipped(chunks: Uint8Array<ArrayBuffer>[]): Promise<Blob> {
  const parts: Uint8Array<ArrayBuffer>[] = [];
  const reader = streamOf(chunks).pipeThrough(new CompressionStream("gzip")).getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value as Uint8Array<ArrayBuffer>);
  }
  return new Blob(parts, { type: GZIP });
}

/**
 * What is saved of a backup download, or null when the body is not a backup.
 *
 * - gzip bytes: saved as they came, when they are exactly the length the
 *   answer declared and decode, to their end, to a JSON document;
 * - a plain JSON document is a backup only when the service compressed it
 *   for the way and the browser undid that (the answer says Content-Encoding,
 *   or the body is longer than the length declared for the encoded bytes):
 *   it is compressed again, so the file is what its name says;
 * - anything else (empty, an HTML page, a JSON error, bytes cut short) is not.
 */
export async function backupToSave(body: ReceivedBody): Promise<Blob | null> {
  if (body.size === 0) return null;
  if (startsAsGzip(body.chunks)) {
    if (body.encoding === null && body.length !== null && body.size !== body.length) return null;
    const decoded = streamOf(body.chunks).pipeThrough(new DecompressionStream("gzip"));
    return (await isJsonDocument(decoded)) ? new Blob(body.chunks, { type: GZIP }) : null;
  }
  const decodedOnTheWay = body.encoding !== null || (body.length !== null && body.size > body.length);
  if (!decodedOnTheWay || !(await isJsonDocument(streamOf(body.chunks)))) return null;
  return gzipped(body.chunks);
}

/** GET /backup/export: the business's full backup, saved as "kelvaro-backup-<day>.json.gz". */
export const downloadFullBackup = (day: string) =>
  downloadAuthenticated("/backup/export", `kelvaro-backup-${day}.json.gz`, {
    failureText: "دریافت پشتیبان ناموفق بود",
    accept: backupToSave,
  });

/** GET /backup/snapshots/{id}/download: a cloud copy, saved under the day it was taken. */
export const downloadCloudCopy = (copy: { id: string; createdAt: string }) =>
  downloadAuthenticated(`/backup/snapshots/${encodeURIComponent(copy.id)}/download`, `kelvaro-backup-${copy.createdAt.slice(0, 10)}.json.gz`, {
    failureText: "دریافت نسخه ناموفق بود",
    accept: backupToSave,
  });
