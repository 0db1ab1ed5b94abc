import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { stubApi, testAuth } from "@/test/service";
import { apiRequest } from "./client";
import { AUTH_KEY, authStore, readAuthSession, SESSION_LIMITS, TENANT_KEY } from "./auth";
import { authSessionSchema } from "./sessionSchemas";
import { tenantContextSchema } from "@/frame/session";
import { tenantSummarySchema } from "@/frame/login/queries";
import { testTenantContext } from "@/test/service";
import { DRAFT_PREFIX, DRAFTS_DROPPED_EVENT, KEPT_PREFIX } from "./storage";

/** The storage's quota in this browser stand-in, in characters of keys and values. */
const QUOTA = 5_000_000;

const used = () => Object.keys(localStorage).reduce((n, k) => n + k.length + (localStorage.getItem(k)?.length ?? 0), 0);

/** Fills the storage under `key` until only `room` characters are left. */
function fill(key: string, room: number) {
  localStorage.setItem(key, "x".repeat(Math.max(0, QUOTA - used() - key.length - room)));
}

const longSession = (chars: number) => ({ ...testAuth, accessToken: "a".repeat(chars) });

describe("the session comes first in the storage", () => {
  it("makes room by dropping kept answers and drafts, never other entries, and tells the open editors after", async () => {
    localStorage.setItem("kelvaro.theme", "dark");
    localStorage.setItem(KEPT_PREFIX + "tenant", "k".repeat(1_000));
    fill(DRAFT_PREFIX + "user-1/tenant-1/invoice%3Anew%3Asale#tab", 500);
    const told: (string | null)[] = [];
    const listen = () => told.push(localStorage.getItem(AUTH_KEY));
    window.addEventListener(DRAFTS_DROPPED_EVENT, listen);

    authStore.set(longSession(5_000));
    window.removeEventListener(DRAFTS_DROPPED_EVENT, listen);

    expect(authStore.get()?.accessToken).toHaveLength(5_000);
    expect(Object.keys(localStorage).sort()).toEqual([AUTH_KEY, "kelvaro.theme"]);
    // The editors were told once the session was stored: their drafts come after it.
    expect(told).toHaveLength(1);
    expect(told[0]).toContain("a".repeat(5_000));
  });

  it("a session that does not fit even then is used by this page, and the stored one is left as it was", () => {
    authStore.set(testAuth);
    authStore.setTenant("t-1");
    fill("kelvaro.theme", 100);
    const renewed = longSession(1_000);
    authStore.set(renewed);
    expect(authStore.get()).toEqual(renewed);
    expect(JSON.parse(localStorage.getItem(AUTH_KEY)!)).toEqual(testAuth);
    authStore.set(null);
    expect(authStore.get()).toBeNull();
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(authStore.tenant()).toBe("t-1");
  });

  it("a renewed token that cannot be stored is the one the request is sent again with", async () => {
    authStore.set(testAuth);
    authStore.setTenant("t-1");
    const renewedToken = "access-2-" + "z".repeat(2_000);
    stubApi("post", "/auth/refresh", { accessToken: renewedToken, refreshToken: "refresh-2", user: testAuth.user });
    const calls = stubApi("get", "/a", (call) =>
      call.headers.get("authorization") === `Bearer ${renewedToken}` ? { ok: true } : HttpResponse.json({}, { status: 401 }),
    );
    fill("kelvaro.theme", 100);
    await expect(apiRequest("/a")).resolves.toEqual({ ok: true });
    expect(calls.map((c) => c.headers.get("authorization"))).toEqual(["Bearer access-1", `Bearer ${renewedToken}`]);
    expect(authStore.get()?.refreshToken).toBe("refresh-2");
  });
});

describe("a session of absurd size is a malformed answer", () => {
  const huge = "ب".repeat(5_000_000);
  it.each<[string, unknown]>([
    ["a user's name", { ...testAuth, user: { ...testAuth.user, fullName: huge } }],
    ["a user's id", { ...testAuth, user: { ...testAuth.user, id: "u".repeat(SESSION_LIMITS.id + 1) } }],
    ["a mobile", { ...testAuth, user: { ...testAuth.user, mobile: "0".repeat(SESSION_LIMITS.mobile + 1) } }],
    ["a token", { ...testAuth, accessToken: "t".repeat(SESSION_LIMITS.token + 1) }],
  ])("%s beyond its bound is refused by the login answer's schema and by the stored session's reader", (_what, answer) => {
    expect(authSessionSchema.safeParse(answer).success).toBe(false);
    expect(readAuthSession(answer)).toBeNull();
  });

  it.each<[string, { safeParse: (v: unknown) => { success: boolean } }, unknown, unknown]>([
    ["the business context's name", tenantContextSchema, testTenantContext(), { ...testTenantContext(), tenant: { ...testTenantContext().tenant, name: huge } }],
    ["a listed business's name", tenantSummarySchema, { id: "t-1", name: "آژانس", role: "مدیر", productId: "p" }, { id: "t-1", name: huge, role: "مدیر", productId: "p" }],
    ["a listed business's id", tenantSummarySchema, { id: "t-1", name: "آژانس", role: "مدیر", productId: "p" }, { id: huge, name: "آژانس", role: "مدیر", productId: "p" }],
  ])("%s of megabytes is refused, as it stands it is read", (_what, schema, fine, absurd) => {
    expect(schema.safeParse(fine).success).toBe(true);
    expect(schema.safeParse(absurd).success).toBe(false);
  });

  it("names within the bound are read", () => {
    const answer = { ...testAuth, user: { ...testAuth.user, fullName: "ن".repeat(SESSION_LIMITS.name) } };
    expect(authSessionSchema.safeParse(answer).success).toBe(true);
    expect(readAuthSession(answer)).toEqual(answer);
  });
});

describe("a tab whose session changed in another tab", () => {
  it.each<[string, () => void]>([
    ["another user logged in", () => localStorage.setItem(AUTH_KEY, JSON.stringify({ ...testAuth, accessToken: "other", user: { ...testAuth.user, id: "user-2" } }))],
    ["another business picked", () => localStorage.setItem(TENANT_KEY, JSON.stringify("t-2"))],
    ["logged out", () => localStorage.removeItem(AUTH_KEY)],
  ])("%s: sends nothing until it has followed, then sends under the new one", async (_what, elsewhere) => {
    authStore.set(testAuth);
    authStore.setTenant("t-1");
    authStore.show();
    const calls = stubApi("get", "/a", {});
    elsewhere();
    await expect(apiRequest("/a")).rejects.toMatchObject({ status: 409, code: "SESSION_CHANGED" });
    expect(calls).toHaveLength(0);

    const now = authStore.show();
    await apiRequest("/a");
    expect(calls).toHaveLength(1);
    expect(calls[0].headers.get("authorization")).toBe(now.auth ? `Bearer ${now.auth.accessToken}` : null);
    expect(calls[0].headers.get("x-tenant-id")).toBe(now.tenantId);
    authStore.unshow();
  });

  it("a token renewed in another tab for the same user and business is used at once", async () => {
    authStore.set(testAuth);
    authStore.setTenant("t-1");
    authStore.show();
    const calls = stubApi("get", "/a", {});
    localStorage.setItem(AUTH_KEY, JSON.stringify({ ...testAuth, accessToken: "access-9" }));
    await apiRequest("/a");
    expect(calls[0].headers.get("authorization")).toBe("Bearer access-9");
    authStore.unshow();
  });
});
