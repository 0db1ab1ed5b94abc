import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider, addDaysAtNoon, localNoonTimestamp, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { FilesPage, agentShareBp, matchTone, splitDistricts, type EstateBoard, type EstateFile } from "./FilesPage";

const saleFile: EstateFile = {
  id: "f1",
  number: "101",
  title: "آپارتمان نوساز",
  dealType: "sale",
  propertyType: "apartment",
  typeLabel: "آپارتمان",
  district: "ونک",
  areaM2: 120,
  rooms: 3,
  price: "95000000000",
  owner: "فرهاد کریمی",
  features: ["parking", "elevator"],
};

const rentFile: EstateFile = {
  ...saleFile,
  id: "f2",
  number: "102",
  title: "واحد اجاره‌ای",
  dealType: "rent",
  price: null,
  deposit: "3000000000",
  rent: "250000000",
  features: [],
};

const board = (extra: Partial<EstateBoard> = {}): EstateBoard => ({
  renewals: [
    { id: "r1", title: "واحد ۹۰ متری", lessor: "مریم", tenant: "سمیرا", endsAt: "2026-12-10T08:30:00Z", daysLeft: -3, deposit: "1", rent: "2", reminded: false },
    { id: "r2", title: "واحد شمالی", lessor: "مریم", tenant: "علی", endsAt: "2027-01-10T08:30:00Z", daysLeft: 20, deposit: "1", rent: "2", reminded: true },
  ],
  seekers: [
    {
      id: "s1",
      person: "علی رستمی",
      dealType: "sale",
      propertyType: "apartment",
      maxPrice: "100000000000",
      minArea: 100,
      districts: ["ونک", "شهرک غرب"],
      matches: [
        { fileId: "f1", number: "101", title: "آپارتمان نوساز", district: "ونک", score: 80 },
        { fileId: "f9", number: "109", title: "دیگری", district: null, score: 79 },
        { fileId: "f8", number: "108", title: "سومی", district: null, score: 49 },
      ],
    },
    { id: "s2", person: "سمیرا جلالی", dealType: "rent", propertyType: null, maxDeposit: null, maxRent: "300000000", districts: [], matches: [{ fileId: "f2", number: "102", title: "واحد اجاره‌ای", district: "ونک", score: 60 }] },
    { id: "s3", person: "بی‌تطبیق", dealType: "sale", propertyType: null, districts: [], matches: [] },
  ],
  files: [saleFile, rentFile],
  ...extra,
});

function stubPage(answer: EstateBoard = board()) {
  stubApi("get", "/amlak/board", answer);
  return stubApi("get", "/persons", { items: [{ id: "p1", displayName: "حمید توکلی" }], total: 1 });
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <FilesPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions: ["*"], mode: "full", role: "مدیر" } as never }) },
  );

describe("figures", () => {
  it.each([
    [true, "30", 3000],
    [true, "12.5", 1250],
    [true, "۱۲٫۵", 1250],
    [true, "abc", null],
    [false, "12.5", 0],
  ])("with an agent %s a share of %j is %j basis points", (hasAgent, typed, bp) => {
    expect(agentShareBp(hasAgent, typed)).toBe(bp);
  });

  it.each([
    [80, "green"],
    [79, "amber"],
    [50, "amber"],
    [49, "neutral"],
  ])("a match scored %s is %s", (score, tone) => {
    expect(matchTone(score)).toBe(tone);
  });

  it("splits districts at either comma", () => {
    expect(splitDistricts(" ونک، شهرک غرب , ,")).toEqual(["ونک", "شهرک غرب"]);
  });
});

describe("board", () => {
  it("shows renewals, seekers with scored matches and files", async () => {
    stubPage();
    renderPage();
    expect(await screen.findByText("۳ روز گذشته")).toHaveClass("bg-red-100");
    expect(screen.getByText("۲۰ روز مانده")).toHaveClass("bg-amber-100");
    expect(screen.getByText("یادآور ارسال شد")).toBeInTheDocument();
    expect(screen.getByText("متقاضیان (۳)")).toBeInTheDocument();
    expect(screen.getByText("۸۰٪")).toHaveClass("bg-green-100");
    expect(screen.getByText("۷۹٪")).toHaveClass("bg-amber-100");
    expect(screen.getByText("۴۹٪")).toHaveClass("bg-gray-100");
    expect(screen.getByText("تا ۱۰۰٬۰۰۰٬۰۰۰٬۰۰۰، حداقل ۱۰۰ متر، ونک، شهرک غرب")).toBeInTheDocument();
    expect(screen.getByText("ودیعه تا —، اجاره تا ۳۰۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("فایل منطبقی نیست")).toBeInTheDocument();
    const row = screen.getByText("واحد اجاره‌ای", { selector: "td" }).closest("tr")!;
    expect(within(row).getByText("رهن و اجاره، آپارتمان")).toBeInTheDocument();
    expect(within(row).getByText("۱۲۰ م، ۳ خواب")).toBeInTheDocument();
  });

  it("sends a reminder", async () => {
    stubPage();
    const sent = stubApi("post", "/amlak/renewals/r1/remind", { sent: 2 });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "پیامک یادآور واحد ۹۰ متری" }));
    await screen.findByText("۲ پیامک یادآور تمدید ارسال شد");
    expect(sent[0].body).toBeUndefined();
  });

  it("shows a failed board with a retry", async () => {
    stubError("get", "/amlak/board", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("contracts", () => {
  it("makes a sale contract with null dates and no agent share, once the code has four characters", async () => {
    stubPage();
    const posted = stubApi("post", "/amlak/contracts", { number: "55", sellerFee: "1900000000" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "قرارداد علی رستمی فایل 101" }));
    expect(await screen.findByText("قرارداد فروش: آپارتمان نوساز")).toBeInTheDocument();
    expect(screen.queryByLabelText("شروع اجاره")).not.toBeInTheDocument();
    const go = screen.getByRole("button", { name: "انعقاد قرارداد" });
    await user.type(screen.getByLabelText("کد رهگیری"), " AB1 ");
    expect(go).toBeDisabled();
    await user.type(screen.getByLabelText("کد رهگیری"), "2");
    await user.click(go);
    await screen.findByText("قرارداد ۵۵ قطعی شد — کمیسیون هر طرف ۱٬۹۰۰٬۰۰۰٬۰۰۰ ریال");
    expect(posted[0].body).toEqual({
      fileId: "f1",
      seekerId: "s1",
      trackingCode: " AB1 2",
      agentId: null,
      agentShareBp: 0,
      startsAt: null,
      endsAt: null,
    });
  });

  it.each([
    ["30", 3000],
    ["12.5", 1250],
  ])("a rent contract with an agent at %s %% posts %s and both days at noon", async (share, bp) => {
    const persons = stubPage();
    const posted = stubApi("post", "/amlak/contracts", { number: "56", sellerFee: "100" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "قرارداد سمیرا جلالی فایل 102" }));
    expect(await screen.findByText("قرارداد رهن و اجاره: واحد اجاره‌ای")).toBeInTheDocument();
    await user.type(screen.getByLabelText("کد رهگیری"), "TR-9911");
    await user.click(screen.getByLabelText("مشاور (اختیاری)"));
    await user.click(await screen.findByRole("option", { name: /حمید توکلی/ }));
    expect(persons.at(-1)!.url.searchParams.get("role")).toBe("employee");
    const shareBox = screen.getByLabelText("سهم مشاور (٪)");
    if (share !== "30") {
      await user.clear(shareBox);
      await user.type(shareBox, share);
    }
    await user.click(screen.getByRole("button", { name: "انعقاد قرارداد" }));
    await screen.findByText(/قرارداد ۵۶ قطعی شد/);
    const today = todayIso();
    expect(posted[0].body).toMatchObject({
      agentId: "p1",
      agentShareBp: bp,
      startsAt: localNoonTimestamp(today),
      endsAt: localNoonTimestamp(addDaysAtNoon(today, 365)),
    });
  });
});

describe("files and seekers", () => {
  it("needs an owner and an area, sends rooms as 0, and only the chosen deal type's amounts", async () => {
    stubPage();
    const posted = stubApi("post", "/amlak/files", { number: "103" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "فایل جدید" }));
    const save = await screen.findByRole("button", { name: "ثبت" });
    await user.type(screen.getByLabelText("عنوان"), "مغازه");
    await user.type(screen.getByLabelText("متراژ"), "0");
    await user.type(screen.getByLabelText("قیمت"), "5000");
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("مالک"));
    await user.click(await screen.findByRole("option", { name: /حمید توکلی/ }));
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("متراژ"));
    await user.type(screen.getByLabelText("متراژ"), "۴۵٫۵");
    await user.selectOptions(screen.getByLabelText("نوع معامله"), "rent");
    await user.type(screen.getByLabelText("ودیعه"), "700");
    await user.type(screen.getByLabelText("اجاره ماهانه"), "80");
    await user.selectOptions(screen.getByLabelText("نوع معامله"), "sale");
    expect(screen.getByLabelText("قیمت")).toHaveValue("5٬000");
    await user.click(screen.getByLabelText("پارکینگ"));
    await user.click(save);
    await screen.findByText("فایل ۱۰۳ ثبت شد");
    expect(posted[0].body).toEqual({
      ownerId: "p1",
      dealType: "sale",
      propertyType: "apartment",
      title: "مغازه",
      areaM2: 45.5,
      rooms: 0,
      floor: null,
      buildYear: null,
      price: "5000",
      features: ["parking"],
    });
  });

  it("registers a rent seeker with split districts and any property type", async () => {
    stubPage();
    const posted = stubApi("post", "/amlak/seekers", undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "متقاضی جدید" }));
    await user.click(await screen.findByRole("combobox", { name: "متقاضی" }));
    await user.click(await screen.findByRole("option", { name: /حمید توکلی/ }));
    await user.type(screen.getByLabelText("بودجه حداکثر"), "900");
    await user.selectOptions(screen.getByLabelText("نوع معامله"), "rent");
    await user.type(screen.getByLabelText("اجاره حداکثر"), "40");
    await user.type(screen.getByLabelText("محله‌ها (با ، جدا کنید)"), "ونک، شهرک غرب , ");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("متقاضی ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      dealType: "rent",
      propertyType: null,
      maxPrice: null,
      maxDeposit: null,
      maxRent: "40",
      minArea: null,
      districts: ["ونک", "شهرک غرب"],
      features: [],
    });
  });
});
