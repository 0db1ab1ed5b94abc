import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HttpResponse } from "msw";
import { seedSession, stubApi, stubError, TEST_TENANT_ID } from "@/test";
import { DOWNLOAD_FAILED, DOWNLOAD_STALL_MS, downloadAuthenticated } from "./index";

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

  it("sends no business header when no business is chosen", async () => {
    seedSession(undefined, null);
    const calls = stubApi("get", "/f", () => new HttpResponse("x", { status: 200 }));
    await downloadAuthenticated("/f", "f.xlsx");
    expect(Object.fromEntries(calls[0].headers)).toEqual({ authorization: "Bearer access-1" });
    expect(clicked).toEqual(["f.xlsx"]);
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

  it("renews an expired token once, asks again and saves the answer", async () => {
    seedSession();
    const refresh = stubApi("post", "/auth/refresh", { accessToken: "a2", refreshToken: "r2" });
    const calls = stubApi("get", "/f", (call) =>
      call.headers.get("authorization") === "Bearer a2" ? new HttpResponse("xlsx") : HttpResponse.json({ message: "نشست منقضی شده" }, { status: 401 }),
    );
    await downloadAuthenticated("/f", "f.xlsx");
    expect(refresh).toHaveLength(1);
    expect(calls.map((call) => call.headers.get("authorization"))).toEqual(["Bearer access-1", "Bearer a2"]);
    expect(clicked).toEqual(["f.xlsx"]);
  });

  it("fails with the service's message when the renewed token is refused too, and renews no more", async () => {
    seedSession();
    const refresh = stubApi("post", "/auth/refresh", { accessToken: "a2", refreshToken: "r2" });
    const calls = stubError("get", "/f", 401, { message: "نشست منقضی شده" });
    await expect(downloadAuthenticated("/f", "f.xlsx")).rejects.toThrow("نشست منقضی شده");
    expect(calls).toHaveLength(2);
    expect(refresh).toHaveLength(1);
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

  describe("the time limit", () => {
    beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
    afterEach(() => vi.useRealTimers());

    /** A body of `pieces` pieces, each `gap` milliseconds after the last; it stays open when `ends` is false. */
    const trickling = (pieces: number, gap: number, ends = true) => {
      let sent = 0;
      return new ReadableStream<Uint8Array>({
        async pull(controller) {
          if (sent === pieces) return ends ? controller.close() : new Promise<void>(() => {});
          await new Promise((resolve) => setTimeout(resolve, gap));
          sent += 1;
          controller.enqueue(bytes(10));
        },
      });
    };

    it.each<{ name: string; reply: () => Response | Promise<never>; saved: boolean }>([
      { name: "an answer that never comes", reply: () => new Promise<never>(() => {}), saved: false },
      { name: "a body that stops coming", reply: () => new HttpResponse(trickling(1, 0, false)), saved: false },
      { name: "a slow body that keeps coming", reply: () => new HttpResponse(trickling(4, DOWNLOAD_STALL_MS / 2)), saved: true },
    ])("$name: saved $saved", async ({ reply, saved }) => {
      seedSession();
      const calls = stubApi("get", "/f", reply);
      let outcome = "pending";
      const done = downloadAuthenticated("/f", "f.bin").then(
        () => (outcome = "saved"),
        (e: Error) => (outcome = e.message),
      );
      await vi.waitFor(() => expect(calls).toHaveLength(1));
      await vi.advanceTimersByTimeAsync(DOWNLOAD_STALL_MS / 2 + 100);
      expect(outcome).toBe("pending");
      await vi.advanceTimersByTimeAsync(DOWNLOAD_STALL_MS * 2);
      await done;
      expect(outcome).toBe(saved ? "saved" : DOWNLOAD_FAILED);
      expect(clicked).toEqual(saved ? ["f.bin"] : []);
    });
  });
});
