import { toPersianDigits } from "@/framework/value/digits";

/** Bytes converted per step: keeps each `String.fromCharCode` call within the engine's argument limit. */
export const BASE64_SLICE = 32_768;

/** Standard base64 (padded, no line breaks) of raw bytes, built slice by slice. */
export function bytesToBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let i = 0; i < bytes.length; i += BASE64_SLICE) {
    parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + BASE64_SLICE) as unknown as number[]));
  }
  return btoa(parts.join(""));
}

/** "۱۰۲۴ کیلوبایت" up to 1 MiB inclusive, "۱٫۰ مگابایت" above. */
export function backupSizeText(bytes: number): string {
  if (bytes > 1_048_576) return `${toPersianDigits((bytes / 1_048_576).toFixed(1))} مگابایت`;
  return `${toPersianDigits(String(Math.max(1, Math.round(bytes / 1024))))} کیلوبایت`;
}
