// @vitest-environment node
import { describe, expect, it } from "vitest";
import { HttpResponse } from "msw";
import { stubApi } from "@/test";
import { toggleInList } from "@/framework/value";
import { z } from "zod";
import { AnswerError, setAnswerReporter } from "@/frame/api";
import { linkPath, publicFetch, publicRead, PublicError, safeExternalUrl, plainFetch, plainRead } from "./index";

describe("publicFetch", () => {
  it.each([
    ["204 is an empty object", () => new HttpResponse(null, { status: 204 }), {}],
    ["a non-JSON success body is an empty object", () => new HttpResponse("<html>ok</html>", { status: 200 }), {}],
    ["JSON is returned as it is", () => HttpResponse.json({ a: 1 }), { a: 1 }],
  ])("%s", async (_name, reply, expected) => {
    stubApi("get", "/p", reply);
    await expect(publicFetch("/p")).resolves.toEqual(expected);
  });

  it.each([
    ["HTML 500 → خطا", () => new HttpResponse("<html>boom</html>", { status: 500 }), "خطا", 500, undefined],
    ["the reply's message and code", () => HttpResponse.json({ message: "کد نادرست است", code: "OTP" }, { status: 400 }), "کد نادرست است", 400, "OTP"],
  ])("a refusal: %s", async (_name, reply, message, status, code) => {
    stubApi("get", "/p", reply);
    const error = await publicFetch("/p").catch((e: unknown) => e);
    expect(error).toBeInstanceOf(PublicError);
    expect(error).toMatchObject({ message, status, code });
  });

  it("sends the content type even on GET, no tenant header, and a bearer only with a token", async () => {
    const calls = stubApi("get", "/p", {});
    await publicFetch("/p");
    await publicFetch("/p", { token: "tok" });
    expect(calls[0].headers.get("content-type")).toBe("application/json");
    expect(calls[0].headers.get("authorization")).toBeNull();
    expect(calls[0].headers.get("x-tenant-id")).toBeNull();
    expect(calls[1].headers.get("authorization")).toBe("Bearer tok");
  });

  it("writes big integers as decimal strings", async () => {
    const calls = stubApi("post", "/p", {});
    await publicFetch("/p", { method: "POST", body: { amount: 12345678901234567890n } });
    expect(calls[0].body).toEqual({ amount: "12345678901234567890" });
  });

  it("lets a network failure through untranslated; a plain request shows its fixed text", async () => {
    stubApi("get", "/p", () => HttpResponse.error());
    const error = await publicFetch("/p").catch((e: unknown) => e);
    expect(error).not.toBeInstanceOf(PublicError);
    expect(error).toBeInstanceOf(Error);
    await expect(plainFetch("/p", "نمایشگر یافت نشد")).rejects.toThrow("نمایشگر یافت نشد");
  });
});

describe("answers read through a schema", () => {
  const Link = z.object({ status: z.string() });

  it("encodes each link value as one segment and reports a mismatch without the link's values", async () => {
    const reports: AnswerError[] = [];
    setAnswerReporter((e) => reports.push(e));
    const calls = stubApi("get", "/pay/v1/:token/start", (call) => (call.url.searchParams.get("k") === "a&b" ? { status: 7 } : { status: "open" }));
    const link = linkPath`/pay/v1/${"secret/../x"}/start?k=${"a&b"}`;
    expect(link.where).toBe("/pay/v1/{}/start?k={}");
    const error = await publicRead(Link, link).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(AnswerError);
    expect((error as Error).message).toBe("پاسخ سرور قابل خواندن نیست");
    expect(calls[0].url.pathname).toBe("/api/v1/pay/v1/secret%2F..%2Fx/start");
    expect(reports.map((r) => r.where)).toEqual(["/pay/v1/{}/start?k={}"]);
    expect(JSON.stringify(reports)).not.toContain("secret");
    setAnswerReporter(null);
  });

  it("a plain read turns a mismatch into its fixed text; a matching answer passes", async () => {
    stubApi("get", "/d/:t", (call) => (call.url.pathname.endsWith("/bad") ? [] : { status: "open" }));
    await expect(plainRead(Link, linkPath`/d/${"bad"}`, "نمایشگر یافت نشد")).rejects.toThrow("نمایشگر یافت نشد");
    await expect(plainRead(Link, linkPath`/d/${"ok"}`, "نمایشگر یافت نشد")).resolves.toEqual({ status: "open" });
  });
});

describe("safeExternalUrl and toggleInList", () => {
  it.each([
    ["https://bank.example/pay?x=1", "https://bank.example/pay?x=1"],
    ["http://a.example/", "http://a.example/"],
    ["javascript:alert(1)", null],
    ["data:text/html,x", null],
    ["/relative", null],
    ["//evil.example", null],
    ["", null],
    [null, null],
  ])("%s → %s", (input, expected) => {
    expect(safeExternalUrl(input)).toBe(expected);
  });

  it("adds when absent and removes when present", () => {
    expect(toggleInList(["a", "b"], "c")).toEqual(["a", "b", "c"]);
    expect(toggleInList(["a", "b"], "a")).toEqual(["b"]);
  });
});
