import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HttpResponse } from "msw";
import { seedSession, stubApi, stubError, TEST_TENANT_ID } from "@/test";
import { DOWNLOAD_FAILED, downloadAuthenticated } from "./index";

let clicked: string[];
beforeEach(() => {
  clicked = [];
  URL.createObjectURL = vi.fn(() => "blob:file-1");
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    clicked.push(this.download);
  });
});
afterEach(() => vi.restoreAllMocks());

describe("downloadAuthenticated", () => {
  it("sends the token and business and saves the answer under the given name", async () => {
    seedSession();
    const calls = stubApi("get", "/reports/run/sales/xlsx", () => new HttpResponse("xlsx", { status: 200 }));
    await downloadAuthenticated("/reports/run/sales/xlsx?from=2026-01-01", "sales.xlsx");
    expect(calls[0].headers.get("authorization")).toBe("Bearer access-1");
    expect(calls[0].headers.get("x-tenant-id")).toBe(TEST_TENANT_ID);
    expect(calls[0].url.searchParams.get("from")).toBe("2026-01-01");
    expect(clicked).toEqual(["sales.xlsx"]);
  });

  it("sends an empty business id when none is stored", async () => {
    seedSession(undefined, null);
    const calls = stubApi("get", "/f", () => new HttpResponse("x", { status: 200 }));
    await downloadAuthenticated("/f", "f.xlsx");
    expect(calls[0].headers.get("x-tenant-id")).toBe("");
  });

  it.each([
    ["a refusal with a message", 403, { message: "دسترسی ندارید" }, "دسترسی ندارید"],
    ["a refusal without JSON", 500, undefined, "دانلود ناموفق بود"],
    ["a JSON refusal without a message", 400, { code: "x" }, "دانلود ناموفق بود"],
  ])("%s fails and saves nothing", async (_case, status, body, message) => {
    seedSession();
    stubError("get", "/f", status, body);
    await expect(downloadAuthenticated("/f", "f.xlsx")).rejects.toThrow(message);
    expect(clicked).toEqual([]);
  });

  it("does not renew the session on 401", async () => {
    seedSession();
    const refresh = stubApi("post", "/auth/refresh", { accessToken: "a2", refreshToken: "r2" });
    const calls = stubError("get", "/f", 401, { message: "نشست منقضی شده" });
    await expect(downloadAuthenticated("/f", "f.xlsx")).rejects.toThrow("نشست منقضی شده");
    expect(calls).toHaveLength(1);
    expect(refresh).toHaveLength(0);
    expect(clicked).toEqual([]);
  });

  const bytes = (n: number) => new Uint8Array(n).fill(7);
  /** A body that sends some bytes and then breaks, as a connection reset midway does. */
  const breaking = () =>
    new ReadableStream<Uint8Array>({
      start(controller) {
        controller.enqueue(bytes(1000));
        controller.error(new TypeError("network error"));
      },
    });

  describe.each([
    ["the caller's failure text", { failureText: "دریافت پشتیبان ناموفق بود" }, "دریافت پشتیبان ناموفق بود"],
    ["the general failure text", {}, DOWNLOAD_FAILED],
  ])("a broken download fails with %s and saves nothing", (_name, options, message) => {
    it.each<[string, () => Response]>([
      ["the service cannot be reached", () => HttpResponse.error()],
      ["the body is shorter than its length", () => new HttpResponse(bytes(1000), { headers: { "content-length": "2000" } })],
      ["the body breaks midway", () => new HttpResponse(breaking(), { headers: { "content-type": "application/gzip" } })],
    ])("%s", async (_case, reply) => {
      seedSession();
      stubApi("get", "/backup/export", reply);
      await expect(downloadAuthenticated("/backup/export", "b.json.gz", options)).rejects.toThrow(new Error(message));
      expect(clicked).toEqual([]);
    });
  });

  it("saves a body as long as its length", async () => {
    seedSession();
    stubApi("get", "/f", () => new HttpResponse(bytes(2000), { headers: { "content-length": "2000" } }));
    await downloadAuthenticated("/f", "f.xlsx");
    expect(clicked).toEqual(["f.xlsx"]);
  });
});
