import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { JobsPage, sidesOf, specNumber, type PrintJob, type PrintQuote } from "./index";

const job = (over: Partial<PrintJob> & { id: string; number: number }): PrintJob => ({
  title: "کارت ویزیت",
  customer: "مینا راد",
  spec: { qty: 2000, colors: 4, sides: 2 },
  dueAt: "2026-12-20T08:30:00Z",
  late: false,
  total: "12000000",
  remaining: "7000000",
  margin: "3500000",
  status: "design",
  approvedBy: null,
  approvedVia: null,
  ...over,
});

const QUOTE: PrintQuote = {
  sheets: 500,
  plates: 8,
  impressions: 1000,
  paperCost: "2000000",
  plateCost: "1600000",
  pressCost: "1200000",
  laminateCost: "0",
  bindingCost: "450000",
  cost: "5250000",
  price: "7000000",
  total: "7700000",
  minDeposit: "3000000",
};

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <JobsPage />
    </ToastProvider>,
  );

type User = ReturnType<typeof page>["user"];

describe("print job readers", () => {
  it.each<[string, number | null]>([
    ["۲٬۰۰۰", 2000],
    ["2,000", 2000],
    ["", 0],
    ["12.5", null],
    ["۱۲ب", null],
  ])("reads %s as %s", (text, value) => expect(specNumber(text)).toBe(value));

  it.each<[number, number]>([
    [2, 2],
    [3, 1],
    [1, 1],
    [0, 1],
  ])("sides %i are sent as %i", (typed, sent) => expect(sidesOf(typed)).toBe(sent));
});

describe("print jobs", () => {
  it.each<[string, string | null, boolean]>([
    ["design", "ارسال نمونه", true],
    ["proof", "تأیید طرح", true],
    ["printing", "صحافی", false],
    ["ready", "تحویل", false],
    ["delivered", null, false],
  ])("a %s job offers %s", async (status, button, cancellable) => {
    stubApi("get", "/chap/jobs", [job({ id: "a", number: 5, status })]);
    page();
    const row = await screen.findByTestId("print-job-5");
    if (button) expect(within(row).getByRole("button", { name: `${button} ۵` })).toHaveTextContent(button);
    else expect(within(row).queryByRole("button")).toBeNull();
    expect(within(row).queryByRole("button", { name: "لغو ۵" }) !== null).toBe(cancellable);
  });

  it("shows the print details, the lateness and the approval", async () => {
    stubApi("get", "/chap/jobs", [job({ id: "a", number: 5, status: "approved", late: true, approvedBy: "مینا راد", approvedVia: "واتساپ" })]);
    page();
    const row = await screen.findByTestId("print-job-5");
    expect(within(row).getByText("مینا راد، تیراژ ۲٬۰۰۰، ۴ رنگ دو رو")).toBeInTheDocument();
    expect(within(row).getByText("دیرکرد")).toBeInTheDocument();
    expect(within(row).getByText("تأیید: مینا راد (واتساپ)")).toBeInTheDocument();
    expect(within(row).getByText("طرح تأیید شد")).toBeInTheDocument();
  });

  it("approves a proof with its approver and channel", async () => {
    stubApi("get", "/chap/jobs", [job({ id: "a", number: 5, status: "proof" })]);
    const posted = stubApi("post", "/chap/jobs/a/advance", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تأیید طرح ۵" }));
    const approver = await screen.findByLabelText("تأییدکننده");
    expect(approver).toHaveValue("مینا راد");
    await user.clear(approver);
    expect(screen.getByRole("button", { name: "ثبت تأیید" })).toBeDisabled();
    await user.type(approver, "آقای راد");
    await user.selectOptions(screen.getByLabelText("روش تأیید"), "واتساپ");
    await user.click(screen.getByRole("button", { name: "ثبت تأیید" }));
    await waitFor(() => expect(posted).toHaveLength(1));
    expect(posted[0].body).toEqual({ to: "approved", approvedBy: "آقای راد", approvedVia: "واتساپ" });
  });

  it("delivers a paid job at once and settles what remains of another", async () => {
    stubApi("get", "/chap/jobs", [
      job({ id: "a", number: 5, status: "ready", remaining: "0" }),
      job({ id: "b", number: 6, status: "ready", remaining: "7000000" }),
    ]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const paid = stubApi("post", "/chap/jobs/a/advance", { invoice: { number: 901 } });
    const owed = stubApi("post", "/chap/jobs/b/advance", { invoice: { number: 902 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل ۵" }));
    await screen.findByText("تحویل شد — فاکتور ۹۰۱");
    expect(paid[0].body).toEqual({ to: "delivered", payments: [], opId: expect.any(String) });
    expect(screen.queryByText("تحویل سفارش ۵")).toBeNull();

    await user.click(screen.getByRole("button", { name: "تحویل ۶" }));
    expect(await screen.findByText("تحویل سفارش ۶")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۹۰۲");
    expect(owed[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "7000000" }] });
  });
});

describe("new print job", () => {
  function stubForm() {
    stubApi("get", "/chap/jobs", []);
    stubApi("get", "/chap/settings", {
      papers: [
        { key: "gloss150", name: "گلاسه ۱۵۰" },
        { key: "tahrir80", name: "تحریر ۸۰" },
      ],
      bindingPerUnit: { staple: "20000", lux: "90000" },
    });
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مینا راد", mobile: null }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
  }

  async function fill(user: User) {
    await user.click(await screen.findByRole("button", { name: "سفارش چاپ" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مینا راد/ }));
    await user.type(screen.getByLabelText("عنوان کار"), "  بروشور  ");
    await user.clear(screen.getByLabelText("تیراژ"));
    await user.type(screen.getByLabelText("تیراژ"), "۲٬۰۰۰");
  }

  it("quotes, keeps the quote over a due-date change, drops it on a change of the print details and takes the minimum deposit", async () => {
    stubForm();
    const { user } = page();
    await fill(user);
    await waitFor(() => expect(screen.getByRole("option", { name: "گلاسه ۱۵۰" })).toBeInTheDocument());
    expect(screen.getByRole("option", { name: "lux" })).toBeInTheDocument();
    expect(screen.getByRole("option", { name: "منگنه" })).toBeInTheDocument();

    await user.clear(screen.getByLabelText("تعداد در فرم"));
    await user.type(screen.getByLabelText("تعداد در فرم"), "12.5");
    expect(screen.getByRole("button", { name: "برآورد قیمت" })).toBeDisabled();
    await user.clear(screen.getByLabelText("تعداد در فرم"));
    await user.type(screen.getByLabelText("تعداد در فرم"), "۴");

    const quoted = stubApi("post", "/chap/jobs/quote", QUOTE);
    await user.click(screen.getByRole("button", { name: "برآورد قیمت" }));
    const box = await screen.findByTestId("print-quote");
    expect(box).toHaveTextContent("۵۰۰ برگ، ۸ زینک، ۱۰۰۰ ضرب");
    expect(box).toHaveTextContent("کاغذ ۲٬۰۰۰٬۰۰۰، زینک ۱٬۶۰۰٬۰۰۰، چاپ ۱٬۲۰۰٬۰۰۰، صحافی ۴۵۰٬۰۰۰");
    expect(box).not.toHaveTextContent("سلفون");
    expect(box).toHaveTextContent("حداقل بیعانه ۳٬۰۰۰٬۰۰۰");
    expect(quoted[0].body).toEqual({
      personId: "p1",
      title: "بروشور",
      spec: { qty: 2000, ups: 4, paper: "gloss150", colors: 4, sides: 2, laminate: false, binding: "none" },
    });

    await user.clear(screen.getByLabelText("موعد تحویل"));
    await user.type(screen.getByLabelText("موعد تحویل"), "۱۴۰۵/۱۰/۰۱");
    expect(screen.getByTestId("print-quote")).toBeInTheDocument();

    await user.selectOptions(screen.getByLabelText("کاغذ"), "tahrir80");
    expect(screen.queryByTestId("print-quote")).toBeNull();
    expect(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" })).toBeDisabled();

    await user.click(screen.getByRole("button", { name: "برآورد قیمت" }));
    await screen.findByTestId("print-quote");
    const posted = stubApi("post", "/chap/jobs", { number: 77 });
    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    expect(await screen.findByText("بیعانه سفارش چاپ (حداقل)")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سفارش ۷۷ ثبت شد");
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      spec: { paper: "tahrir80", qty: 2000 },
      deposit: [{ method: "cash", amount: "3000000" }],
      opId: expect.any(String),
    });
    expect(new Date((posted[0].body as { dueAt: string }).dueAt).getHours()).toBe(12);
  });

  it("registers at once with an empty deposit when no minimum is due", async () => {
    stubForm();
    const { user } = page();
    await fill(user);
    await user.type(screen.getByLabelText("قیمت توافقی (خالی = برآورد)"), "5000000");
    const quoted = stubApi("post", "/chap/jobs/quote", { ...QUOTE, minDeposit: "0" });
    await user.click(screen.getByRole("button", { name: "برآورد قیمت" }));
    await screen.findByTestId("print-quote");
    expect(quoted[0].body).toMatchObject({ price: "5000000" });
    const posted = stubApi("post", "/chap/jobs", { number: 78 });
    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    await screen.findByText("سفارش ۷۸ ثبت شد");
    expect(screen.queryByText("بیعانه سفارش چاپ (حداقل)")).toBeNull();
    expect(posted[0].body).toMatchObject({ price: "5000000", deposit: [], opId: expect.any(String) });
  });
});
