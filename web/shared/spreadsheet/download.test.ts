import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HttpResponse } from "msw";
import { seedSession, stubApi, stubError, TEST_TENANT_ID } from "@/test";
import { downloadAuthenticated } from "./index";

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
});
