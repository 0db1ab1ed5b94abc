import { beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, server, stubApi, wholeText } from "@/test";
import { DeveloperPortalPage, DeveloperSharePage, DEV_KEY_STORAGE, groupOperations, REPLY_LIMIT, type OpenApiDocument } from "./index";

const doc: OpenApiDocument = {
  info: { title: "API عمومی", description: "خط اول\nخط دوم", version: "1.4" },
  paths: {
    "/products": {
      parameters: [{ name: "shared", in: "query" }],
      get: { tags: ["کالا"], summary: "فهرست کالاها", description: "با `per_page` صفحه‌بندی کنید", parameters: [{ name: "per_page", in: "query", description: "تعداد" }] },
    },
    "/orders": { post: { summary: "ثبت سفارش", requestBody: { content: {} } } },
    "/products/{sku}": {
      get: { tags: ["کالا", "موجودی"], summary: "یک کالا", parameters: [{ name: "sku", in: "path", required: true }, { name: "fields", in: "query" }] },
    },
    "/search": { get: { tags: ["جستجو"], summary: "جستجو با بدنه", requestBody: { content: {} } } },
  },
};

const open = (ui: React.ReactElement) => renderWithProviders(ui, { auth: null, tenantId: null, tenant: null });

/** Any request at all. */
function watchRequests(): string[] {
  const seen: string[] = [];
  server.events.on("request:start", ({ request }) => void seen.push(request.url));
  return seen;
}

/** The text of the last code block on the page. */
const lastCode = () => [...document.querySelectorAll("pre code")].at(-1)?.textContent ?? "";

beforeEach(() => {
  window.sessionStorage.clear();
  window.localStorage.clear();
  window.location.hash = "";
});

describe("grouping the reference", () => {
  it("groups by first tag in document order, untagged under سایر, path-level members are no operations", () => {
    const groups = groupOperations(doc);
    expect(groups.map((g) => [g.name, g.entries.map((e) => `${e.method} ${e.path}`)])).toEqual([
      ["کالا", ["get /products", "get /products/{sku}"]],
      ["سایر", ["post /orders"]],
      ["جستجو", ["get /search"]],
    ]);
  });
});

describe("/developers", () => {
  it.each([
    ["a page that is not JSON", () => new HttpResponse("<html>oops</html>", { status: 200, headers: { "content-type": "text/html" } })],
    ["a refusal", () => HttpResponse.json({ message: "x" }, { status: 500 })],
    ["no network", () => HttpResponse.error()],
    ["paths that are a list", () => HttpResponse.json({ info: { version: "1" }, paths: [] })],
    ["an operation whose summary is an object", () => HttpResponse.json({ paths: { "/p": { get: { summary: { fa: "x" } } } } })],
    ["parameters that are an object", () => HttpResponse.json({ paths: { "/p": { get: { parameters: { name: "x" } } } } })],
  ])("shows the fixed failure for %s", async (_name, reply) => {
    stubApi("get", "/public/v1/openapi.json", reply);
    open(<DeveloperPortalPage />);
    expect(await screen.findByRole("alert")).toHaveTextContent("دریافت مستندات ممکن نشد");
  });

  it("a failed read offers \"تلاش دوباره\", which asks again and shows the reference", async () => {
    let fail = true;
    stubApi("get", "/public/v1/openapi.json", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : HttpResponse.json(doc)));
    const { user } = open(<DeveloperPortalPage />);
    expect(await screen.findByRole("alert")).toHaveTextContent("دریافت مستندات ممکن نشد");
    fail = false;
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("API نسخه 1.4")).toBeInTheDocument();
  });

  it("shows the start view, then an operation without backquotes with its parameters", async () => {
    stubApi("get", "/public/v1/openapi.json", doc);
    const { user } = open(<DeveloperPortalPage />);
    expect(await screen.findByText("API نسخه 1.4")).toBeInTheDocument();
    const description = screen.getByText(/خط اول/);
    expect(description.textContent).toBe("خط اول\nخط دوم");
    expect(description).toHaveClass("whitespace-pre-line");
    expect(screen.getByRole("link", { name: "ورود به حساب توسعه‌دهنده" })).toHaveAttribute("href", "/developers/apps");
    expect(screen.getByRole("link", { name: "openapi.json" })).toHaveAttribute("rel", "noopener noreferrer");
    await user.click(screen.getByRole("button", { name: "GET /products" }));
    expect(screen.getByText("با per_page صفحه‌بندی کنید")).toBeInTheDocument();
    expect(screen.getByText("تعداد")).toBeInTheDocument();
    expect(screen.queryByLabelText("بدنه (JSON)")).toBeNull();
  });

  it("encodes a path value as one segment, queries the rest, sends the key as bearer and keeps it for the tab", async () => {
    stubApi("get", "/public/v1/openapi.json", doc);
    const calls = stubApi("get", "/public/v1/products/:sku", { sku: "a/b", name: "کالا" });
    const { user } = open(<DeveloperPortalPage />);
    await user.click(await screen.findByRole("button", { name: "GET /products/{sku}" }));
    await user.type(screen.getByLabelText("کلید API"), "kv_sec_1");
    await user.type(screen.getByLabelText("sku"), "a/b");
    await user.type(screen.getByLabelText("fields"), "name price");
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].url.pathname).toBe("/api/v1/public/v1/products/a%2Fb");
    expect(calls[0].url.searchParams.get("fields")).toBe("name price");
    expect(calls[0].headers.get("authorization")).toBe("Bearer kv_sec_1");
    expect(calls[0].headers.get("content-type")).toBeNull();
    // A JSON reply is laid out again with two-space indentation.
    await waitFor(() => expect(lastCode()).toBe('{\n  "sku": "a/b",\n  "name": "کالا"\n}'));
    expect(screen.getByText("200")).toBeInTheDocument();

    // Another operation: fields and reply cleared, the key offered again; only session storage holds it.
    await user.click(screen.getByRole("button", { name: "GET /products" }));
    expect(screen.getByLabelText("کلید API")).toHaveValue("kv_sec_1");
    expect(screen.getByLabelText("per_page")).toHaveValue("");
    expect(screen.queryByText("200")).toBeNull();
    expect(window.sessionStorage.getItem(DEV_KEY_STORAGE)).toBe("kv_sec_1");
    expect(Object.values({ ...window.localStorage })).not.toContain("kv_sec_1");
  });

  it("a GET with body text sends the content type but no body; a POST sends both", async () => {
    stubApi("get", "/public/v1/openapi.json", doc);
    const gets = stubApi("get", "/public/v1/search", []);
    const posts = stubApi("post", "/public/v1/orders", { id: 1 });
    const { user } = open(<DeveloperPortalPage />);
    await user.click(await screen.findByRole("button", { name: "GET /search" }));
    expect(screen.getByLabelText("بدنه (JSON)")).toHaveValue("{\n  \n}");
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    await waitFor(() => expect(gets).toHaveLength(1));
    expect(gets[0].headers.get("content-type")).toBe("application/json");
    expect(gets[0].body).toBeUndefined();
    expect(gets[0].headers.get("authorization")).toBeNull();

    await user.click(screen.getByRole("button", { name: "POST /orders" }));
    const body = screen.getByLabelText("بدنه (JSON)");
    await user.clear(body);
    await user.type(body, '{{"a": 1}');
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual({ a: 1 });
    expect(posts[0].headers.get("content-type")).toBe("application/json");
  });

  it("cuts a long reply, shows a text reply as received, and a network failure as status 0", async () => {
    stubApi("get", "/public/v1/openapi.json", doc);
    let reply: () => Response = () => new HttpResponse("x".repeat(REPLY_LIMIT + 500), { status: 503 });
    stubApi("get", "/public/v1/products", () => reply());
    const { user } = open(<DeveloperPortalPage />);
    await user.click(await screen.findByRole("button", { name: "GET /products" }));
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    expect(await screen.findByText("503")).toBeInTheDocument();
    expect(lastCode()).toBe("x".repeat(REPLY_LIMIT));

    reply = () => HttpResponse.error();
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    expect(await screen.findByText("خطای شبکه")).toBeInTheDocument();
    expect(screen.getByText("0ms")).toBeInTheDocument();
  });

  it("a blocked session storage leaves the key in the field only", async () => {
    stubApi("get", "/public/v1/openapi.json", doc);
    const calls = stubApi("get", "/public/v1/products", []);
    const spy = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("blocked");
    });
    const { user } = open(<DeveloperPortalPage />);
    await user.click(await screen.findByRole("button", { name: "GET /products" }));
    await user.type(screen.getByLabelText("کلید API"), "k1");
    await user.click(screen.getByRole("button", { name: "ارسال درخواست" }));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].headers.get("authorization")).toBe("Bearer k1");
    spy.mockRestore();
  });
});

const share = {
  business: "فروشگاه نمونه",
  connection: { kind: "custom-api", siteUrl: "https://shop.example" },
  expiresAt: "2026-12-19T10:00:00Z",
  apiBase: "https://api.example/api/v1",
  scopes: ["products:read", "orders:write"],
  apiKey: "kv_sec_shared",
};

describe("/connect/developer", () => {
  it("without a fragment says the link is incomplete and sends nothing", async () => {
    const seen = watchRequests();
    open(<DeveloperSharePage />);
    expect(await screen.findByRole("alert")).toHaveTextContent("لینک ناقص است");
    await new Promise((r) => setTimeout(r, 20));
    expect(seen).toEqual([]);
  });

  it("reads the fragment as one encoded segment and shows the shared data", async () => {
    window.location.hash = "#ab/../c";
    const calls = stubApi("get", "/public/v1/developer-share/:token", share);
    open(<DeveloperSharePage />);
    expect(await screen.findByText(wholeText("اتصال سایت به «فروشگاه نمونه»"))).toBeInTheDocument();
    expect(calls[0].url.pathname).toBe("/api/v1/public/v1/developer-share/ab%2F..%2Fc");
    expect(screen.getByText("https://api.example/api/v1/public/v1")).toBeInTheDocument();
    expect(screen.getByText("products:read, orders:write")).toBeInTheDocument();
    expect(screen.getByText("نمونه کد")).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "PHP" })).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "پورتال توسعه‌دهندگان کلوارو" })).toHaveAttribute("href", "/developers");
  });

  it("shows the script for a universal-script connection", async () => {
    window.location.hash = "#t1";
    stubApi("get", "/public/v1/developer-share/t1", { ...share, connection: { kind: "universal-script", siteUrl: null } });
    open(<DeveloperSharePage />);
    expect(await screen.findByText("کد اسکریپت")).toBeInTheDocument();
    expect(within(screen.getByText("کد اسکریپت").closest("section") as HTMLElement).getByText(/data-key="kv_sec_shared"/)).toBeInTheDocument();
  });

  it.each([
    ["the service's message", HttpResponse.json({ message: "این لینک منقضی شده است" }, { status: 410 }), "این لینک منقضی شده است"],
    ["the fixed text without one", new HttpResponse(null, { status: 404 }), "لینک نامعتبر است"],
    ["the fixed text for scopes that are not a list", HttpResponse.json({ ...share, scopes: "products:read" }), "لینک نامعتبر است"],
    ["the fixed text for an expiry that is no date", HttpResponse.json({ ...share, expiresAt: "فردا" }), "لینک نامعتبر است"],
  ])("a refusal or a malformed answer shows %s", async (_name, reply, text) => {
    window.location.hash = "#t1";
    stubApi("get", "/public/v1/developer-share/t1", () => reply);
    open(<DeveloperSharePage />);
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
  });

  it("a failure of the service offers \"تلاش دوباره\", which asks again and shows the data", async () => {
    window.location.hash = "#t1";
    let fail = true;
    const calls = stubApi("get", "/public/v1/developer-share/t1", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : share));
    const { user } = open(<DeveloperSharePage />);
    const alert = await screen.findByRole("alert");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(wholeText("اتصال سایت به «فروشگاه نمونه»"))).toBeInTheDocument();
    expect(calls).toHaveLength(2);
  });
});
