import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { DimensionalPage } from "./DimensionalPage";
import { parsePieces, type Remnant, type RollList } from "./model";

const ROLLS: RollList = {
  stockM: "62.5",
  rollsM: "60",
  rolls: [
    { id: "r1", code: "R-101", initialCm: 5000, remainingCm: 3250, widthCm: 140, status: "active" },
    { id: "r2", code: "R-102", initialCm: 3000, remainingCm: 40, widthCm: "", status: "remnant" },
    { id: "r3", code: "R-103", initialCm: 3000, remainingCm: 0, widthCm: null, status: "finished" },
  ],
};
const REMNANTS: Remnant[] = [{ id: "r2", item: { name: "پارچه کتان" }, code: "R-102", remainingCm: 40 }];

function stubPage(opts: { rolls?: RollList; remnants?: Remnant[] } = {}) {
  stubApi("get", "/items", { items: [{ id: "cloth", name: "پارچه کتان", salePrice: "250000" }], total: 1 });
  const rolls = stubApi("get", "/x/dimensional/rolls", opts.rolls ?? ROLLS);
  stubApi("get", "/x/dimensional/remnants", opts.remnants ?? REMNANTS);
  return { rolls };
}

function renderPage(permissions?: string[]) {
  return renderWithProviders(
    <ToastProvider>
      <DimensionalPage />
    </ToastProvider>,
    permissions ? { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "فروشنده" } }) } : {},
  );
}

type User = ReturnType<typeof renderPage>["user"];

async function pickCloth(user: User) {
  await user.click(screen.getByLabelText("کالای متری"));
  await user.click(await screen.findByRole("option", { name: /پارچه کتان/ }));
  await screen.findByText("R-101", { selector: "td bdi" });
}

async function retype(user: User, box: HTMLElement, text: string) {
  await user.clear(box);
  if (text) await user.type(box, text);
}

afterEach(() => vi.restoreAllMocks());

describe("rolls card", () => {
  it("asks for a cloth first, then says how to enter the first roll of one that has none", async () => {
    stubPage({ rolls: { stockM: "0", rollsM: "0", rolls: [] }, remnants: [] });
    const { user } = renderPage();
    expect(await screen.findByText("کالای متری را انتخاب کنید")).toBeInTheDocument();
    expect(await screen.findByText("تکه‌ای وجود ندارد")).toBeInTheDocument();
    await user.click(screen.getByLabelText("کالای متری"));
    await user.click(await screen.findByRole("option", { name: /پارچه کتان/ }));
    expect(await screen.findByText("رولی ثبت نشده")).toBeInTheDocument();
    expect(screen.getByText(/«ثبت رول» را بزنید/)).toBeInTheDocument();
    expect(screen.queryByText("کالای متری را انتخاب کنید")).toBeNull();
  });
});

describe("calculators", () => {
  it.each([
    ["120", "250", "2", "۶٫۰۰۰ متر مربع"],
    ["120", "250", "0", "۳٫۰۰۰ متر مربع"],
    ["1٬200", "۲۵۰", "1", "۳۰٫۰۰۰ متر مربع"],
    ["۱۲۰٫۴", "100", "1", "۱٫۲۰۰ متر مربع"],
    ["abc", "250", "1", "۰٫۰۰۰ متر مربع"],
  ])("width %o by length %o, count %o: %o", async (width, length, count, area) => {
    stubPage();
    const { user } = renderPage();
    await retype(user, screen.getByLabelText("عرض"), width);
    await retype(user, screen.getByLabelText("طول"), length);
    await retype(user, screen.getByLabelText("تعداد"), count);
    expect(screen.getByLabelText("مساحت")).toHaveTextContent(area);
  });

  it("counts tile boxes with the waste allowance once an area is given", async () => {
    stubPage();
    const { user } = renderPage();
    expect(screen.queryByLabelText("تعداد کارتن")).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("متراژ لازم"), "10");
    expect(screen.getByLabelText("تعداد کارتن")).toHaveTextContent("۸ کارتن");
    await retype(user, screen.getByLabelText("پرت (٪)"), "0");
    expect(screen.getByLabelText("تعداد کارتن")).toHaveTextContent("۷ کارتن");
    await retype(user, screen.getByLabelText("هر کارتن (م²)"), "");
    expect(screen.queryByLabelText("تعداد کارتن")).not.toBeInTheDocument();
  });

  it("plans the cut of every piece, and shows the engine's refusal in red", async () => {
    stubPage();
    const { user } = renderPage();
    const pieces = screen.getByLabelText("قطعه‌ها");
    await user.type(pieces, "250×2، 180");
    const result = screen.getByLabelText("نتیجه برش");
    expect(within(result).getByText("۲ شاخه، بهره‌وری ۵۶٫۷٪، پرت ۵۱۹٫۷ سانت")).toBeInTheDocument();
    expect(within(result).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "۲۵۰ + ۲۵۰ (پرت ۹۹٫۷)",
      "۱۸۰ (پرت ۴۲۰٫۰)",
    ]);
    await retype(user, pieces, "700");
    expect(screen.getByRole("alert")).toHaveTextContent("قطعه 700 سانتی‌متری از طول شاخه بلندتر است");
    expect(screen.getByRole("alert")).toHaveClass("text-red-600");
    expect(screen.queryByLabelText("نتیجه برش")).not.toBeInTheDocument();
    await retype(user, screen.getByLabelText("طول شاخه (سانت)"), "");
    expect(screen.getByRole("alert")).toHaveTextContent("طول شاخه باید مثبت باشد");
  });

  it.each<[string, number[]]>([
    ["250×2، 180", [250, 250, 180]],
    ["120×0", [120]],
    ["90x3,\n60*1", [90, 90, 90, 60]],
    ["۱۲۰×۲", [120, 120]],
    ["0×5، abc، ×2", []],
    ["1٬200", [1200]],
  ])("the pieces %o are %o", (text, pieces) => {
    expect(parsePieces(text)).toEqual(pieces);
  });

  it("repeats a piece at most 500 times", () => {
    const pieces = parsePieces("50×1000");
    expect(pieces).toHaveLength(500);
    expect(new Set(pieces)).toEqual(new Set([50]));
  });
});

describe("rolls and cutting", () => {
  it("shows the rolls of the chosen item and the stock mismatch", async () => {
    const { rolls } = stubPage();
    const { user } = renderPage();
    await pickCloth(user);
    expect(Object.fromEntries(rolls[0].url.searchParams)).toEqual({ itemId: "cloth" });
    expect(screen.getByTestId("roll-stock")).toHaveTextContent(
      "موجودی انبار: ۶۲٫۵ متر، جمع رول‌های باز: ۶۰ مترمغایرت؛ رول‌ها را بررسی کنید",
    );
    const rows = within(screen.getAllByRole("table")[0]).getAllByRole("row").slice(1);
    expect(rows.map((r) => r.textContent)).toEqual([
      "R-101۵۰۳۲٫۵۱۴۰فعالدورریز",
      "R-102۳۰۰٫۴—تکهدورریز",
      "R-103۳۰۰—تمام‌شده",
    ]);
    expect(within(screen.getByLabelText("رول برش")).getAllByRole("option").map((o) => o.textContent)).toEqual([
      "بهترین تطابق (خودکار)",
      "\u2066R-101\u2069 — ۳۲٫۵ متر",
      "\u2066R-102\u2069 — ۰٫۴ متر",
    ]);
  });

  it.each<[string, string, Record<string, unknown>]>([
    ["۲٫۵", "", { itemId: "cloth", lengthCm: 250 }],
    ["1.235", "r1", { itemId: "cloth", lengthCm: 124, rollId: "r1" }],
    ["1.005", "", { itemId: "cloth", lengthCm: 101 }],
    // "," groups digits by threes only: "2,500" is two and a half thousand metres ("2,5" is refused).
    ["2,500", "", { itemId: "cloth", lengthCm: 250000 }],
  ])("cutting %o metres from roll %o sends %o", async (length, roll, body) => {
    stubPage();
    const cuts = stubApi("post", "/x/dimensional/cut", { meters: "2.5", roll: { code: "R-101", remainingCm: 3000 } });
    const { user } = renderPage();
    await pickCloth(user);
    const button = screen.getByRole("button", { name: "برش" });
    expect(button).toBeDisabled();
    await user.type(screen.getByLabelText("طول برش"), length);
    if (roll) await user.selectOptions(screen.getByLabelText("رول برش"), roll);
    await user.click(button);
    // The notice names the roll as its label reads: left to right, in Latin digits.
    const notice = await screen.findByText(/متر از رول/);
    expect(notice).toHaveTextContent("۲٫۵ متر از رول R-101 بریده شد؛ باقی‌مانده ۳۰ متر");
    expect(within(notice).getByText("R-101")).toHaveAttribute("data-kind", "code");
    expect(cuts[0].body).toEqual(body);
    await waitFor(() => expect(screen.getByLabelText("طول برش")).toHaveValue(""));
    expect(screen.getByLabelText("رول برش")).toHaveValue("");
  });

  it.each<[string, string, string, Record<string, unknown>]>([
    ["", "30", "", { itemId: "cloth", lengthCm: 3000 }],
    [" R-104 ", "۴۵٫۵", "140.4", { itemId: "cloth", lengthCm: 4550, code: "R-104", widthCm: 140 }],
  ])("a new roll numbered %o of %o m, width %o, sends %o", async (code, length, width, body) => {
    stubPage();
    const posts = stubApi("post", "/x/dimensional/rolls");
    const { user } = renderPage();
    await pickCloth(user);
    const add = screen.getByRole("button", { name: "ثبت رول" });
    expect(add).toBeDisabled();
    if (code) await user.type(screen.getByLabelText("شماره رول"), code);
    await user.type(screen.getByLabelText("طول رول"), length);
    if (width) await user.type(screen.getByLabelText("عرض رول"), width);
    await user.click(add);
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual(body);
    await waitFor(() => expect(screen.getByLabelText("طول رول")).toHaveValue(""));
  });

  it("asks before writing off a roll's rest, and not for a remnant", async () => {
    stubPage();
    const offs = stubApi("post", "/x/dimensional/rolls/:id/write-off");
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { user } = renderPage();
    await pickCloth(user);
    const rollsTable = screen.getAllByRole("table")[0];
    const first = within(rollsTable).getAllByRole("button", { name: "دورریز" })[0];
    await user.click(first);
    expect(confirm).toHaveBeenLastCalledWith("باقی‌مانده رول R-101 دورریز شود؟");
    expect(offs).toHaveLength(0);
    await user.click(first);
    expect(await screen.findByText("باقی‌مانده رول به ضایعات منتقل شد")).toBeInTheDocument();
    expect(offs[0].url.pathname).toMatch(/\/x\/dimensional\/rolls\/r1\/write-off$/);
    expect(offs[0].body).toEqual({ reason: "دورریز" });

    await user.click(screen.getByRole("button", { name: "دورریز R-102" }));
    await waitFor(() => expect(offs).toHaveLength(2));
    expect(confirm).toHaveBeenCalledTimes(2);
    expect(offs[1].url.pathname).toMatch(/\/rolls\/r2\/write-off$/);
  });

  it("hides the new roll and write-offs without their permissions", async () => {
    stubPage();
    const { user } = renderPage(["inventory.read"]);
    await pickCloth(user);
    expect(screen.queryByRole("button", { name: "ثبت رول" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /دورریز/ })).not.toBeInTheDocument();
  });

  it("shows a failed list of rolls with a retry", async () => {
    stubPage();
    stubError("get", "/x/dimensional/rolls", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    await user.click(screen.getByLabelText("کالای متری"));
    await user.click(await screen.findByRole("option", { name: /پارچه کتان/ }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByText("رولی ثبت نشده")).not.toBeInTheDocument();
    stubApi("get", "/x/dimensional/rolls", ROLLS);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("R-101", { selector: "td bdi" })).toBeInTheDocument();
  });

  it.each([
    ["عرض", "12a"],
    ["پرت (٪)", "۱۰٫۵٫"],
    ["پهنای تیغ (سانت)", "x"],
  ])("a calculator's %o reading %o as 0 shuts neither the cut nor a new roll", async (box, typed) => {
    stubPage();
    const cuts = stubApi("post", "/x/dimensional/cut", { meters: "2.5", roll: { code: "R-101", remainingCm: 3000 } });
    const posts = stubApi("post", "/x/dimensional/rolls");
    const { user } = renderPage();
    await pickCloth(user);
    await retype(user, screen.getByLabelText(box), typed);
    expect(screen.getByLabelText(box)).toBeValid();
    expect(screen.queryByText(REFUSAL_NOTICE)).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("طول برش"), "2.5");
    await user.click(screen.getByRole("button", { name: "برش" }));
    await waitFor(() => expect(cuts).toHaveLength(1));
    await user.type(screen.getByLabelText("طول رول"), "30");
    await user.click(screen.getByRole("button", { name: "ثبت رول" }));
    await waitFor(() => expect(posts).toHaveLength(1));
  });

  it("a refused width shuts the new roll, says why beside it, and leaves the cut open", async () => {
    stubPage();
    const cuts = stubApi("post", "/x/dimensional/cut", { meters: "2.5", roll: { code: "R-101", remainingCm: 3000 } });
    const posts = stubApi("post", "/x/dimensional/rolls");
    const { user } = renderPage();
    await pickCloth(user);
    await user.type(screen.getByLabelText("طول رول"), "30");
    await user.type(screen.getByLabelText("عرض رول"), "12a");
    const add = screen.getByRole("button", { name: "ثبت رول" });
    expect(add).toBeDisabled();
    expect(screen.getAllByText(REFUSAL_NOTICE)).toHaveLength(1);
    expect(add.parentElement).toHaveTextContent(REFUSAL_NOTICE);
    await user.type(screen.getByLabelText("طول برش"), "2.5");
    await user.click(screen.getByRole("button", { name: "برش" }));
    await waitFor(() => expect(cuts).toHaveLength(1));
    await retype(user, screen.getByLabelText("عرض رول"), "140");
    await user.click(add);
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual({ itemId: "cloth", lengthCm: 3000, widthCm: 140 });
  });

  it("says when there are no rolls or remnants, and keeps a refused cut typed", async () => {
    stubPage({ rolls: { stockM: "0", rollsM: "0", rolls: [] }, remnants: [] });
    const { user } = renderPage();
    expect(await screen.findByText("تکه‌ای وجود ندارد")).toBeInTheDocument();
    await user.click(screen.getByLabelText("کالای متری"));
    await user.click(await screen.findByRole("option", { name: /پارچه کتان/ }));
    expect(await screen.findByText("رولی ثبت نشده")).toBeInTheDocument();
    expect(screen.queryByText(/مغایرت/)).not.toBeInTheDocument();
    stubError("post", "/x/dimensional/cut", 422, { message: "طول برش بیش از موجودی رول است" });
    await user.type(screen.getByLabelText("طول برش"), "99");
    await user.click(screen.getByRole("button", { name: "برش" }));
    expect(await screen.findByText("طول برش بیش از موجودی رول است")).toBeInTheDocument();
    expect(screen.getByLabelText("طول برش")).toHaveValue("99");
  });
});
