import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { BakePage } from "./BakePage";
import type { BakeBoard, BakeReportRow } from "./queries";

const BOARD: BakeBoard = {
  quota: { quotaBags: 300, receivedBags: 320, usedBags: 180.5, unreceivedBags: 0, overQuota: true },
  breads: [
    { id: "barbari", name: "بربری", piecesPerBag: 480, todayBags: 2, todayPieces: 950, todayExpected: 960 },
    { id: "sangak", name: "سنگک", piecesPerBag: 520, todayBags: 0, todayPieces: 0, todayExpected: 0 },
  ],
  settings: { monthlyQuotaBags: 300 },
};

const reportRow = (name: string, variancePct: number): BakeReportRow => ({
  itemId: name,
  name,
  bags: 10,
  pieces: 4800,
  perBag: 480,
  variancePct,
  unitCost: "52000",
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <BakePage />
    </ToastProvider>,
  );

describe("daily bake and flour quota", () => {
  it("shows the quota figures with the over-quota hint and today's breads", async () => {
    stubApi("get", "/nanvaei/board", BOARD);
    stubApi("get", "/nanvaei/report", { rows: [] });
    page();
    expect(await screen.findByText("بیش از سهمیه")).toBeInTheDocument();
    expect(screen.getByText("۱۸۰٫۵")).toBeInTheDocument();
    expect(screen.getByText("۹۶۰")).toBeInTheDocument();
    expect(await screen.findByText("پختی در این ماه ثبت نشده")).toBeInTheDocument();
  });

  it.each([
    [2.5, "+۲٫۵٪", "green"],
    [0, "+۰٪", "green"],
    [-3, "-۳٪", "amber"],
    [-0.5, "-۰٫۵٪", "amber"],
    [-3.5, "-۳٫۵٪", "red"],
  ])("shows a variance of %s as %s in %s", async (pct, text, tone) => {
    stubApi("get", "/nanvaei/board", BOARD);
    stubApi("get", "/nanvaei/report", { rows: [reportRow("بربری", pct)] });
    page();
    const badge = await screen.findByText(text);
    expect(badge.className).toContain(`bg-${tone}-`);
  });

  it("shows a failed report as an error with a retry", async () => {
    stubApi("get", "/nanvaei/board", BOARD);
    stubError("get", "/nanvaei/report", 500, { message: "گزارش در دسترس نیست" });
    const { user } = page();
    expect(await screen.findByText("گزارش در دسترس نیست")).toBeInTheDocument();
    expect(screen.queryByText("پختی در این ماه ثبت نشده")).not.toBeInTheDocument();
    stubApi("get", "/nanvaei/report", { rows: [reportRow("سنگک", 1)] });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("+۱٪")).toBeInTheDocument();
  });

  it("records a bake of the chosen bread, keeps the bread and empties the numbers", async () => {
    stubApi("get", "/nanvaei/board", BOARD);
    stubApi("get", "/nanvaei/report", { rows: [] });
    const bakes = stubApi("post", "/nanvaei/bakes", { perBag: 480, variancePct: -2.5 });
    const { user } = page();
    const bread = await screen.findByLabelText("نان");
    await user.selectOptions(bread, "sangak");
    const button = screen.getByRole("button", { name: "ثبت پخت" });
    await user.type(screen.getByLabelText("کیسه آرد"), "۲٫۵");
    expect(button).toBeDisabled();
    await user.type(screen.getByLabelText("عدد نان"), "0");
    expect(button).toBeDisabled();
    await user.clear(screen.getByLabelText("عدد نان"));
    await user.type(screen.getByLabelText("عدد نان"), "۱۲۰۰");
    await user.click(button);
    expect(await screen.findByText("پخت ثبت شد — ۴۸۰ عدد در کیسه (-۲٫۵٪)")).toBeInTheDocument();
    expect(bakes[0].body).toEqual({ itemId: "sangak", bags: 2.5, pieces: 1200 });
    await waitFor(() => expect(screen.getByLabelText("کیسه آرد")).toHaveValue(""));
    expect(screen.getByLabelText("عدد نان")).toHaveValue("");
    expect(screen.getByLabelText("نان")).toHaveValue("sangak");
  });

  it("shows no bake form without breads", async () => {
    stubApi("get", "/nanvaei/board", { ...BOARD, breads: [] });
    stubApi("get", "/nanvaei/report", { rows: [] });
    page();
    expect(await screen.findByText("نانی تعریف نشده")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت پخت" })).not.toBeInTheDocument();
  });

  it("saves the monthly quota as a number and refuses letters", async () => {
    stubApi("get", "/nanvaei/board", BOARD);
    stubApi("get", "/nanvaei/report", { rows: [] });
    const saves = stubApi("put", "/nanvaei/settings", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سهمیه ماهانه" }));
    const dialog = screen.getByRole("dialog", { name: "سهمیه ماهانه آرد" });
    const field = within(dialog).getByLabelText("سهمیه هر ماه (کیسه)");
    expect(field).toHaveValue("300");
    await user.clear(field);
    await user.type(field, "سیصد");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(field);
    await user.type(field, "۳۵۰");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("سهمیه ذخیره شد")).toBeInTheDocument();
    expect(saves[0].body).toEqual({ monthlyQuotaBags: 350 });
  });

  it("shows a failed board with a retry", async () => {
    stubError("get", "/nanvaei/board", 500, { message: "خطای سرور" });
    stubApi("get", "/nanvaei/report", { rows: [] });
    const { user } = page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "سهمیه ماهانه" })).not.toBeInTheDocument();
    // The month's report is part of the board: not drawn beside its failure.
    expect(screen.queryByText("گزارش ماه جاری")).not.toBeInTheDocument();
    expect(screen.queryByText("پختی در این ماه ثبت نشده")).not.toBeInTheDocument();
    stubApi("get", "/nanvaei/board", BOARD);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("بیش از سهمیه")).toBeInTheDocument();
    expect(await screen.findByText("پختی در این ماه ثبت نشده")).toBeInTheDocument();
  });
});
