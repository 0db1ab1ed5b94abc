import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { SANAYE_DASTI_LINE } from "./config";
import { HandicraftsPage, type CraftPiece } from "./HandicraftsPage";

const piece = (over: Partial<CraftPiece> & { id: string; code: string }): CraftPiece => ({
  title: "قاب آینه خاتم",
  artist: "علی خاتم‌ساز",
  craftLabel: "خاتم‌کاری",
  city: "شیراز",
  materials: "",
  dimensions: "",
  year: 1404,
  mode: "consignment",
  price: "280000000",
  salePrice: null,
  status: "stock",
  artistDue: null,
  verifyCode: "K7 X/9",
  ...over,
});

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <HandicraftsPage />
    </ToastProvider>,
    { tenant },
  );

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

async function fillCommon(user: ReturnType<typeof page>["user"]) {
  stubApi("get", "/persons", { items: [{ id: "a2", displayName: "علی خاتم‌ساز", mobile: null }], total: 1 });
  await user.click(await screen.findByRole("button", { name: "ثبت اثر" }));
  await user.type(await screen.findByLabelText("عنوان اثر"), "قاب آینه خاتم");
  await user.click(screen.getByLabelText("هنرمند"));
  await user.click(await screen.findByRole("option", { name: /علی خاتم‌ساز/ }));
  await user.selectOptions(screen.getByLabelText("رشته"), "khatam");
  await user.type(screen.getByLabelText("شهر"), "شیراز");
  await user.type(screen.getByLabelText("قیمت فروش"), "280000000");
}

describe("handicraft pieces", () => {
  it("checks the line's configuration", () => {
    expect(SANAYE_DASTI_LINE.ok).toBe(true);
  });

  it("lists pieces with their badges, the owed share and the actions it allows", async () => {
    stubApi("get", "/sanaye-dasti/pieces", [
      piece({ id: "1", code: "HC-101", artistDue: "210000000", status: "sold", salePrice: "270000000" }),
      piece({ id: "2", code: "HC-102", mode: "owned", artistDue: "0", city: "" }),
    ]);
    page();
    const sold = await screen.findByTestId("piece-HC-101");
    expect(within(sold).getByText("امانی")).toBeInTheDocument();
    expect(within(sold).getByText("خاتم‌کاری، شیراز")).toBeInTheDocument();
    expect(within(sold).getByText(/سهم هنرمند/)).toBeInTheDocument();
    expect(within(sold).getAllByRole("button").map((b) => b.textContent)).toEqual(["شناسنامه", "تسویه هنرمند"]);
    const owned = screen.getByTestId("piece-HC-102");
    expect(within(owned).getByText("ملکی")).toBeInTheDocument();
    expect(within(owned).getByText("خاتم‌کاری")).toBeInTheDocument();
    expect(within(owned).queryByText(/سهم هنرمند/)).toBeNull();
    expect(within(owned).getAllByRole("button").map((b) => b.textContent)).toEqual(["شناسنامه", "فروش"]);
  });

  it("shows an empty list and a failed one apart", async () => {
    stubError("get", "/sanaye-dasti/pieces", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("اثری ثبت نشده")).toBeNull();
  });

  it("posts a consignment at once with its commission in basis points and no purchase", async () => {
    stubApi("get", "/sanaye-dasti/pieces", []);
    const { user } = page();
    await fillCommon(user);
    const commission = screen.getByLabelText("حق‌العمل (درصد)");
    expect(commission).toHaveValue("25");
    await user.clear(commission);
    await user.type(commission, "۱۲٫۵");
    const posted = stubApi("post", "/sanaye-dasti/pieces", { code: "HC-103", verifyCode: "Q4K9" });
    await user.click(screen.getByRole("button", { name: "ثبت امانی" }));
    await screen.findByText("اثر HC-103 ثبت شد — کد اصالت Q4K9");
    expect(posted[0].body).toEqual({
      title: "قاب آینه خاتم",
      artistId: "a2",
      craft: "khatam",
      city: "شیراز",
      year: null,
      mode: "consignment",
      price: "280000000",
      commissionBp: 1250,
    });
  });

  it.each([
    ["حق‌العمل (درصد)", "1.2.3"],
    ["سال ساخت (شمسی)", "abc"],
  ])("refuses %s typed as %j instead of posting it as 0 or null", async (label, text) => {
    stubApi("get", "/sanaye-dasti/pieces", []);
    const { user } = page();
    await fillCommon(user);
    const posted = stubApi("post", "/sanaye-dasti/pieces", { code: "HC-103", verifyCode: "Q4K9" });
    await user.clear(screen.getByLabelText(label));
    await user.type(screen.getByLabelText(label), text);
    expect(screen.getByText("عدد نامعتبر: " + text)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت امانی" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(posted).toHaveLength(0);
  });

  it.each([
    ["0.0000001", 0],
    ["33.333", 3333],
  ])("sends a commission typed %j as %i basis points", async (typed, bp) => {
    stubApi("get", "/sanaye-dasti/pieces", []);
    const { user } = page();
    await fillCommon(user);
    const commission = screen.getByLabelText("حق‌العمل (درصد)");
    await user.clear(commission);
    await user.type(commission, typed);
    const posted = stubApi("post", "/sanaye-dasti/pieces", { code: "HC-105", verifyCode: "K2" });
    await user.click(screen.getByRole("button", { name: "ثبت امانی" }));
    await screen.findByText("اثر HC-105 ثبت شد — کد اصالت K2");
    expect(posted[0].body).toMatchObject({ mode: "consignment", commissionBp: bp });
  });

  it("registers an owned piece bought for 0 through a settlement of 0", async () => {
    stubApi("get", "/sanaye-dasti/pieces", []);
    stubTreasury();
    const { user } = page();
    await fillCommon(user);
    await user.selectOptions(screen.getByLabelText("نوع"), "owned");
    await user.type(screen.getByLabelText("قیمت خرید"), "0");
    const register = screen.getByRole("button", { name: "پرداخت و ثبت" });
    expect(register).toBeEnabled();
    await user.click(register);
    expect(await screen.findByText("خرید قاب آینه خاتم")).toBeInTheDocument();
    const posted = stubApi("post", "/sanaye-dasti/pieces", { code: "HC-106", verifyCode: "G7" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("اثر HC-106 ثبت شد — کد اصالت G7");
    expect(posted[0].body).toMatchObject({ mode: "owned", buyPrice: "0" });
  });

  it("settles an owned piece's purchase and posts it with payments and no commission; a failure returns to the form", async () => {
    stubApi("get", "/sanaye-dasti/pieces", []);
    stubTreasury();
    const { user } = page();
    await fillCommon(user);
    await user.type(screen.getByLabelText("سال ساخت (شمسی)"), "۱۴۰۳");
    await user.selectOptions(screen.getByLabelText("نوع"), "owned");
    const register = screen.getByRole("button", { name: "پرداخت و ثبت" });
    expect(register).toBeDisabled();
    await user.type(screen.getByLabelText("قیمت خرید"), "200000000");
    await user.click(register);
    expect(await screen.findByText("خرید قاب آینه خاتم")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));

    const failed = stubError("post", "/sanaye-dasti/pieces", 409, { message: "هنرمند نامعتبر است" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("هنرمند نامعتبر است");
    await waitFor(() => expect(screen.queryByText("خرید قاب آینه خاتم")).toBeNull());

    const posted = stubApi("post", "/sanaye-dasti/pieces", { code: "HC-104", verifyCode: "Z1" });
    await user.click(screen.getByRole("button", { name: "پرداخت و ثبت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("اثر HC-104 ثبت شد — کد اصالت Z1");
    const body = posted[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      mode: "owned",
      year: 1403,
      price: "280000000",
      buyPrice: "200000000",
      payments: [{ method: "cash", amount: "200000000", cashBoxId: "box-1" }],
    });
    expect(body).not.toHaveProperty("commissionBp");
    expect(body.opId).toEqual(expect.any(String));
    expect(body.opId).toBe((failed[0].body as { opId: string }).opId);
  });

  it("prints the verification address with the business id and the encoded code", async () => {
    stubApi("get", "/sanaye-dasti/pieces", [piece({ id: "1", code: "HC-101", materials: "چوب" })]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شناسنامه قاب آینه خاتم" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByTestId("verify-address").textContent).toBe(
      window.location.origin + "/verify?t=tenant-1&c=K7%20X%2F9",
    );
    expect(within(dialog).getByText("K7 X/9")).toBeInTheDocument();
    expect(within(dialog).getByText("۱۴۰۴")).toBeInTheDocument();
    expect(within(dialog).getAllByText("—")).toHaveLength(1);
  });

  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://craft.example", "https://craft.example/verify?t=tenant-1&c=K7%20X%2F9"],
    ["no address where none is set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window prints the verification address at %s", async (_, base, line) => {
    inProgramWindow(base);
    stubApi("get", "/sanaye-dasti/pieces", [piece({ id: "1", code: "HC-101" })]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شناسنامه قاب آینه خاتم" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByTestId("verify-address").textContent).toBe(line);
  });

  it("pays the artist's share without credit and sells a piece through the settlement", async () => {
    stubApi("get", "/sanaye-dasti/pieces", [piece({ id: "1", code: "HC-101", artistDue: "210000000", status: "sold" })]);
    stubTreasury();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تسویه هنرمند قاب آینه خاتم" }));
    expect(await screen.findByText("تسویه با علی خاتم‌ساز — قاب آینه خاتم")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const paid = stubApi("post", "/sanaye-dasti/pieces/1/payout", null);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تسویه با هنرمند ثبت شد");
    expect(paid[0].body).toMatchObject({ payments: [{ method: "cash", amount: "210000000" }], opId: expect.any(String) });
  });

  it("sells at the list price to a chosen buyer", async () => {
    stubApi("get", "/sanaye-dasti/pieces", [piece({ id: "2", code: "HC-102" })]);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "سارا احمدی", mobile: null }], total: 1 });
    stubTreasury();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش قاب آینه خاتم" }));
    const settle = await screen.findByRole("button", { name: "تسویه" });
    expect(settle).toBeDisabled();
    await user.click(screen.getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
    await user.click(settle);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const sold = stubApi("post", "/sanaye-dasti/pieces/2/sell", null);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("«قاب آینه خاتم» فروخته شد");
    expect(sold[0].body).toMatchObject({ buyerId: "c1", price: "280000000", payments: [{ amount: "280000000" }] });
  });
});
