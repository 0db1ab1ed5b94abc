import { afterEach, describe, expect, it } from "vitest";
import { waitFor } from "@testing-library/react";
import { AnswerError, ApiError } from "@/frame/api";
import { reportAnswerError } from "@/frame/api/answerError";
import { TEST_TENANT_ID, seedSession, stubApi } from "@/test";
import { installErrorReporter, reportError, uninstallErrorReporter } from "./errorReporter";

function raise(message: string, error: unknown = new Error(message)) {
  window.dispatchEvent(new ErrorEvent("error", { message, error }));
}

function reject(reason: unknown) {
  const event = new Event("unhandledrejection") as Event & { reason: unknown };
  event.reason = reason;
  window.dispatchEvent(event);
}

/** Lets every report that is going to be sent reach the stub. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 50));

afterEach(() => uninstallErrorReporter());

describe("error reporter", () => {
  it("sends an uncaught error with the page, business and version, without the session", async () => {
    seedSession();
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");

    raise("boom");

    await waitFor(() => expect(calls).toHaveLength(1));
    const [call] = calls;
    expect(call.body).toMatchObject({
      source: "web",
      productId: "safar",
      tenantId: TEST_TENANT_ID,
      message: "boom",
      path: "/",
      version: "0.1.0",
    });
    expect((call.body as { stack: string }).stack).toContain("boom");
    expect(call.headers.get("content-type")).toBe("application/json");
    expect(call.headers.get("authorization")).toBeNull();
    expect(call.headers.get("x-tenant-id")).toBeNull();
  });

  it("leaves out the business and the stack when there are none", async () => {
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    reject("plain text");
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].body).toEqual({ source: "web", productId: "safar", message: "plain text", path: "/", version: "0.1.0" });
  });

  it("sends at most ten reports per page load, counting failed ones", async () => {
    const calls = stubApi("post", "/public/errors", undefined, { status: 500 });
    installErrorReporter("safar", "0.1.0");
    for (let i = 1; i <= 11; i++) raise(`error ${i}`);
    reportError(new Error("caught"));
    await settle();
    expect(calls.map((c) => (c.body as { message: string }).message)).toEqual(
      Array.from({ length: 10 }, (_, i) => `error ${i + 1}`),
    );
  });

  it("counts malformed answers apart: they never use up the ten reports of script errors", async () => {
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    for (let i = 1; i <= 12; i++) reportAnswerError(new AnswerError(`/list-${i}`, ["items: Required"]));
    raise("boom");
    await settle();
    const messages = calls.map((c) => (c.body as { message: string }).message);
    expect(messages.filter((m) => m.includes("/list-"))).toHaveLength(10);
    expect(messages).toContain("boom");
  });

  it("cuts the message to 2000 characters", async () => {
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    raise("x".repeat(5000));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect((calls[0].body as { message: string }).message).toBe("x".repeat(2000));
  });

  it.each([
    ["an ApiError", new ApiError(500, "SERVER", "خطای 500", null)],
    ["an unreachable service", new ApiError(0, "NETWORK", "ارتباط با سرور برقرار نشد.", null)],
    ["an object with a status", { status: 404 }],
  ])("does not report a rejection with %s", async (_label, reason) => {
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    reject(reason);
    await settle();
    expect(calls).toHaveLength(0);
  });

  it("reports a rejected Error with its message and stack", async () => {
    const calls = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    reject(new TypeError("x is undefined"));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].body).toMatchObject({ message: "x is undefined", stack: expect.stringContaining("TypeError") });
  });

  it("does nothing before it is installed and installs only once", async () => {
    const calls = stubApi("post", "/public/errors");
    reportError(new Error("too early"));
    installErrorReporter("safar", "0.1.0");
    installErrorReporter("other", "9.9.9");
    raise("once");
    await settle();
    expect(calls.map((c) => c.body)).toEqual([expect.objectContaining({ message: "once", productId: "safar" })]);
  });
});
