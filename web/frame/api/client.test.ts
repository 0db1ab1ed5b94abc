import { delay, http, HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { API, server } from "@/test/server";
import { stubApi, stubError, stubNetworkError, testAuth, type StubCall } from "@/test/service";
import { API_BASE, apiBlob, apiRequest, onSessionEnded, type RequestOptions } from "./client";
import { ApiError, NETWORK_MESSAGE, SERVER_ERROR, errorDetail, errorText } from "./errors";
import { AUTH_KEY, TENANT_KEY, authStore } from "./auth";

const fail = (promise: Promise<unknown>) => promise.then(() => expect.fail("resolved"), (e: unknown) => e as ApiError);

function login(tenant: string | null = "t-1") {
  authStore.set(testAuth);
  authStore.setTenant(tenant);
}

describe("apiRequest: the request sent", () => {
  it("uses the test service address", () => {
    expect(API_BASE).toBe(API);
  });

  it("leaves out empty and null query entries and form-encodes the rest", async () => {
    const calls = stubApi("get", "/persons", { items: [], total: 0 });
    await apiRequest("/persons", {
      query: { search: "", take: 20, role: null, skip: undefined, active: false, q: "علی رضا", big: 12n },
    });
    expect(calls[0].url.search).toBe(
      "?take=20&active=false&q=%D8%B9%D9%84%DB%8C+%D8%B1%D8%B6%D8%A7&big=12",
    );
  });

  it("sends only take=20 for an empty search and a null role", async () => {
    const calls = stubApi("get", "/persons", { items: [], total: 0 });
    await apiRequest("/persons", { query: { search: "", take: 20, role: null } });
    expect([...calls[0].url.searchParams]).toEqual([["take", "20"]]);
  });

  const headerCases: { name: string; stored: string | null; options: RequestOptions; expected: Record<string, string> }[] = [
    {
      name: "no session, no business: accept only",
      stored: null,
      options: {},
      expected: { accept: "application/json" },
    },
    {
      name: "session and business",
      stored: "t-1",
      options: {},
      expected: { accept: "application/json", authorization: "Bearer access-1", "x-tenant-id": "t-1" },
    },
    {
      name: "the caller's accept replaces the default",
      stored: "t-1",
      options: { headers: { Accept: "text/csv" } },
      expected: { accept: "text/csv", authorization: "Bearer access-1", "x-tenant-id": "t-1" },
    },
    {
      name: "the session's token and business replace the caller's",
      stored: "t-1",
      options: { headers: { authorization: "Bearer other", "x-tenant-id": "t-9" } },
      expected: { accept: "application/json", authorization: "Bearer access-1", "x-tenant-id": "t-1" },
    },
    {
      name: "noTenant leaves a caller's tenant header as it is",
      stored: "t-1",
      options: { noTenant: true, headers: { "x-tenant-id": "t-9" } },
      expected: { accept: "application/json", authorization: "Bearer access-1", "x-tenant-id": "t-9" },
    },
    {
      name: "noTenant without a caller's tenant header sends none",
      stored: "t-1",
      options: { noTenant: true },
      expected: { accept: "application/json", authorization: "Bearer access-1" },
    },
    {
      name: "a null body is a body",
      stored: "t-1",
      options: { method: "POST", body: null },
      expected: {
        accept: "application/json",
        "content-type": "application/json",
        authorization: "Bearer access-1",
        "x-tenant-id": "t-1",
      },
    },
  ];
  it.each(headerCases)("headers: $name", async ({ stored, options, expected }) => {
    if (stored) login(stored);
    const calls = [] as StubCall[];
    stubApi("get", "/ping", (call) => void calls.push(call));
    stubApi("post", "/ping", (call) => void calls.push(call));
    await apiRequest("/ping", options);
    expect(Object.fromEntries(calls[0].headers)).toEqual(expected);
  });

  it("sends no business header for a stored empty business id", async () => {
    authStore.set(testAuth);
    localStorage.setItem(TENANT_KEY, '""');
    const calls = stubApi("get", "/ping", {});
    await apiRequest("/ping");
    expect(calls[0].headers.has("x-tenant-id")).toBe(false);
  });

  it("reads a stored session that is not JSON as no session", async () => {
    localStorage.setItem(AUTH_KEY, "{not json");
    const calls = stubApi("get", "/ping", {});
    await apiRequest("/ping");
    expect(calls[0].headers.has("authorization")).toBe(false);
  });

  it("writes big integers as decimal strings, drops undefined members", async () => {
    login();
    const calls = stubApi("post", "/invoices", (call) => ({ echo: call.body }));
    let raw = "";
    server.events.on("request:start", async ({ request }) => void (raw = await request.clone().text()));
    await apiRequest("/invoices", {
      method: "POST",
      body: { amount: 12n, lines: [{ price: 1500000n, qty: "2.5" }], note: undefined, rate: 1250 },
    });
    expect(raw).toBe('{"amount":"12","lines":[{"price":"1500000","qty":"2.5"}],"rate":1250}');
    expect(calls[0].body).toEqual({ amount: "12", lines: [{ price: "1500000", qty: "2.5" }], rate: 1250 });
  });
});

describe("apiRequest: answers", () => {
  it("returns the parsed answer, nothing for 204 (even a GET) or an empty 200", async () => {
    stubApi("get", "/a", { items: [1], total: 1 });
    stubApi("get", "/b");
    server.use(http.get(API + "/c", () => new HttpResponse("", { status: 200 })));
    await expect(apiRequest("/a")).resolves.toEqual({ items: [1], total: 1 });
    await expect(apiRequest("/b")).resolves.toBeUndefined();
    await expect(apiRequest("/c")).resolves.toBeUndefined();
  });

  it.each([
    {
      name: "message and code",
      reply: { status: 409, body: { code: "CREDIT_LIMIT", message: "سقف اعتبار", personId: "p1" } },
      expected: { status: 409, code: "CREDIT_LIMIT", message: "سقف اعتبار" },
    },
    {
      name: "an array message is joined",
      reply: { status: 400, body: { message: ["نام الزامی است", "موبایل نامعتبر است"] } },
      expected: { status: 400, code: undefined, message: "نام الزامی است، موبایل نامعتبر است" },
    },
    {
      name: "a body without message",
      reply: { status: 422, body: { code: "X" } },
      expected: { status: 422, code: "X", message: "خطای 422" },
    },
    {
      name: "a 500 with an empty body",
      reply: { status: 500, body: undefined },
      expected: { status: 500, code: undefined, message: "خطای 500", body: null },
    },
  ])("refusal: $name", async ({ reply, expected }) => {
    stubError("get", "/x", reply.status, reply.body);
    const error = await fail(apiRequest("/x"));
    expect(error).toBeInstanceOf(ApiError);
    expect(error.name).toBe("ApiError");
    expect(error).toMatchObject({ ...expected, body: reply.body ?? null });
  });

  it("reports an unreachable service as status 0, code NETWORK", async () => {
    stubNetworkError("get", "/x");
    const error = await fail(apiRequest("/x"));
    expect(error).toMatchObject({
      status: 0,
      code: "NETWORK",
      message: "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.",
      body: null,
    });
  });

  it("fails with a parse error (not an ApiError) when an answer is not JSON", async () => {
    server.use(http.get(API + "/x", () => new HttpResponse("<html>ok</html>", { status: 200 })));
    const error = await fail(apiRequest("/x"));
    expect(error).toBeInstanceOf(SyntaxError);
    expect(errorText(error)).toBe("پاسخ سرور قابل خواندن نیست");
  });

  it("reads a failure whose body is not JSON (a gateway's page) as the status without words", async () => {
    server.use(http.get(API + "/x", () => new HttpResponse("<html>bad gateway</html>", { status: 502 })));
    const error = await fail(apiRequest("/x"));
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ status: 502, code: undefined, message: "خطای 502", body: null });
  });

  it("reports an unreachable service as status 0 for a binary answer too", async () => {
    stubNetworkError("get", "/file");
    expect(await fail(apiBlob("/file"))).toMatchObject({ status: 0, code: "NETWORK", message: NETWORK_MESSAGE });
  });
});

describe("apiRequest: session renewal", () => {
  /** Protected endpoint that accepts only the given token. */
  function protectedEndpoint(path: string, token: string) {
    return stubApi("get", path, (call) =>
      call.headers.get("authorization") === `Bearer ${token}`
        ? { path }
        : HttpResponse.json({ message: "توکن منقضی شده" }, { status: 401 }),
    );
  }
  const renewed = { accessToken: "access-2", refreshToken: "refresh-2", user: testAuth.user };

  it("three simultaneous 401s make one renewal; each request is sent once more", async () => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", async () => {
      await delay(30);
      return { ...renewed, extra: "dropped" };
    });
    const a = protectedEndpoint("/a", "access-2");
    const b = protectedEndpoint("/b", "access-2");
    const c = protectedEndpoint("/c", "access-2");

    const results = await Promise.all([apiRequest("/a"), apiRequest("/b"), apiRequest("/c")]);

    expect(results).toEqual([{ path: "/a" }, { path: "/b" }, { path: "/c" }]);
    expect(refreshes).toHaveLength(1);
    expect(Object.fromEntries(refreshes[0].headers)).toEqual({ "content-type": "application/json" });
    expect(refreshes[0].body).toEqual({ refreshToken: "refresh-1" });
    for (const calls of [a, b, c]) {
      expect(calls.map((call) => call.headers.get("authorization"))).toEqual(["Bearer access-1", "Bearer access-2"]);
    }
    expect(authStore.get()).toEqual(renewed);
  });

  it("starts a new renewal for a 401 that arrives after the last one settled", async () => {
    login();
    let n = 1;
    const refreshes = stubApi("post", "/auth/refresh", () => ({ ...renewed, accessToken: `access-${++n}` }));
    stubApi("get", "/a", (call) =>
      call.headers.get("authorization") === "Bearer access-2" ? {} : HttpResponse.json({}, { status: 401 }),
    );
    stubApi("get", "/b", (call) =>
      call.headers.get("authorization") === "Bearer access-3" ? {} : HttpResponse.json({}, { status: 401 }),
    );
    await apiRequest("/a");
    await new Promise((resolve) => setTimeout(resolve, 0));
    await apiRequest("/b");
    expect(refreshes.map((call) => call.body)).toEqual([{ refreshToken: "refresh-1" }, { refreshToken: "refresh-2" }]);
  });

  it.each([
    ["only an access token", { accessToken: "access-2" }],
    ["a user and refresh token of the wrong shape", { accessToken: "access-2", refreshToken: 7, user: { id: "u" } }],
    ["null user and an empty refresh token", { accessToken: "access-2", refreshToken: "", user: null }],
  ])("a renewal answered with %s keeps the held user and refresh token", async (_name, answer) => {
    login();
    stubApi("post", "/auth/refresh", answer);
    protectedEndpoint("/a", "access-2");
    await apiRequest("/a");
    expect(authStore.get()).toEqual({ ...testAuth, accessToken: "access-2" });
  });

  it("a renewal answer without an access token fails the request and ends the session", async () => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", { accessToken: 12, refreshToken: "refresh-2", user: testAuth.user });
    const calls = protectedEndpoint("/a", "access-2");
    const error = await fail(apiRequest("/a"));
    expect(error.status).toBe(401);
    expect(refreshes).toHaveLength(1);
    expect(calls).toHaveLength(1);
    expect(authStore.get()).toBeNull();
  });

  it("does not renew without a stored session: the 401 is the answer", async () => {
    const refreshes = stubApi("post", "/auth/refresh", renewed);
    const calls = stubError("post", "/auth/login", 401, { message: "رمز عبور اشتباه است" });
    const error = await fail(apiRequest("/auth/login", { method: "POST", body: {}, noTenant: true }));
    expect(error).toMatchObject({ status: 401, message: "رمز عبور اشتباه است" });
    expect(calls).toHaveLength(1);
    expect(refreshes).toHaveLength(0);
  });

  it("a 401 on the repeated attempt ends the session without a second renewal", async () => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", renewed);
    const calls = stubError("get", "/a", 401, { message: "دسترسی ندارید" });
    const error = await fail(apiRequest("/a"));
    expect(error).toMatchObject({ status: 401, message: "دسترسی ندارید" });
    expect(calls).toHaveLength(2);
    expect(refreshes).toHaveLength(1);
    expect(authStore.get()).toBeNull();
    expect(authStore.tenant()).toBe("t-1");
  });

  it("a refused renewal removes the session but keeps the business id", async () => {
    login();
    const refreshes = stubError("post", "/auth/refresh", 401, { message: "expired" });
    const calls = protectedEndpoint("/a", "never");
    const error = await fail(apiRequest("/a"));
    expect(error).toMatchObject({ status: 401, message: "توکن منقضی شده" });
    expect(refreshes).toHaveLength(1);
    expect(calls).toHaveLength(1);
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(localStorage.getItem(TENANT_KEY)).toBe('"t-1"');
  });

  // Only the service refusing the refresh token ends the session; an answer
  // that says "not now" leaves it, and the request can be tried again.
  it.each([
    { refresh: "401", reply: () => HttpResponse.json({ message: "invalid refresh token" }, { status: 401 }), ends: true },
    { refresh: "403", reply: () => new HttpResponse(null, { status: 403 }), ends: true },
    { refresh: "400 invalid refresh", reply: () => HttpResponse.json({ code: "INVALID_REFRESH_TOKEN" }, { status: 400 }), ends: true },
    { refresh: "500", reply: () => new HttpResponse(null, { status: 500 }), ends: false },
    { refresh: "503", reply: () => HttpResponse.json({ message: "Service Unavailable" }, { status: 503 }), ends: false },
    { refresh: "429", reply: () => HttpResponse.json({ message: "Too Many Requests" }, { status: 429 }), ends: false },
    { refresh: "a network failure", reply: () => HttpResponse.error(), ends: false },
    { refresh: "200 that is not JSON", reply: () => new HttpResponse("<html>portal</html>", { status: 200 }), ends: false },
  ])("a renewal answered $refresh: session ended $ends", async ({ reply, ends }) => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", reply);
    const calls = protectedEndpoint("/a", "access-2");
    const error = await fail(apiRequest("/a"));
    expect(refreshes).toHaveLength(1);
    expect(calls).toHaveLength(1);
    expect(authStore.tenant()).toBe("t-1");
    if (ends) {
      expect(error).toMatchObject({ status: 401, message: "توکن منقضی شده" });
      expect(authStore.get()).toBeNull();
      return;
    }
    expect(error).toMatchObject({ status: 0, code: "NETWORK", message: NETWORK_MESSAGE });
    expect(authStore.get()).toEqual(testAuth);
    // Tried again once the service answers: renewed with the same refresh token.
    stubApi("post", "/auth/refresh", renewed);
    await expect(apiRequest("/a")).resolves.toEqual({ path: "/a" });
    expect(refreshes.at(-1)?.body).toEqual({ refreshToken: "refresh-1" });
    expect(authStore.get()).toEqual(renewed);
  });

  it("a storm of 401s makes one renewal, also for a 401 that arrives after it settled", async () => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", renewed);
    const fast = ["/a", "/b", "/c"].map((path) => protectedEndpoint(path, "access-2"));
    // The fourth request's refusal comes well after the renewal has settled.
    const late = stubApi("get", "/d", async (call) => {
      if (call.headers.get("authorization") === "Bearer access-2") return { path: "/d" };
      await delay(60);
      return HttpResponse.json({ message: "توکن منقضی شده" }, { status: 401 });
    });

    const results = await Promise.all(["/a", "/b", "/c", "/d"].map((path) => apiRequest(path)));

    expect(results).toEqual([{ path: "/a" }, { path: "/b" }, { path: "/c" }, { path: "/d" }]);
    expect(refreshes).toHaveLength(1);
    for (const calls of [...fast, late]) {
      expect(calls.map((call) => call.headers.get("authorization"))).toEqual(["Bearer access-1", "Bearer access-2"]);
    }
    expect(authStore.get()).toEqual(renewed);
  });

  describe("logging in again after the session ended", () => {
    let removeHandler: () => void = () => {};
    afterEach(() => removeHandler());

    const again = { accessToken: "access-9", refreshToken: "refresh-9", user: testAuth.user };
    const other = { accessToken: "access-b", refreshToken: "refresh-b", user: { id: "user-2", fullName: "رضا", mobile: "0935" } };

    it.each([
      { outcome: "the same user logs in", stored: again, loggedIn: true, resent: true },
      { outcome: "another user logs in", stored: other, loggedIn: false, resent: false },
      { outcome: "the user cancels", stored: null, loggedIn: false, resent: false },
    ])("$outcome: the waiting requests are sent again only for the same user", async ({ stored, loggedIn, resent }) => {
      login();
      stubError("post", "/auth/refresh", 401, { message: "invalid refresh token" });
      const asked: string[] = [];
      let finish: () => void = () => {};
      removeHandler = onSessionEnded((ended) => {
        asked.push(ended.accessToken);
        return new Promise((resolve) => {
          finish = () => {
            authStore.set(stored);
            resolve(loggedIn);
          };
        });
      });
      const endpoints = ["/a", "/b"].map((path) =>
        stubApi("get", path, (call) =>
          call.headers.get("authorization") === "Bearer access-9" ? { path } : HttpResponse.json({ message: "توکن منقضی شده" }, { status: 401 }),
        ),
      );
      const first = Promise.allSettled([apiRequest("/a"), apiRequest("/b")]);
      await vi.waitFor(() => expect(asked).toEqual(["access-1"]));
      // Asked while the login is under way: waits for it, and is not sent meanwhile.
      const meanwhile = Promise.allSettled([apiRequest("/a")]);
      await delay(20);
      expect(endpoints[0]).toHaveLength(1);

      finish();
      const results = [...(await first), ...(await meanwhile)];

      expect(asked).toHaveLength(1);
      if (resent) {
        expect(results.map((r) => r.status === "fulfilled" && r.value)).toEqual([{ path: "/a" }, { path: "/b" }, { path: "/a" }]);
        expect(endpoints[0].map((c) => c.headers.get("authorization"))).toEqual(["Bearer access-1", "Bearer access-9", "Bearer access-9"]);
      } else {
        for (const result of results) expect(result).toMatchObject({ status: "rejected", reason: { status: 401 } });
        expect(endpoints.map((calls) => calls.length)).toEqual([1, 1]);
      }
      expect(authStore.get()).toEqual(stored);
    });
  });
});

describe("errorText", () => {
  it.each([
    [
      "an ApiError with issues",
      new ApiError(400, undefined, "اطلاعات نامعتبر است", { issues: [{ message: "نام الزامی است" }, { message: "کد تکراری است" }] }),
      "اطلاعات نامعتبر است: نام الزامی است، کد تکراری است",
    ],
    ["an ApiError with an empty issues list", new ApiError(400, "X", "نامعتبر", { issues: [] }), "نامعتبر"],
    ["an ApiError without a body", new ApiError(0, "NETWORK", "قطع", null), "قطع"],
    ["a 500 without words", new ApiError(500, undefined, "خطای 500", null), SERVER_ERROR],
    ["another error object", new Error("چیزی شد"), "چیزی شد"],
    ["a thrown text", "boom", "خطای ناشناخته"],
    ["undefined", undefined, "خطای ناشناخته"],
  ])("%s", (_name, error, expected) => {
    expect(errorText(error)).toBe(expected);
  });
});

describe("errorText of what the service answered", () => {
  // The headline, and the service's own words where they are only a detail.
  it.each([
    ["a 500 in English", () => HttpResponse.json({ message: "Internal Server Error" }, { status: 500 }), SERVER_ERROR, "500 Internal Server Error"],
    ["a 500 without a body", () => new HttpResponse(null, { status: 500 }), SERVER_ERROR, "500"],
    ["a 502 gateway page", () => new HttpResponse("<html><body>502 Bad Gateway</body></html>", { status: 502 }), SERVER_ERROR, "502"],
    ["a 503 in English", () => HttpResponse.json({ message: "Service Unavailable" }, { status: 503 }), SERVER_ERROR, "503 Service Unavailable"],
    ["a 504 as plain text", () => new HttpResponse("upstream timed out", { status: 504 }), SERVER_ERROR, "504"],
    ["a 500 with an array of English words", () => HttpResponse.json({ message: ["db down", "retry later"] }, { status: 500 }), SERVER_ERROR, "500 db down، retry later"],
    ["a 503 the service wrote for the user", () => HttpResponse.json({ message: "سرویس موقتاً در دسترس نیست" }, { status: 503 }), "سرویس موقتاً در دسترس نیست", null],
    ["a 400 in English: a refusal, as it came", () => HttpResponse.json({ message: "name must not be empty" }, { status: 400 }), "name must not be empty", null],
    ["a 409 in Persian", () => HttpResponse.json({ message: "کد تکراری است" }, { status: 409 }), "کد تکراری است", null],
    ["a 422 without words", () => HttpResponse.json({ code: "X" }, { status: 422 }), "خطای 422", null],
    ["no answer at all", () => HttpResponse.error(), NETWORK_MESSAGE, null],
  ])("%s", async (_name, reply, text, detail) => {
    server.use(http.get(API + "/x", reply));
    const error = await fail(apiRequest("/x"));
    expect(errorText(error)).toBe(text);
    expect(errorDetail(error)).toBe(detail);
  });
});

describe("authStore", () => {
  it("keeps the session and business in local storage as JSON", () => {
    authStore.set(testAuth);
    authStore.setTenant("t-7");
    expect(JSON.parse(localStorage.getItem(AUTH_KEY)!)).toEqual(testAuth);
    expect(localStorage.getItem(TENANT_KEY)).toBe('"t-7"');
    expect(authStore.get()).toEqual(testAuth);
    expect(authStore.tenant()).toBe("t-7");
    authStore.set(null);
    authStore.setTenant(null);
    expect(localStorage.length).toBe(0);
  });

  it("reads broken entries as nothing", () => {
    localStorage.setItem(AUTH_KEY, "not json");
    localStorage.setItem(TENANT_KEY, "t-1");
    expect(authStore.get()).toBeNull();
    expect(authStore.tenant()).toBeNull();
  });

  it.each([
    ["not JSON", "not json"],
    ["no user", JSON.stringify({ accessToken: "a", refreshToken: "r" })],
    ["a user without a name", JSON.stringify({ ...testAuth, user: { id: "u", mobile: "0912" } })],
    ["a refresh token that is a number", JSON.stringify({ ...testAuth, refreshToken: 5 })],
    ["a list", "[]"],
  ])("drops a stored session that cannot be read (%s) and sends no authorisation", async (_name, text) => {
    localStorage.setItem(AUTH_KEY, text);
    localStorage.setItem(TENANT_KEY, '"t-1"');
    const calls = stubApi("get", "/a", {});
    await apiRequest("/a");
    expect(calls[0].headers.get("authorization")).toBeNull();
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(authStore.tenant()).toBe("t-1");
  });

  it("reads a support session, whose refresh token, user id and mobile are empty", () => {
    const support = { accessToken: "s", refreshToken: "", user: { id: "", fullName: "پشتیبانی کلوارو", mobile: "" } };
    authStore.set(support);
    expect(authStore.get()).toEqual(support);
  });
});

describe("apiBlob", () => {
  it.each([
    { business: "t-1", expected: { authorization: "Bearer access-1", "x-tenant-id": "t-1" } },
    { business: null, expected: { authorization: "Bearer access-1" } },
    { business: "", expected: { authorization: "Bearer access-1" } },
  ])("sends the token, the business $business only when one is chosen, and no accept header", async ({ business, expected }) => {
    authStore.set(testAuth);
    if (business !== null) localStorage.setItem(TENANT_KEY, JSON.stringify(business));
    const calls = stubApi("get", "/files/1", () => new HttpResponse("PDFDATA", { headers: { "content-type": "application/pdf" } }));
    const blob = await apiBlob("/files/1");
    expect(await blob.text()).toBe("PDFDATA");
    expect(Object.fromEntries(calls[0].headers)).toEqual(expected);
  });

  it("renews an expired token once and asks again with the new one", async () => {
    login();
    const refreshes = stubApi("post", "/auth/refresh", { accessToken: "access-2", refreshToken: "refresh-2", user: testAuth.user });
    const calls = stubApi("get", "/files/1", (call) =>
      call.headers.get("authorization") === "Bearer access-2" ? new HttpResponse("PDFDATA") : HttpResponse.json({ message: "توکن منقضی شده" }, { status: 401 }),
    );
    expect(await (await apiBlob("/files/1")).text()).toBe("PDFDATA");
    expect(refreshes).toHaveLength(1);
    expect(calls.map((call) => call.headers.get("authorization"))).toEqual(["Bearer access-1", "Bearer access-2"]);
  });

  it("fails a refusal with the status text", async () => {
    login();
    stubError("get", "/files/1", 403, { message: "ignored" });
    const error = await fail(apiBlob("/files/1"));
    expect(error).toMatchObject({ status: 403, code: undefined, message: "خطای 403", body: null });
    expect(authStore.get()).toEqual(testAuth);
  });
});

describe("a request under a given session (the logout's)", () => {
  let removeHandler: () => void = () => {};
  afterEach(() => removeHandler());

  it("goes once with that token, and its 401 neither renews nor asks for a login", async () => {
    login();
    const asked = vi.fn(async () => false);
    removeHandler = onSessionEnded(asked);
    const refreshes = stubError("post", "/auth/refresh", 401);
    const calls = stubError("post", "/auth/logout", 401, { message: "توکن منقضی شده" });
    const error = await fail(apiRequest("/auth/logout", { method: "POST", noTenant: true, session: testAuth }));
    expect(error.status).toBe(401);
    expect(calls.map((call) => call.headers.get("authorization"))).toEqual(["Bearer access-1"]);
    expect(refreshes).toHaveLength(0);
    expect(asked).not.toHaveBeenCalled();
    expect(authStore.get()).toEqual(testAuth);
  });
});
