import { describe, expect, it } from "vitest";
import { act, screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { SeasonPage } from "./SeasonPage";
import type { FarmerFile } from "./model";

const file = (over: Partial<FarmerFile> & { id: string; name: string }): FarmerFile => ({
  personId: `p-${over.id}`,
  mobile: "09120000001",
  village: "قاسم‌آباد",
  crops: "گندم، جو",
  areaHa: "12.5",
  harvestAt: "2025-06-20T08:30:00Z",
  limit: "1250000000",
  balance: "300000000",
  available: "950000000",
  dues: [],
  ...over,
});

const FARMERS = [
  file({
    id: "f1",
    name: "حسن رضایی",
    dues: [
      { dueDate: "2025-06-20T08:30:00Z", invoice: 2041, amount: "180000000" },
      { dueDate: "2025-06-20T08:30:00Z", invoice: 2050, amount: "20000000" },
    ],
  }),
  file({ id: "f2", name: "علی کریمی", harvestAt: null, dues: [{ dueDate: "2025-07-01T08:30:00Z", invoice: 2060, amount: "100000000" }] }),
  file({ id: "f3", name: "رضا نادری" }),
];

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <SeasonPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );

describe("farmers and harvest-time credit", () => {
  it("sums every farmer's dues in the header and lists each due", async () => {
    stubApi("get", "/nahade/farmers", FARMERS);
    page();
    expect(await screen.findByText(/مجموع سررسیدهای باز: ۳۰۰٬۰۰۰٬۰۰۰ ریال/)).toBeInTheDocument();
    const hasan = screen.getByText("حسن رضایی").closest("tr")!;
    expect(within(hasan).getByText(/فاکتور ۲۰۴۱، ۱۸۰٬۰۰۰٬۰۰۰/)).toBeInTheDocument();
    expect(within(hasan).getByText("۱۲٫۵ هکتار")).toBeInTheDocument();
    const ali = screen.getByText("علی کریمی").closest("tr")!;
    expect(within(ali).getAllByText("—")).toHaveLength(1);
    const reza = screen.getByText("رضا نادری").closest("tr")!;
    expect(within(reza).getByText("—")).toBeInTheDocument();
  });

  it("gives no total of the dues while the farmers are loading or after they failed", async () => {
    const gate = holdAnswers();
    stubApi("get", "/nahade/farmers", async () => {
      await gate.held();
      return Response.json({ message: "خطای سرور" }, { status: 500 });
    });
    page();
    expect((await screen.findAllByText("سقف اعتبار فصل = سطح زیر کشت × سقف هر هکتار")).length).toBeGreaterThan(0);
    await act(async () => gate.release());
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText(/مجموع سررسیدهای باز/)).not.toBeInTheDocument();
  });

  it("stores an edited file with the harvest day at local noon, and an emptied date as null", async () => {
    stubApi("get", "/nahade/farmers", FARMERS);
    const put = stubApi("put", "/nahade/farmers");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ویرایش حسن رضایی" }));
    let dialog = await screen.findByRole("dialog", { name: "پرونده حسن رضایی" });
    expect(within(dialog).queryByLabelText("کشاورز")).toBeNull();
    expect(within(dialog).getByLabelText("تاریخ برداشت")).toHaveValue("1404/03/30");
    await user.clear(within(dialog).getByLabelText("سطح زیر کشت (هکتار)"));
    await user.type(within(dialog).getByLabelText("سطح زیر کشت (هکتار)"), "۱۴٫۲۵");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("پرونده کشاورز ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toMatchObject({ personId: "p-f1", village: "قاسم‌آباد", crops: "گندم، جو", areaHa: "14.25" });
    const harvest = new Date((put[0].body as { harvestAt: string }).harvestAt);
    expect(harvest.getHours()).toBe(12);
    await user.click(await screen.findByRole("button", { name: "ویرایش حسن رضایی" }));
    dialog = await screen.findByRole("dialog", { name: "پرونده حسن رضایی" });
    await user.clear(within(dialog).getByLabelText("تاریخ برداشت"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findAllByText("پرونده کشاورز ذخیره شد");
    expect(put[1]?.body).toMatchObject({ harvestAt: null });
  });

  it("opens the harvest day the list shows, for a day stored at Tehran's midnight", async () => {
    const zone = process.env.TZ;
    process.env.TZ = "Asia/Tehran";
    try {
      stubApi("get", "/nahade/farmers", [file({ id: "f1", name: "حسن رضایی", harvestAt: "2025-06-19T20:30:00Z" })]);
      const { user } = page();
      expect(await screen.findByText("۳۰ خرداد ۱۴۰۴")).toBeInTheDocument();
      await user.click(screen.getByRole("button", { name: "ویرایش حسن رضایی" }));
      const dialog = await screen.findByRole("dialog", { name: "پرونده حسن رضایی" });
      expect(within(dialog).getByLabelText("تاریخ برداشت")).toHaveValue("1404/03/30");
    } finally {
      process.env.TZ = zone;
    }
  });

  it("needs a farmer and a readable area for a new file", async () => {
    stubApi("get", "/nahade/farmers", []);
    stubApi("get", "/persons", { items: [{ id: "p9", displayName: "مهدی صالحی", mobile: "0913" }], total: 1 });
    const put = stubApi("put", "/nahade/farmers");
    const { user } = page();
    expect(await screen.findByText("پرونده کشاورزی ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "پرونده کشاورز" })[0]);
    const dialog = await screen.findByRole("dialog", { name: "پرونده کشاورز" });
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    await user.type(within(dialog).getByLabelText("سطح زیر کشت (هکتار)"), "8");
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByLabelText("کشاورز"));
    await user.click(await screen.findByRole("option", { name: /مهدی صالحی/ }));
    expect(save).toBeEnabled();
    await user.click(save);
    expect(await screen.findByText("پرونده کشاورز ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ personId: "p9", village: "", crops: "", areaHa: "8", harvestAt: null });
  });
});
