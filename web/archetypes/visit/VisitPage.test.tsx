import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { getSyncEngine, resetSyncEngines } from "@/devices-pos/offline";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, stubNetworkError, type StubCall } from "@/test";
import { VisitPage } from "./VisitPage";
import type { FieldDay, VisitStop } from "./model";

const STOP: VisitStop = {
  personId: "p1",
  routeId: "r1",
  name: "سوپرمارکت امید",
  route: "مسیر شمال",
  distanceM: 999,
  visited: "",
  mobile: "09121111111",
  geo: { lat: 35.7, lng: 51.4 },
};
const DAY: FieldDay = {
  weekday: "دوشنبه",
  routes: ["مسیر شمال", "مسیر غرب"],
  stops: [
    STOP,
    { ...STOP, personId: "p2", name: "لبنیاتی سحر", distanceM: 1000, mobile: null, geo: null },
    { ...STOP, personId: "p3", name: "بقالی رضا", distanceM: 1250, visited: "order" },
    { ...STOP, personId: "p4", name: "کیوسک", distanceM: null, visited: "no-order" },
  ],
};
const PEN = { id: "pen", name: "خودکار", salePrice: "12500", code: "P1" };

let seq = 0;
let fix: ((lat: number, lng: number) => void) | null = null;

/** A phone whose position the test moves; `null`: a browser without geolocation. */
function stubGeolocation(available: boolean) {
  fix = null;
  Object.defineProperty(navigator, "geolocation", {
    configurable: true,
    value: available
      ? {
          watchPosition: (ok: PositionCallback, _err: unknown, options: PositionOptions) => {
            expect(options).toMatchObject({ enableHighAccuracy: true, maximumAge: 60_000 });
            fix = (lat, lng) => ok({ coords: { latitude: lat, longitude: lng } } as GeolocationPosition);
            return 7;
          },
          clearWatch: () => undefined,
        }
      : undefined,
  });
}

function stubPage(opts: { day?: FieldDay; engine?: "none" | "offline" } = {}) {
  const today = stubApi("get", "/x/field/today", opts.day ?? DAY);
  const pings = stubApi("post", "/x/field/ping");
  stubApi("get", "/treasury/cashboxes", [
    { id: "cb0", name: "بسته", isActive: false },
    { id: "cb1", name: "صندوق", isActive: true },
  ]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/items", { items: [PEN], total: 1 });
  if (opts.engine === "offline") {
    stubApi("get", "/sync/pull", { full: true, items: [], persons: [], stock: [], settings: {}, cursor: "c1" });
  } else {
    // The business has no offline store: visits go straight to the service.
    stubError("get", "/sync/pull", 403, { code: "FORBIDDEN", message: "دسترسی ندارید" });
  }
  return { today, pings };
}

function renderPage() {
  return renderWithProviders(
    <ToastProvider>
      <VisitPage />
    </ToastProvider>,
    { tenantId: `visit-${++seq}` },
  );
}

type User = ReturnType<typeof renderPage>["user"];

async function openStop(user: User, name: string) {
  await user.click(await screen.findByRole("button", { name: new RegExp(name) }));
  return screen.findByRole("heading", { name });
}

async function addPen(user: User) {
  await user.click(screen.getByLabelText("کالای سفارش"));
  await user.click(await screen.findByRole("option", { name: /خودکار/ }));
  await user.click(screen.getByRole("button", { name: "افزودن کالا" }));
}

beforeEach(() => stubGeolocation(true));

afterEach(async () => {
  const engine = await getSyncEngine();
  await engine?.sync().catch(() => undefined);
  resetSyncEngines();
  Object.defineProperty(navigator, "geolocation", { configurable: true, value: undefined });
});

describe("today's list", () => {
  it("asks by the rounded position, shows distances, visited stops and reports the first fix at once", async () => {
    const { today, pings } = stubPage();
    renderPage();
    await waitFor(() => expect(fix).not.toBeNull());
    act(() => fix!(35.71234, 51.40449));
    await screen.findByText("موقعیت فعال");
    await waitFor(() => expect(today.some((c) => c.url.searchParams.get("lat") === "35.71234")).toBe(true));
    expect(Object.fromEntries(today.at(-1)!.url.searchParams)).toEqual({ lat: "35.71234", lng: "51.40449" });
    await waitFor(() => expect(pings).toHaveLength(1));
    expect(pings[0].body).toEqual({ points: [{ at: expect.any(String), lat: 35.71234, lng: 51.40449 }] });

    expect(await screen.findByText("دوشنبه — مسیر شمال، مسیر غرب")).toBeInTheDocument();
    const stops = screen.getAllByTestId("visit-stop").map((b) => b.textContent);
    expect(stops).toEqual([
      "سوپرمارکت امیدمسیر شمال، ۹۹۹ مترویزیت ←",
      "لبنیاتی سحرمسیر شمال، ۱٫۰ کیلومترویزیت ←",
      "بقالی رضامسیر شمال، ۱٫۳ کیلومترسفارش گرفت",
      "کیوسکمسیر شمالبدون سفارش",
    ]);

    // A move within the same three decimals asks nothing new; one beyond them does.
    const asked = today.length;
    act(() => fix!(35.71201, 51.40411));
    act(() => fix!(35.7203, 51.40411));
    await waitFor(() => expect(today).toHaveLength(asked + 1));
    expect(pings).toHaveLength(1);
  });

  it("says when no route runs today and there is no one to visit", async () => {
    stubPage({ day: { weekday: "جمعه", routes: [], stops: [] } });
    renderPage();
    expect(await screen.findByText("جمعه — مسیری برای امروز تعریف نشده")).toBeInTheDocument();
    expect(screen.getByText("امروز مشتری برای ویزیت ندارید")).toBeInTheDocument();
    expect(screen.getByText("مسیرها و روزهای ویزیت را مدیر فروش تعیین می‌کند.")).toBeInTheDocument();
  });

  it("shows a failed list as an error with a retry", async () => {
    stubError("get", "/x/field/today", 500, { message: "خطای سرور" });
    stubError("get", "/sync/pull", 403, {});
    const { user } = renderPage();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/x/field/today", DAY);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("سوپرمارکت امید")).toBeInTheDocument();
  });
});

describe("recording a visit without an offline store", () => {
  it("drops the cash typed before switching to closed, and posts with a key", async () => {
    stubPage();
    const posts = stubApi("post", "/x/field/visits");
    const { user } = renderPage();
    await openStop(user, "سوپرمارکت امید");
    expect(screen.getByRole("link", { name: "تماس" })).toHaveAttribute("href", "tel:09121111111");
    expect(screen.getByRole("link", { name: "مسیریابی" })).toHaveAttribute("target", "_blank");
    await user.click(screen.getByRole("button", { name: "بدون سفارش" }));
    await user.type(screen.getByLabelText("وصول نقدی"), "50000");
    await user.click(screen.getByRole("button", { name: "مغازه بسته" }));
    expect(screen.queryByLabelText("وصول نقدی")).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("یادداشت ویزیت"), "تعطیل بود");
    await user.click(screen.getByRole("button", { name: "ثبت ویزیت" }));
    expect(await screen.findByText("ویزیت ثبت شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({
      opId: expect.stringMatching(/^[0-9a-f-]{36}$/),
      personId: "p1",
      routeId: "r1",
      at: expect.any(String),
      lat: null,
      lng: null,
      result: "closed",
      note: "تعطیل بود",
      order: null,
      payments: [],
    });
    // Back on the list, the stop now carries its outcome.
    const stop = (await screen.findByText("سوپرمارکت امید")).closest("button")!;
    expect(within(stop).getByText("مغازه بسته")).toBeInTheDocument();
  });

  it.each([
    ["0", false],
    ["", false],
    ["abc", false],
    ["۲٫۵", true],
  ])("an order line of quantity %o: record enabled %s", async (qty, enabled) => {
    stubPage();
    const { user } = renderPage();
    await openStop(user, "سوپرمارکت امید");
    const record = screen.getByRole("button", { name: "ثبت ویزیت" });
    expect(record).toBeDisabled();
    await addPen(user);
    expect(record).toBeEnabled();
    const box = screen.getByLabelText("تعداد خودکار");
    await user.clear(box);
    if (qty) await user.type(box, qty);
    expect(record).toHaveProperty("disabled", !enabled);
    // Other outcomes need no lines.
    await user.click(screen.getByRole("button", { name: "فقط وصول" }));
    expect(record).toBeEnabled();
  });

  it("retries a failed post of an order with cash under the same key, the line total truncated", async () => {
    stubPage();
    const posts = stubApi("post", "/x/field/visits", () =>
      posts.length === 1 ? new Response(null, { status: 502 }) : undefined,
    );
    const { user } = renderPage();
    await waitFor(() => expect(fix).not.toBeNull());
    act(() => fix!(35.7, 51.4));
    await openStop(user, "سوپرمارکت امید");
    await addPen(user);
    const qty = screen.getByLabelText("تعداد خودکار");
    await user.clear(qty);
    await user.type(qty, "1.333");
    expect(screen.getByTestId("order-total").textContent).toBe("جمع تقریبی سفارش: ۱۶٬۶۶۲");
    await user.type(screen.getByLabelText("وصول نقدی"), "20000");

    await user.click(screen.getByRole("button", { name: "ثبت ویزیت" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    await waitFor(() => expect(screen.getByRole("button", { name: "ثبت ویزیت" })).toBeEnabled());
    expect(screen.queryByText("ویزیت ثبت شد")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ثبت ویزیت" }));
    expect(await screen.findByText("ویزیت ثبت شد")).toBeInTheDocument();

    const bodies = posts.map((c: StubCall) => c.body as Record<string, unknown>);
    expect(bodies[1].opId).toBe(bodies[0].opId);
    expect(bodies[1]).toMatchObject({
      lat: 35.7,
      lng: 51.4,
      result: "order",
      order: { lines: [{ itemId: "pen", qty: "1.333" }] },
      payments: [{ method: "cash", amount: "20000", cashBoxId: "cb1" }],
    });
  });

  it("without geolocation asks the list without a position and records null coordinates", async () => {
    stubGeolocation(false);
    const { today } = stubPage();
    const posts = stubApi("post", "/x/field/visits");
    const { user } = renderPage();
    expect(await screen.findByText("موقعیت در دسترس نیست")).toBeInTheDocument();
    await openStop(user, "لبنیاتی سحر");
    expect(screen.queryByRole("link", { name: "مسیریابی" })).not.toBeInTheDocument();
    expect(screen.getByText("موقعیت گوشی در دسترس نیست؛ ویزیت بدون موقعیت ثبت می‌شود.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "فقط وصول" }));
    await user.click(screen.getByRole("button", { name: "ثبت ویزیت" }));
    await screen.findByText("ویزیت ثبت شد");
    expect([...today[0].url.searchParams.keys()]).toEqual([]);
    expect(posts[0].body).toMatchObject({ lat: null, lng: null, payments: [] });
  });
});

describe("recording a visit with the offline store", () => {
  it("acknowledges a visit at once while the service is unreachable and counts it in the queue", async () => {
    stubPage({ engine: "offline" });
    const pushes = stubNetworkError("post", "/sync/push");
    const { user } = renderPage();
    expect(await screen.findByText("همه ویزیت‌ها ارسال شده")).toBeInTheDocument();
    await openStop(user, "سوپرمارکت امید");
    await addPen(user);
    await user.type(screen.getByLabelText("وصول نقدی"), "30000");
    await user.click(screen.getByRole("button", { name: "ثبت ویزیت" }));
    expect(await screen.findByText("ویزیت ثبت شد")).toBeInTheDocument();
    expect(await screen.findByText("۱ ویزیت در صف ارسال")).toBeInTheDocument();

    const engine = (await getSyncEngine())!;
    const [op] = await engine.store.ops();
    expect(op).toMatchObject({ type: "field-visit", state: "pending" });
    expect(op.payload).toEqual({
      personId: "p1",
      routeId: "r1",
      at: expect.any(String),
      lat: null,
      lng: null,
      result: "order",
      note: "",
      order: { lines: [{ itemId: "pen", qty: "1" }] },
      payments: [{ method: "cash", amount: "30000", cashBoxId: "cb1" }],
    });
    await waitFor(() => expect(pushes.length).toBeGreaterThan(0));
    expect((pushes[0].body as { ops: unknown[] }).ops).toHaveLength(1);
  });
});
