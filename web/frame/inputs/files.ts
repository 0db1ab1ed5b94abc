export interface ReadFileOptions {
  /** Files above this size are refused without being read (no limit when absent). */
  maxBytes?: number;
  /** The refusal of a file that is too big. */
  tooBig?: string;
  /** The failure of a file the browser could not read. */
  failed?: string;
}

export interface FileContent {
  /** The file's type as the browser gives it ("" when it gives none). */
  mime: string;
  /** The content in base64, without the "data:…," prefix. */
  base64: string;
}

/** Reads a chosen file as base64 for a JSON body; rejects with the option's message. */
export function readFileBase64(file: Blob, options: ReadFileOptions = {}): Promise<FileContent> {
  const { maxBytes, tooBig = "فایل بزرگ‌تر از حد مجاز است", failed = "فایل خوانده نشد" } = options;
  if (maxBytes !== undefined && file.size > maxBytes) return Promise.reject(new Error(tooBig));
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = typeof reader.result === "string" ? reader.result : "";
      const comma = url.indexOf(",");
      if (comma < 0) reject(new Error(failed));
      else resolve({ mime: file.type, base64: url.slice(comma + 1) });
    };
    reader.onerror = () => reject(new Error(failed));
    reader.onabort = () => reject(new Error(failed));
    try {
      reader.readAsDataURL(file);
    } catch {
      reject(new Error(failed));
    }
  });
}
