import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { RxPage, type PharmacyInsurer } from "./index";

const insurer = (over: Partial<PharmacyInsurer> & { personId: string; name: string }): PharmacyInsurer => ({
  code: "tamin",
  coverBp: 7000,
  isActive: true,
  pendingCount: 0,
  pending: "0",
  ...over,
});

const INSURERS = [
  insurer({ personId: "ins-1", name: "تأمین اجتماعی" }),
  insurer({ personId: "ins-2", name: "بیمه قدیمی", isActive: false }),
];

const drug = (id: string, name: string, insured: boolean) => ({ id, code: id, name, kind: "goods", customFields: { insured } });

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <RxPage />
    </ToastProvider>,
  );

async function pickDrug(user: ReturnType<typeof page>["user"], name: string) {
  await user.click(screen.getByLabelText("افزودن دارو"));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

describe("dispensing a prescription", () => {
  it.each([
    ["123456789", "RX-1", false],
    ["12345678901", "RX-1", false],
    ["1234567890", " R X ", false],
    ["۱۲۳۴۵۶۷۸۹۰", "R X 1", true],
  ])("national code %s with prescription code %j: fetching enabled %s", async (national, code, enabled) => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    const { user } = page();
    await user.type(screen.getByLabelText("کد ملی بیمار"), national);
    await user.type(screen.getByLabelText("کد نسخه"), code);
    expect(screen.getByRole("button", { name: "دریافت نسخه" }).hasAttribute("disabled")).toBe(!enabled);
  });

  it("replaces the typed lines with the fetched prescription and names the drugs not found", async () => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    stubApi("get", "/items", { items: [drug("d9", "ویتامین ث", false)], total: 1 });
    stubApi("post", "/darookhane/prescriptions/preview", { total: "1000", insurer: "0", patient: "1000", coverBp: 0 });
    const fetched = stubApi("post", "/darookhane/eprescription", {
      doctor: "دکتر رضایی",
      lines: [
        { item: { id: "d1", name: "آموکسی‌سیلین ۵۰۰", insured: true }, qty: 2 },
        { item: null, qty: 1 },
        { item: null, qty: 3 },
      ],
    });
    const { user } = page();
    await pickDrug(user, "ویتامین ث");
    expect(screen.getByLabelText("تعداد ویتامین ث")).toHaveValue("1");
    expect(screen.getByLabelText("افزودن دارو")).toHaveValue("");
    await user.type(screen.getByLabelText("کد ملی بیمار"), "۰۰۱۲۳۴۵۶۷۸");
    await user.type(screen.getByLabelText("کد نسخه"), "AB12");
    await user.click(screen.getByRole("button", { name: "دریافت نسخه" }));
    await screen.findByText("۲ قلم نسخه در کالاها یافت نشد (کد IRC)");
    expect(fetched[0].body).toEqual({ nationalCode: "0012345678", code: "AB12" });
    expect(screen.queryByText("ویتامین ث")).toBeNull();
    expect(screen.getByLabelText("تعداد آموکسی‌سیلین ۵۰۰")).toHaveValue("2");
    expect(screen.getByText("بیمه‌ای")).toBeInTheDocument();
    expect(screen.getByLabelText("پزشک")).toHaveValue("دکتر رضایی");
  });

  it("previews only with every quantity above zero, sends no insurer as null, and refuses a quantity that is no number", async () => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    stubApi("get", "/items", { items: [drug("d1", "آموکسی‌سیلین", true)], total: 1 });
    const previews = stubApi("post", "/darookhane/prescriptions/preview", { total: "2000000", insurer: "0", patient: "2000000", coverBp: 0 });
    const { user } = page();
    const select = screen.getByLabelText("بیمه‌گر");
    await waitFor(() => expect(within(select).getAllByRole("option")).toHaveLength(2));
    expect(within(select).getAllByRole("option").map((o) => o.textContent)).toEqual(["آزاد (بدون بیمه)", "تأمین اجتماعی — ۷۰٪"]);
    await pickDrug(user, "آموکسی‌سیلین");
    expect(await screen.findByTestId("rx-preview")).toHaveTextContent("سهم بیمار۲٬۰۰۰٬۰۰۰");
    expect(previews.at(-1)!.body).toEqual({ personId: null, insurerId: null, eCode: "", doctor: "", lines: [{ itemId: "d1", qty: "1" }], uids: [] });

    const qty = screen.getByLabelText("تعداد آموکسی‌سیلین");
    await user.clear(qty);
    await user.type(qty, "0");
    expect(screen.queryByTestId("rx-preview")).toBeNull();
    expect(screen.getByText("اقلام نسخه را وارد کنید")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" })).toBeDisabled();
    await user.clear(qty);
    await user.type(qty, "دو");
    expect(screen.getByText("عدد نامعتبر: دو")).toBeInTheDocument();
    await user.clear(qty);
    await user.type(qty, "۳");
    await screen.findByTestId("rx-preview");
    expect(previews.at(-1)!.body).toMatchObject({ lines: [{ itemId: "d1", qty: "3" }] });
  });

  it("keeps one entry per scanned package and blocks the sale while one is not authentic", async () => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    stubApi("get", "/items", { items: [drug("d1", "آموکسی‌سیلین", true)], total: 1 });
    const previews = stubApi("post", "/darookhane/prescriptions/preview", { total: "1000", insurer: "700", patient: "300", coverBp: 7000 });
    let answer = { uid: "UID-1", result: "suspicious", label: "مشکوک", message: "بسته در سامانه ثبت نشده" };
    stubApi("post", "/darookhane/verify", () => answer);
    const { user } = page();
    await pickDrug(user, "آموکسی‌سیلین");
    await screen.findByTestId("rx-preview");
    await user.type(screen.getByLabelText("شناسه رهگیری"), "UID-1{Enter}");
    await screen.findByText("مشکوک: بسته در سامانه ثبت نشده");
    expect(screen.getByLabelText("شناسه رهگیری")).toHaveValue("");
    expect(screen.getByText("بسته مشکوک یا تکراری را از فهرست حذف و کنار بگذارید.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" })).toBeDisabled();

    answer = { uid: "UID-1", result: "authentic", label: "اصل", message: "" };
    await user.type(screen.getByLabelText("شناسه رهگیری"), "UID-1");
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    const list = await screen.findByRole("list", { name: "بسته‌های استعلام‌شده" });
    await within(list).findByText("اصل");
    expect(within(list).getAllByRole("listitem")).toHaveLength(1);
    await waitFor(() => expect(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" })).toBeEnabled());
    expect(previews.at(-1)!.body).toMatchObject({ uids: ["UID-1"] });
  });

  it("checks a burst of scanned packages one after another while the answers are slow, each listed, the focus kept", async () => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    stubApi("get", "/items", { items: [drug("d1", "آموکسی‌سیلین", true)], total: 1 });
    const previews = stubApi("post", "/darookhane/prescriptions/preview", { total: "1000", insurer: "700", patient: "300", coverBp: 7000 });
    const gate = holdAnswers();
    const checks = stubApi("post", "/darookhane/verify", async (call) => {
      await gate.held();
      return { uid: (call.body as { uid: string }).uid, result: "authentic", label: "اصل", message: "" };
    });
    const { user } = page();
    await pickDrug(user, "آموکسی‌سیلین");
    await screen.findByTestId("rx-preview");
    const box = screen.getByLabelText("شناسه رهگیری");
    await user.click(box);
    await user.type(box, "UID-001{Enter}UID-002{Enter}UID-۰۰۳{Enter}UID-004{Enter}");
    expect(document.activeElement).toBe(box);
    expect(box).toHaveValue("");
    // Not one package is checked yet: no sale.
    expect(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" })).toBeDisabled();
    await act(async () => gate.release());
    const uids = ["UID-001", "UID-002", "UID-003", "UID-004"];
    const list = await screen.findByRole("list", { name: "بسته‌های استعلام‌شده" });
    await waitFor(() => expect(within(list).getAllByRole("listitem")).toHaveLength(4));
    expect(checks.map((c) => c.body)).toEqual(uids.map((uid) => ({ uid })));
    expect(within(list).getAllByText("اصل")).toHaveLength(4);
    await waitFor(() => expect(previews.at(-1)!.body).toMatchObject({ uids }));
    await waitFor(() => expect(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" })).toBeEnabled());
    expect(document.activeElement).toBe(box);
  });

  it("settles the patient's share under one key across a lost answer, then clears all but the insurer", async () => {
    stubApi("get", "/darookhane/insurers", INSURERS);
    stubApi("get", "/items", { items: [drug("d1", "آموکسی‌سیلین", true)], total: 1 });
    stubApi("post", "/darookhane/prescriptions/preview", { total: "1000000", insurer: "700000", patient: "300000", coverBp: 7000 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    let lost = true;
    const posted = stubApi("post", "/darookhane/prescriptions", () => {
      if (lost) {
        lost = false;
        return HttpResponse.error();
      }
      return { number: 41, invoice: { number: 5012 } };
    });
    const { user } = page();
    const select = screen.getByLabelText("بیمه‌گر");
    await waitFor(() => expect(within(select).getAllByRole("option")).toHaveLength(2));
    await user.selectOptions(select, "ins-1");
    await user.type(screen.getByLabelText("پزشک"), "دکتر رضایی");
    await pickDrug(user, "آموکسی‌سیلین");
    await user.click(await screen.findByRole("button", { name: "دریافت سهم بیمار و ثبت" }));
    expect(await screen.findByText("دریافت سهم بیمار")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await waitFor(() => expect(posted).toHaveLength(1));
    // Closed after the lost answer and opened again: the same dispensing, the same key.
    await user.click(await screen.findByRole("button", { name: "انصراف" }));
    await user.click(screen.getByRole("button", { name: "دریافت سهم بیمار و ثبت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("نسخه ۴۱ پیچیده شد (فاکتور ۵۰۱۲)");
    expect(posted).toHaveLength(2);
    expect(posted[1].body).toEqual({
      personId: null,
      insurerId: "ins-1",
      eCode: "",
      doctor: "دکتر رضایی",
      lines: [{ itemId: "d1", qty: "1" }],
      uids: [],
      payments: [{ method: "cash", amount: "300000", cashBoxId: "box-1" }],
      opId: (posted[0].body as { opId: string }).opId,
    });
    expect(screen.getByText("قلمی اضافه نشده")).toBeInTheDocument();
    expect(screen.getByLabelText("پزشک")).toHaveValue("");
    expect(screen.getByLabelText("بیمه‌گر")).toHaveValue("ins-1");
  });

  it("shows a failed insurer list as an error with a retry", async () => {
    stubError("get", "/darookhane/insurers", 500, { message: "خطای سرور" });
    const { user } = page();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("بیمه‌گرها: خطای سرور");
    stubApi("get", "/darookhane/insurers", INSURERS);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(within(screen.getByLabelText("بیمه‌گر")).getAllByRole("option")).toHaveLength(2));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
