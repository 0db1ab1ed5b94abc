import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { HubPage, type CharityHub } from "./HubPage";

const HUB: CharityHub = {
  projects: [
    {
      id: "pr1",
      title: "مدرسه روستایی",
      status: "active",
      target: "8000000000",
      raised: "3200000000",
      spent: "800000000",
      available: "2400000000",
      progressPct: 40,
      spentPct: 25,
    },
    { id: "pr2", title: "بسته زمستانی", status: "active", target: "600000000", raised: "0", spent: "0", available: "0", progressPct: 0, spentPct: 0 },
  ],
  beneficiaries: [
    { id: "b1", name: "زهرا حیدری", familySize: 4, need: "livelihood", needLabel: "معیشت", monthlyAid: "25000000", received: "50000000", status: "active" },
  ],
  sponsorships: [
    { id: "s1", donor: "پروین اکبری", donorId: "d2", beneficiary: "زهرا حیدری", monthly: "20000000", paid: "40000000", arrears: "20000000", months: 3 },
  ],
  receipts: [],
};

const persons = [{ id: "d1", displayName: "محمود فرهادی", mobile: "09120000041", nationalId: null }];

function page(hub: CharityHub = HUB) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/kheirie/hub", hub);
  stubApi("get", "/persons", { items: persons, total: 1 });
  stubApi("get", "/items", { items: [{ id: "i1", name: "بسته معیشتی ماهانه" }], total: 1 });
  return renderWithProviders(
    <ToastProvider>
      <HubPage />
    </ToastProvider>,
  );
}

const settle = async (user: ReturnType<typeof page>["user"], path: string, answer?: object) => {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  const posted = stubApi("post", path, answer);
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
  return posted;
};

describe("projects", () => {
  it("draws the progress bar and the figures", async () => {
    page();
    const bar = await screen.findByRole("progressbar", { name: "پیشرفت مدرسه روستایی" });
    expect(bar).toHaveAttribute("aria-valuenow", "40");
    expect(screen.getByText("۳٬۲۰۰٬۰۰۰٬۰۰۰ از ۸٬۰۰۰٬۰۰۰٬۰۰۰ (۴۰٪)")).toBeInTheDocument();
    expect(screen.getByText("هزینه‌شده ۸۰۰٬۰۰۰٬۰۰۰ (۲۵٪ کمک‌ها)، مانده ۲٬۴۰۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
  });

  it.each([
    ["0", "0"],
    ["8,000,000,000", "8000000000"],
  ])("saves a project with the target %j as %s", async (typed, target) => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پروژه جدید" }));
    await user.type(await screen.findByLabelText("عنوان"), "آب‌رسانی");
    await user.type(screen.getByLabelText("مبلغ هدف"), typed);
    const posted = stubApi("post", "/kheirie/projects", undefined);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(posted).toHaveLength(1));
    expect(posted[0].body).toEqual({ title: "آب‌رسانی", target });
  });
});

describe("donations", () => {
  it("needs a donor; a typed name alone posts personId null with the name, then shows the receipt", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت کمک" }));
    await user.type(await screen.findByLabelText("مبلغ"), "۵۰۰۰۰۰۰");
    expect(screen.getByRole("button", { name: "دریافت" })).toBeDisabled();
    await user.type(screen.getByLabelText("یا نام (بدون پرونده)"), "  نیکوکار ناشناس ");
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    const posted = await settle(user, "/kheirie/donations", {
      id: "r9",
      number: 1042,
      donor: "نیکوکار ناشناس",
      purpose: "کمک عمومی",
      amount: "5000000",
      createdAt: "2025-03-05T08:30:00Z",
    });
    await screen.findByText("رسید ۱۰۴۲ صادر شد");
    expect(posted[0].body).toMatchObject({
      personId: null,
      donorName: "نیکوکار ناشناس",
      projectId: null,
      sponsorshipId: null,
      payments: [expect.objectContaining({ amount: "5000000" })],
      opId: expect.any(String),
    });
    expect(await screen.findByText("رسید کمک شماره ۱۰۴۲")).toBeInTheDocument();
    expect(screen.getByText("با سپاس از نیکوکار ناشناس")).toBeInTheDocument();
  });

  it("takes a sponsorship's donor and starts at its monthly amount", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "دریافت کفالت پروین اکبری" }));
    expect(await screen.findByText("کفالت پروین اکبری برای زهرا حیدری")).toBeInTheDocument();
    expect(screen.queryByLabelText("کمک‌کننده")).not.toBeInTheDocument();
    expect(screen.getByLabelText("مبلغ")).toHaveValue("20٬000٬000");
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    const posted = await settle(user, "/kheirie/donations", { number: 7 });
    await screen.findByText("رسید ۷ صادر شد");
    expect(posted[0].body).toMatchObject({ personId: "d2", sponsorshipId: "s1", projectId: null });
    expect(posted[0].body).not.toHaveProperty("donorName");
  });
});

describe("aid", () => {
  it("offers only projects with money left and pays cash aid from the chosen one", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پرداخت کمک به زهرا حیدری" }));
    const source = await screen.findByLabelText("از محل پروژه (اختیاری)");
    expect([...(source as HTMLSelectElement).options].map((o) => o.textContent)).toEqual(["عمومی", "مدرسه روستایی"]);
    expect(screen.getByLabelText("مبلغ")).toHaveValue("25٬000٬000");
    await user.selectOptions(source, "pr1");
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    expect(await screen.findByText("کمک نقدی به زهرا حیدری")).toBeInTheDocument();
    const posted = await settle(user, "/kheirie/aid");
    await screen.findByText("کمک به زهرا حیدری ثبت شد");
    expect(posted[0].body).toMatchObject({ beneficiaryId: "b1", projectId: "pr1", payments: [expect.objectContaining({ amount: "25000000" })] });
  });

  it.each<[string, boolean, string]>([
    ["1.2345", false, ""],
    ["2", true, "2"],
    ["۲٫۵", true, "2.5"],
    ["دو", false, ""],
  ])("goods of %j: ready %s", async (qty, ready, sent) => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پرداخت کمک به زهرا حیدری" }));
    await user.selectOptions(await screen.findByLabelText("نوع کمک"), "goods");
    await user.click(screen.getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /بسته معیشتی/ }));
    const box = screen.getByLabelText("تعداد");
    await user.clear(box);
    await user.type(box, qty);
    const deliver = screen.getByRole("button", { name: "ثبت تحویل" });
    expect(deliver).toHaveProperty("disabled", !ready);
    if (!ready) return;
    const posted = stubApi("post", "/kheirie/aid", undefined);
    await user.click(deliver);
    await screen.findByText("کمک به زهرا حیدری ثبت شد");
    expect(posted[0].body).toEqual({ beneficiaryId: "b1", projectId: null, itemId: "i1", qty: sent });
  });
});

describe("records", () => {
  it("sends an empty household size as 1 and an empty monthly aid as 0; refuses letters and 0", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "مددجو" }));
    await user.click(await screen.findByLabelText("شخص"));
    await user.click(await screen.findByRole("option", { name: /محمود فرهادی/ }));
    const size = screen.getByLabelText("بعد خانوار");
    await user.clear(size);
    await user.type(size, "سه");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(size);
    await user.type(size, "0");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    expect(screen.getByText("«بعد خانوار» دست‌کم ۱ است")).toBeInTheDocument();
    await user.clear(size);
    const posted = stubApi("put", "/kheirie/beneficiaries", undefined);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("مددجو ثبت شد");
    expect(posted[0].body).toEqual({ personId: "d1", familySize: 1, need: "livelihood", monthlyAid: "0" });
  });

  it("cannot save a sponsorship without a beneficiary in the hub", async () => {
    const { user } = page({ ...HUB, beneficiaries: [] });
    await user.click(await screen.findByRole("button", { name: "کفالت جدید" }));
    await user.click(await screen.findByLabelText("نیکوکار"));
    await user.click(await screen.findByRole("option", { name: /محمود فرهادی/ }));
    await user.type(screen.getByLabelText("مبلغ ماهانه"), "10000000");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });
});
