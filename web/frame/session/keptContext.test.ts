import { afterEach, describe, expect, it } from "vitest";
import { QueryClient } from "@tanstack/react-query";
import { ApiError, authStore, queryDefaults } from "@/frame/api";
import { KEPT_CONTEXT_KEY, dropKeptContext, keepContext, keptList } from "./keptContext";
import { tenantContextRetry } from "./queries";
import { testAuth, testTenantContext } from "@/test";

const offline = () => Promise.reject(new ApiError(0, "NETWORK", "ارتباط با سرور برقرار نشد", null));
const refused = () => Promise.reject(new ApiError(403, "FORBIDDEN", "دسترسی ندارید", null));

function as(userId: string, tenantId: string) {
  authStore.set({ ...testAuth, user: { ...testAuth.user, id: userId } });
  authStore.setTenant(tenantId);
}

afterEach(() => localStorage.clear());

describe("lists kept for a start while the service is down", () => {
  it.each<[string, () => void, () => Promise<never>, string[] | "throws"]>([
    ["the same user and business, service unreachable", () => as("u1", "t1"), offline, ["box-1"]],
    ["another business, service unreachable", () => as("u1", "t2"), offline, "throws"],
    ["another user, service unreachable", () => as("u2", "t1"), offline, "throws"],
    ["the same user and business, a refusal", () => as("u1", "t1"), refused, "throws"],
  ])("%s", async (_, who, failure, expected) => {
    as("u1", "t1");
    expect(await keptList("cashboxes", async () => ["box-1"])).toEqual(["box-1"]);
    who();
    const read = keptList<string>("cashboxes", failure);
    if (expected === "throws") await expect(read).rejects.toBeInstanceOf(ApiError);
    else expect(await read).toEqual(expected);
  });

  it("dropping the kept context drops the kept lists with it, and nothing else", async () => {
    as("u1", "t1");
    keepContext("u1", "t1", testTenantContext());
    await keptList("banks", async () => [{ id: "b1" }]);
    dropKeptContext();
    expect(localStorage.getItem(KEPT_CONTEXT_KEY)).toBeNull();
    await expect(keptList("banks", offline)).rejects.toBeInstanceOf(ApiError);
    expect(authStore.tenant()).toBe("t1");
  });
});

describe("tries of the business context", () => {
  const unreachable = new ApiError(0, "NETWORK", "ارتباط با سرور برقرار نشد", null);
  const failing = new ApiError(503, "UNAVAILABLE", "خطا", null);
  it.each<[string, string, ApiError, boolean]>([
    ["a kept context, the service out of reach: none, the kept context opens at once", "t1", unreachable, false],
    ["a kept context of another business, out of reach: as any read", "t2", unreachable, true],
    ["a kept context, the service failing: as any read", "t1", failing, true],
  ])("%s", (_case, tenantId, error, again) => {
    as("u1", "t1");
    keepContext("u1", tenantId, testTenantContext());
    const retry = tenantContextRetry(new QueryClient({ defaultOptions: queryDefaults }));
    expect(retry(0, error)).toBe(again);
    // The client's own limit still holds.
    expect(retry(2, error)).toBe(false);
  });

  it("follows a client that does not try again", () => {
    as("u1", "t1");
    const retry = tenantContextRetry(new QueryClient({ defaultOptions: { queries: { retry: false } } }));
    expect(retry(0, unreachable)).toBe(false);
  });
});
