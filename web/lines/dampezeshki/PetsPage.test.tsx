import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { DAMPEZESHKI_LINE, PetsPage, type Pet } from "./index";

const pet = (over: Partial<Pet> & { id: string }): Pet => ({
  name: "ملوس",
  speciesLabel: "گربه",
  breed: "پرشین",
  sex: "female",
  age: "۲ سال",
  weight: 4.2,
  owner: "سارا مرادی",
  microchip: null,
  nextDue: null,
  vaccines: [],
  visits: [],
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <PetsPage />
    </ToastProvider>,
  );

const OWNERS = { items: [{ id: "o1", displayName: "سارا مرادی", mobile: null }], total: 1 };

describe("pet records", () => {
  it("carries a line definition that passes its check", () => {
    expect(DAMPEZESHKI_LINE).toMatchObject({ ok: true });
  });

  it("shows each animal's card, the latest visit only, and filters by owner", async () => {
    const asked = stubApi("get", "/dampezeshki/pets", ({ url }) =>
      url.searchParams.get("ownerId")
        ? []
        : [
            pet({
              id: "a",
              microchip: "982000123456789",
              nextDue: { vaccine: "هاری", at: "2025-03-10T08:30:00Z", overdue: true },
              vaccines: [{ vaccine: "سه‌گانه", givenAt: "2024-03-10T08:30:00Z" }],
              visits: [
                { at: "2025-02-01T08:30:00Z", diagnosis: null },
                { at: "2025-01-01T08:30:00Z", diagnosis: "سرماخوردگی" },
              ],
            }),
            pet({ id: "b", name: "رکس", speciesLabel: "سگ", breed: null, sex: "", age: null, weight: null }),
          ],
    );
    stubApi("get", "/persons", OWNERS);
    const { user } = page();
    const card = await screen.findByTestId("pet-a");
    expect(card).toHaveTextContent("پرشین، ماده، ۲ سال، ۴٫۲ کیلو");
    expect(card).toHaveTextContent("چیپ: 982000123456789");
    expect(card).toHaveTextContent("واکسن‌ها: سه‌گانه (");
    expect(card).toHaveTextContent("آخرین ویزیت: ۱۳ بهمن — —");
    expect(card).not.toHaveTextContent("سرماخوردگی");
    expect(screen.getByText(/^هاری: /)).toBeInTheDocument();
    expect(screen.getByText("رکس — سگ")).toBeInTheDocument();
    expect(screen.getByTestId("pet-b")).toHaveTextContent(/^صاحب: سارا مرادی/);

    await user.click(screen.getByLabelText("صاحب حیوان"));
    await user.click(await screen.findByRole("option", { name: /سارا مرادی/ }));
    await screen.findByText("پرونده‌ای ثبت نشده");
    expect(asked.at(-1)?.url.searchParams.get("ownerId")).toBe("o1");
  });

  it("shows a failed list as an error with a retry", async () => {
    stubError("get", "/dampezeshki/pets", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("پرونده‌ای ثبت نشده")).toBeNull();
  });

  it.each([
    [{ candidates: 3, sent: 3 }, "۳ پیامک یادآور واکسن ارسال شد"],
    [{ candidates: 0, sent: 3 }, "یادآور جدیدی لازم نیست"],
  ])("answers a reminder run %o with «%s»", async (answer, notice) => {
    stubApi("get", "/dampezeshki/pets", []);
    stubApi("post", "/dampezeshki/vaccines/remind", answer);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیامک یادآور واکسن" }));
    await screen.findByText(notice);
  });

  it("registers an animal without a sex as the empty text, leaving empty texts out", async () => {
    stubApi("get", "/dampezeshki/pets", []);
    stubApi("get", "/persons", OWNERS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "حیوان" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByLabelText("صاحب حیوان"));
    await user.click(await screen.findByRole("option", { name: /سارا مرادی/ }));
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await user.type(within(dialog).getByLabelText("نام"), "  ");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام"), "پیشی");
    await user.selectOptions(within(dialog).getByLabelText("گونه"), "rabbit");
    const posted = stubApi("post", "/dampezeshki/pets", {});
    await user.click(save);
    await screen.findByText("پرونده ثبت شد");
    expect(posted[0].body).toEqual({ ownerId: "o1", name: "  پیشی", species: "rabbit", sex: "", birthDate: null });
  });

  it.each([
    ["۴٫۲", 4.2],
    ["", null],
    ["0", null],
  ])("sends a visit with the weight «%s» as %s", async (typed, weightKg) => {
    stubApi("get", "/dampezeshki/pets", [pet({ id: "a" })]);
    const posted = stubApi("post", "/dampezeshki/pets/a/visits", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ویزیت ملوس" }));
    if (typed) await user.type(await screen.findByLabelText("وزن (کیلو)"), typed);
    await user.type(await screen.findByLabelText("تشخیص"), "سالم");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("ویزیت ثبت شد");
    expect(posted[0].body).toEqual({ weightKg, diagnosis: "سالم" });
  });

  it("refuses a weight with letters instead of sending it as nothing", async () => {
    stubApi("get", "/dampezeshki/pets", [pet({ id: "a" })]);
    const posted = stubApi("post", "/dampezeshki/pets/a/visits", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ویزیت ملوس" }));
    await user.type(await screen.findByLabelText("وزن (کیلو)"), "۴کیلو");
    expect(screen.getByText("عدد نامعتبر: ۴کیلو")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(posted).toHaveLength(0);
  });

  it("sells a vaccination through the settlement at the vaccine's price, credit allowed", async () => {
    stubApi("get", "/dampezeshki/pets", [pet({ id: "a" })]);
    stubApi("get", "/items", { items: [{ id: "v1", name: "واکسن هاری", salePrice: "4500000" }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تزریق واکسن ملوس" }));
    expect(await screen.findByRole("button", { name: "تسویه و ثبت" })).toBeDisabled();
    await user.click(screen.getByLabelText("واکسن"));
    await user.click(await screen.findByRole("option", { name: /واکسن هاری/ }));
    await user.type(screen.getByLabelText("دامپزشک"), "دکتر نادری");
    await user.click(screen.getByRole("button", { name: "تسویه و ثبت" }));
    expect(await screen.findByText("واکسن هاری — ملوس")).toBeInTheDocument();
    expect(await screen.findByRole("button", { name: "همه نسیه" })).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/dampezeshki/pets/a/vaccines", { nextDue: "2026-03-10T08:30:00Z" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText(/^واکسن ثبت شد — نوبت بعد /);
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toEqual({
      itemId: "v1",
      vet: "دکتر نادری",
      payments: [{ method: "cash", amount: "4500000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  // A price that is not a digit string ("4,500,000") never gets this far: the
  // item lookup's answer is refused as a whole (see the lookups' tests).
  it.each([null, "-1"])("stops a vaccination whose price arrives as %j with an error instead of settling 0", async (salePrice) => {
    stubApi("get", "/dampezeshki/pets", [pet({ id: "a" })]);
    stubApi("get", "/items", { items: [{ id: "v1", name: "واکسن هاری", salePrice }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تزریق واکسن ملوس" }));
    await user.click(await screen.findByLabelText("واکسن"));
    await user.click(await screen.findByRole("option", { name: /واکسن هاری/ }));
    expect(screen.getByRole("alert")).toHaveTextContent("قیمت فروش واکسن هاری از سرویس خوانا نیست");
    expect(screen.getByRole("button", { name: "تسویه و ثبت" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(screen.queryByText("واکسن هاری — ملوس")).toBeNull();
  });
});
