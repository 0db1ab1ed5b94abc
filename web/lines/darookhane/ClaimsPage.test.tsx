import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ClaimsPage, type PendingPrescription, type PharmacyInsurer } from "./index";

const INSURER: PharmacyInsurer = {
  personId: "ins-1",
  name: "تأمین اجتماعی",
  code: "tamin",
  coverBp: 7000,
  isActive: true,
  pendingCount: 2,
  pending: "1500000",
};

const rx = (id: string, number: number, insurerShare: string, patient = "مریم احمدی"): PendingPrescription => ({
  id,
  number,
  createdAt: "2025-03-10T08:30:00Z",
  patient,
  eCode: "RX" + number,
  total: "2000000",
  insurerShare,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <ClaimsPage />
    </ToastProvider>,
  );

describe("insurance claims", () => {
  it("lists the insurers and settles the ticked prescriptions with the deduction", async () => {
    stubApi("get", "/darookhane/insurers", [INSURER, { ...INSURER, personId: "ins-2", name: "بیمه قدیمی", code: "xyz", isActive: false, pendingCount: 0 }]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const listed = stubApi("get", "/darookhane/prescriptions", [rx("p1", 41, "1000000"), rx("p2", 42, "500000", "")]);
    const { user } = page();
    await screen.findByText("بیمه قدیمی");
    expect(screen.getByText("غیرفعال")).toBeInTheDocument();
    expect(screen.getByText("xyz")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "نسخه‌ها بیمه قدیمی" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "نسخه‌ها تأمین اجتماعی" }));
    const receive = await screen.findByRole("button", { name: "ثبت دریافت (۲ نسخه)" });
    expect(listed[0].url.searchParams.get("insurerId")).toBe("ins-1");
    expect(listed[0].url.searchParams.get("status")).toBe("pending");
    expect(screen.getByText("آزاد")).toBeInTheDocument();

    await user.click(screen.getByLabelText("انتخاب نسخه ۴۱"));
    await user.click(screen.getByLabelText("انتخاب نسخه ۴۲"));
    expect(screen.getByRole("button", { name: "ثبت دریافت (۰ نسخه)" })).toBeDisabled();
    await user.click(screen.getByLabelText("انتخاب نسخه ۴۱"));
    expect(receive).toHaveTextContent("ثبت دریافت (۱ نسخه)");

    await user.click(receive);
    expect(await screen.findByText("دریافت از تأمین اجتماعی (مانده = کسورات)")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.clear(screen.getByLabelText("مبلغ"));
    await user.type(screen.getByLabelText("مبلغ"), "850000");
    const settled = stubApi("post", "/darookhane/claims/settle", { deduction: "150000" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تسویه با ۱۵۰٬۰۰۰ ریال کسورات ثبت شد");
    expect(settled[0].body).toMatchObject({
      insurerId: "ins-1",
      prescriptionIds: ["p1"],
      payments: [{ method: "cash", amount: "850000", cashBoxId: "box-1" }],
    });
    await waitFor(() => expect(screen.queryByText("نسخه‌های تسویه‌نشده تأمین اجتماعی")).toBeNull());
  });

  it("shows a failed pending list as an error with a retry", async () => {
    stubApi("get", "/darookhane/insurers", [INSURER]);
    stubTreasury();
    stubError("get", "/darookhane/prescriptions", 500, { message: "سرویس بیمه در دسترس نیست" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نسخه‌ها تأمین اجتماعی" }));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("سرویس بیمه در دسترس نیست");
    stubApi("get", "/darookhane/prescriptions", [rx("p1", 41, "1000000")]);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: "ثبت دریافت (۱ نسخه)" })).toBeEnabled();
  });

  it.each([
    ["۶۲٫۵", 6250],
    ["۸۰", 8000],
  ])("saves the cover %s as %i basis points", async (typed, bp) => {
    stubApi("get", "/darookhane/insurers", [INSURER]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ویرایش تأمین اجتماعی" }));
    const cover = await screen.findByLabelText("درصد تعهد");
    expect(cover).toHaveValue("70");
    await user.clear(cover);
    await user.type(cover, typed);
    const put = stubApi("put", "/darookhane/insurers", undefined);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("بیمه‌گر ذخیره شد");
    expect(put[0].body).toEqual({ personId: "ins-1", code: "tamin", coverBp: bp, isActive: true });
  });

  it("refuses a cover that is no number and needs a person for a new insurer", async () => {
    stubApi("get", "/darookhane/insurers", []);
    stubApi("get", "/persons", { items: [{ id: "p9", displayName: "بیمه سلامت", mobile: null }], total: 1 });
    const { user } = page();
    await screen.findByText("بیمه‌گری تعریف نشده");
    await user.click(screen.getAllByRole("button", { name: "بیمه‌گر" })[0]);
    const save = await screen.findByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("شخص بیمه‌گر"));
    await user.click(await screen.findByRole("option", { name: /بیمه سلامت/ }));
    expect(save).toBeEnabled();
    await user.clear(screen.getByLabelText("درصد تعهد"));
    await user.type(screen.getByLabelText("درصد تعهد"), "هفتاد");
    expect(screen.getByText("عدد نامعتبر: هفتاد")).toBeInTheDocument();
    expect(save).toBeDisabled();
  });
});
