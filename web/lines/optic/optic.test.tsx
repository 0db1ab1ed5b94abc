import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { NEW_RX, OPTIC_LINE, OrdersPage, prescriptionError, readPrescription, readRxNumber, type EyeText } from ".";

const page = () => renderWithProviders(<ToastProvider><OrdersPage /></ToastProvider>);
const eye = (e: Partial<EyeText>) => ({ ...NEW_RX.od, ...e });

describe("reading a prescription", () => {
  it("has a valid configuration and demo data", () => {
    expect(OPTIC_LINE.ok).toBe(true);
  });

  it.each([
    ["−2.25", -2.25],
    ["۶۲", 62],
    ["۱٫۷۵", 1.75],
    ["0/5", 0.5],
    ["", null],
    ["abc", Number.NaN],
    ["1,5", Number.NaN],
  ])("reads %j as %s", (text, value) => {
    expect(readRxNumber(text)).toBe(value);
  });

  it.each([
    [{ od: eye({ sph: "-2.25" }) }, null],
    [{ od: eye({ sph: "-2.3" }) }, "SPH چشم راست (OD) نامعتبر است (گام ۰٫۲۵ تا ±۳۰)"],
    [{ os: eye({ sph: "30.25" }) }, "SPH چشم چپ (OS) نامعتبر است (گام ۰٫۲۵ تا ±۳۰)"],
    [{ od: eye({ cyl: "-10.25" }) }, "CYL چشم راست (OD) نامعتبر است (گام ۰٫۲۵ تا ±۱۰)"],
    [{ od: eye({ cyl: "0", axis: "" }) }, null],
    [{ od: eye({ cyl: "-0.75", axis: "" }) }, "AXIS چشم راست (OD) برای سیلندر لازم است (۰ تا ۱۸۰)"],
    [{ od: eye({ cyl: "-0.75", axis: "181" }) }, "AXIS چشم راست (OD) برای سیلندر لازم است (۰ تا ۱۸۰)"],
    [{ os: eye({ cyl: "0", axis: "1.2.3" }) }, "AXIS چشم چپ (OS) نامعتبر است (۰ تا ۱۸۰)"],
    [{ od: eye({ add: "0.25" }) }, "ADD چشم راست (OD) نامعتبر است (۰٫۵ تا ۴)"],
    [{ od: eye({ sph: "x" }), os: eye({ sph: "x" }) }, "SPH چشم راست (OD) نامعتبر است (گام ۰٫۲۵ تا ±۳۰)"],
    [{ pd: "39" }, "PD نامعتبر است (۴۰ تا ۸۰ میلی‌متر)"],
    [{ pd: "81" }, "PD نامعتبر است (۴۰ تا ۸۰ میلی‌متر)"],
    [{ pd: "۶۲" }, null],
  ])("checks %j", (change, message) => {
    expect(prescriptionError({ ...NEW_RX, ...change })).toBe(message);
  });

  it("rounds the axis and leaves an empty ADD null", () => {
    expect(readPrescription({ ...NEW_RX, od: eye({ cyl: "-0.75", axis: "90.4" }) }).od).toEqual({ sph: 0, cyl: -0.75, axis: 90, add: null });
  });
});

const PERSONS = { items: [{ id: "p1", displayName: "مریم کاظمی", mobile: null }, { id: "ins", displayName: "بیمه آسیا", mobile: null }], total: 2 };

function stubShop(boxes: unknown[]) {
  stubApi("get", "/optic/orders", []);
  stubApi("get", "/persons", PERSONS);
  stubApi("get", "/items", { items: [{ id: "f1", name: "فریم کلاسیک" }], total: 1 });
  stubApi("get", "/optic/customers/p1/prescriptions", []);
  stubApi("get", "/treasury/cashboxes", boxes);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const BOX = { id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true };

async function fillOrder(user: ReturnType<typeof page>["user"]) {
  await user.click(await screen.findByRole("button", { name: "سفارش جدید" }));
  await user.click(await screen.findByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));
  await user.clear(screen.getByLabelText("CYL OD"));
  await user.type(screen.getByLabelText("CYL OD"), "−0.75");
  expect(screen.getByRole("alert")).toHaveTextContent("AXIS چشم راست (OD) برای سیلندر لازم است");
  await user.type(screen.getByLabelText("AXIS OD"), "90.4");
  await user.type(screen.getByLabelText("ADD OS"), "2");
  expect(screen.getByRole("status")).toHaveTextContent("ADD دارد ← عدسی پروگرسیو/دوکانونی");
  await user.click(screen.getByLabelText("فریم"));
  await user.click(await screen.findByRole("option", { name: "فریم کلاسیک" }));
  await user.type(screen.getByLabelText("پیش‌پرداخت نقدی"), "5000000");
}

describe("a new optical order", () => {
  it("stores the prescription once and keeps one key for the order across a failure", async () => {
    stubShop([BOX]);
    const stored = stubApi("post", "/optic/customers/p1/prescriptions", { id: "rx9" });
    const failed = stubError("post", "/optic/orders", 500, { message: "خطای سرور" });
    const { user } = page();
    await fillOrder(user);
    await user.click(screen.getByLabelText("بیمه تکمیلی (اختیاری)"));
    await user.click(await screen.findByRole("option", { name: /بیمه آسیا/ }));
    await user.click(screen.getByRole("button", { name: "ثبت سفارش" }));
    await screen.findByText("خطای سرور");
    const posted = stubApi("post", "/optic/orders", { number: 12 });
    await user.click(screen.getByRole("button", { name: "ثبت سفارش" }));
    await screen.findByText("سفارش ۱۲ ثبت شد");
    expect(stored).toHaveLength(1);
    expect(stored[0].body).toEqual({
      rx: { od: { sph: 0, cyl: -0.75, axis: 90, add: null }, os: { sph: 0, cyl: 0, axis: null, add: 2 }, pd: 63 },
    });
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      rxId: "rx9",
      frameItemId: "f1",
      lensItemId: null,
      insurerId: "ins",
      insurerShare: null,
      payments: [{ method: "cash", amount: "5000000", cashBoxId: "box-1" }],
      opId: (failed[0].body as { opId: string }).opId,
    });
  });

  it("refuses a prepayment when no cash box is active", async () => {
    stubShop([{ ...BOX, isActive: false }]);
    const stored = stubApi("post", "/optic/customers/p1/prescriptions", { id: "rx9" });
    const posted = stubApi("post", "/optic/orders", { number: 12 });
    const { user } = page();
    await fillOrder(user);
    await user.click(screen.getByRole("button", { name: "ثبت سفارش" }));
    expect(await screen.findByText("صندوق فعالی نیست؛ پیش‌پرداخت نقدی بدون صندوق ثبت نمی‌شود")).toBeInTheDocument();
    expect(stored).toHaveLength(0);
    expect(posted).toHaveLength(0);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
  });
});

describe("the order list", () => {
  it("moves an order to the laboratory and delivers a received one against its balance", async () => {
    const row = { createdAt: "2026-12-01T08:00:00Z", customer: { displayName: "مریم کاظمی" }, frame: "فریم", lens: "عدسی", lab: "نور", dueDate: "2026-12-20", insurerShare: "0" };
    stubApi("get", "/optic/orders", [
      { ...row, id: "o1", number: 7, rx: { od: "-2.25", os: "-2.00", pd: "63" }, balance: "1000000", status: "ordered", statusLabel: "ثبت‌شده" },
      { ...row, id: "o2", number: 8, rx: null, balance: "2500000", insurerShare: "800000", status: "received", statusLabel: "آماده" },
    ]);
    stubApi("get", "/treasury/cashboxes", [BOX]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const moved = stubApi("post", "/optic/orders/o1/status", undefined);
    const delivered = stubApi("post", "/optic/orders/o2/status", undefined);
    const { user } = page();
    expect(await screen.findByText("OD -2.25")).toBeInTheDocument();
    expect(screen.getByText("بیمه")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ارسال به لابراتوار" }));
    await screen.findByText("وضعیت سفارش به‌روز شد");
    expect(moved[0].body).toEqual({ to: "at-lab" });
    await user.click(screen.getByRole("button", { name: "تحویل" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText("تحویل سفارش ۸ — دریافت مانده")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("عینک تحویل شد");
    expect(delivered[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "2500000" }] });
  });

  it("shows a balance the service sends unreadable as an error instead of delivering against 0", async () => {
    const row = { createdAt: "2026-12-01T08:00:00Z", customer: { displayName: "مریم کاظمی" }, frame: "فریم", lens: "عدسی", lab: "نور", dueDate: "2026-12-20", insurerShare: "0" };
    stubApi("get", "/optic/orders", [{ ...row, id: "o2", number: 8, rx: null, balance: "2,500,000", status: "received", statusLabel: "آماده" }]);
    const { user } = page();
    expect(await screen.findByRole("alert")).toHaveTextContent("مانده این سفارش از سرویس خوانا نیست");
    expect(screen.queryByRole("button", { name: "تحویل" })).toBeNull();
    stubApi("get", "/optic/orders", [{ ...row, id: "o2", number: 8, rx: null, balance: "2500000", status: "received", statusLabel: "آماده" }]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: "تحویل" })).toBeInTheDocument();
  });
});
