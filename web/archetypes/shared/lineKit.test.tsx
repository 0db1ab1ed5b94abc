import { describe, expect, it } from "vitest";
import { PHOTO_MAX_BYTES, readPhotoFile } from "./lineKit";

const sized = (bytes: number) => new File([new Uint8Array(bytes)], "p.jpg", { type: "image/jpeg" });

describe("readPhotoFile", () => {
  it("takes a photo of exactly 3 MiB and refuses one byte more", async () => {
    await expect(readPhotoFile(sized(PHOTO_MAX_BYTES))).resolves.toMatchObject({ mime: "image/jpeg" });
    await expect(readPhotoFile(sized(PHOTO_MAX_BYTES + 1))).rejects.toThrow("حجم عکس باید کمتر از ۳ مگابایت باشد");
  });

  it("reports a file the browser cannot read", async () => {
    const spy = vi.spyOn(FileReader.prototype, "readAsDataURL").mockImplementation(function (this: FileReader) {
      this.onerror?.(new ProgressEvent("error") as ProgressEvent<FileReader>);
    });
    await expect(readPhotoFile(sized(10))).rejects.toThrow("خواندن عکس ناموفق بود");
    spy.mockRestore();
  });
});
