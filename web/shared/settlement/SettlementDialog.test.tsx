import { describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CASHBOXES_KEY } from "@/shared/treasury";
import { SettlementDialog, type SettlementDialogProps } from "./SettlementDialog";
import { serializePayments } from "./payments";

const box = (id: string, name: string, isActive = true) => ({ id, code: id, name, kind: "cash", detailAccountId: null, isActive });

function stubTreasury(boxes = [box("box-0", "صندوق قدیم", false), box("box-1", "صندوق اصلی"), box("box-2", "صندوق دوم")]) {
  const boxCalls = stubApi("get", "/treasury/cashboxes", boxes);
  stubApi("get", "/treasury/banks", [
    { id: "bank-1", bankName: "ملت", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: null, isActive: true },
  ]);
  stubApi("get", "/treasury/pos", [{ id: "pos-1", name: "کارت‌خوان ملت", bankAccountId: "bank-1", isActive: true }]);
  return boxCalls;
}

function renderDialog(props: Partial<SettlementDialogProps> = {}) {
  const onConfirm = vi.fn();
  const onClose = vi.fn();
  const all: SettlementDialogProps = { open: true, total: 1_000_000n, allowCredit: false, onClose, onConfirm, ...props };
  const view = renderWithProviders(<SettlementDialog {...all} />);
  const rerender = (next: Partial<SettlementDialogProps>) => view.rerender(<SettlementDialog {...all} {...next} />);
  return { ...view, onConfirm, onClose, rerender };
}

const confirmButton = () => screen.getByRole("button", { name: /ثبت نهایی/ });
const amountBoxes = () => screen.getAllByLabelText("مبلغ") as HTMLInputElement[];
const cashBoxSelect = () => screen.getByLabelText("صندوق") as HTMLSelectElement;
const loaded = () => waitFor(() => expect(cashBoxSelect().value).toBe("box-1"));

describe("SettlementDialog", () => {
  it("opens with one cash line of the total on the first active box and confirms it", async () => {
    stubTreasury();
    const { user, onConfirm } = renderDialog();
    await loaded();
    expect(amountBoxes()).toHaveLength(1);
    expect(amountBoxes()[0].value).toBe("1٬000٬000");
    expect(screen.getByText("مبلغ قابل پرداخت")).toBeInTheDocument();
    // Inactive boxes are not offered.
    expect(screen.queryByRole("option", { name: "صندوق قدیم" })).toBeNull();

    await user.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onConfirm.mock.calls[0]).toHaveLength(1);
    expect(serializePayments(onConfirm.mock.calls[0][0])).toEqual([{ method: "cash", amount: "1000000", cashBoxId: "box-1" }]);
  });

  it.each([true, false])("opens with no line when nothing is to be paid, and confirms that as it stands (credit allowed: %s)", async (allowCredit) => {
    stubTreasury();
    const { user, onConfirm } = renderDialog({ total: 0n, allowCredit });
    await screen.findByText("مبلغ قابل پرداخت");
    expect(screen.queryAllByLabelText("مبلغ")).toHaveLength(0);
    await user.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onConfirm.mock.calls[0][0]).toEqual([]);
  });

  it("F9 confirms, and is ignored while the confirm is refused", async () => {
    stubTreasury();
    const { user, onConfirm } = renderDialog();
    await loaded();
    await user.clear(amountBoxes()[0]);
    await user.type(amountBoxes()[0], "400000");
    expect(screen.getByText("برای فروش نسیه، مشتری را انتخاب کنید.")).toBeInTheDocument();
    expect(screen.getByText("نسیه")).toBeInTheDocument();
    expect(confirmButton()).toBeDisabled();
    await user.keyboard("{F9}");
    expect(onConfirm).not.toHaveBeenCalled();

    await user.clear(amountBoxes()[0]);
    await user.type(amountBoxes()[0], "1200000");
    expect(screen.getByText("باقی پول مشتری")).toBeInTheDocument();
    expect(confirmButton()).toBeEnabled();
    await user.keyboard("{F9}");
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onConfirm.mock.calls[0][0]).toEqual([{ method: "cash", amount: 1_200_000n, cashBoxId: "box-1" }]);
  });

  it("splits over another method, labels bank accounts by bank and title, and drops empty references", async () => {
    stubTreasury();
    const { user, onConfirm } = renderDialog();
    await loaded();
    await user.clear(amountBoxes()[0]);
    await user.type(amountBoxes()[0], "300000");
    await user.click(screen.getByRole("button", { name: "روش دیگر" }));
    expect(amountBoxes()[1].value).toBe("700٬000");
    expect(amountBoxes()[1]).toHaveFocus();

    await user.selectOptions(screen.getAllByLabelText("روش")[1], "transfer");
    expect(screen.getByRole("option", { name: "ملت - جاری" })).toBeInTheDocument();
    expect((screen.getByLabelText("حساب بانکی") as HTMLSelectElement).value).toBe("bank-1");

    await user.click(confirmButton());
    expect(serializePayments(onConfirm.mock.calls[0][0])).toEqual([
      { method: "cash", amount: "300000", cashBoxId: "box-1" },
      { method: "transfer", amount: "700000", bankAccountId: "bank-1" },
    ]);
  });

  it("refuses a cash line without a box until it is switched to a method with an account", async () => {
    stubTreasury([]);
    const { user, onConfirm } = renderDialog();
    expect(confirmButton()).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("روش"), "pos");
    await waitFor(() => expect((screen.getByLabelText("کارت‌خوان") as HTMLSelectElement).value).toBe("pos-1"));
    await user.click(confirmButton());
    expect(onConfirm.mock.calls[0][0]).toEqual([{ method: "pos", amount: 1_000_000n, posTerminalId: "pos-1" }]);
  });

  it("a cheque needs its number and due date", async () => {
    stubTreasury();
    const { user, onConfirm } = renderDialog();
    await loaded();
    await user.selectOptions(screen.getByLabelText("روش"), "cheque");
    expect(confirmButton()).toBeDisabled();
    await user.type(screen.getByLabelText("شماره چک"), "7788");
    expect(confirmButton()).toBeDisabled();
    await user.type(screen.getByLabelText("سررسید"), "14040201");
    expect(confirmButton()).toBeEnabled();
    await user.click(confirmButton());
    expect(serializePayments(onConfirm.mock.calls[0][0])).toEqual([
      { method: "cheque", amount: "1000000", cheque: { number: "7788", dueDate: "2025-04-21" } },
    ]);
  });

  it("with credit: everything on credit, an instalment plan only with a first date, no plan box when instalments are off", async () => {
    stubTreasury();
    const { user, onConfirm, rerender } = renderDialog({ allowCredit: true });
    await loaded();
    await user.click(screen.getByRole("button", { name: "همه نسیه" }));
    expect(amountBoxes).toThrow();
    await user.click(screen.getByLabelText("تقسیط مانده نسیه"));
    const count = screen.getByLabelText("تعداد قسط") as HTMLInputElement;
    expect(count.value).toBe("3");

    // Ticked but no first date: no plan.
    await user.click(confirmButton());
    expect(onConfirm.mock.calls[0]).toEqual([[]]);

    await user.clear(count);
    await user.type(count, "۶");
    await user.type(screen.getByLabelText("سررسید اولین قسط"), "14040201");
    await user.click(confirmButton());
    expect(onConfirm.mock.calls[1]).toEqual([[], { count: 6, firstDueDate: "2025-04-21" }]);

    // A count that is no number is refused with a message.
    await user.clear(count);
    await user.type(count, "x");
    expect(screen.getByText(/عدد نامعتبر/)).toBeInTheDocument();
    expect(confirmButton()).toBeDisabled();

    rerender({ allowCredit: true, allowInstallments: false });
    await user.click(screen.getByRole("button", { name: "همه نسیه" }));
    expect(screen.queryByLabelText("تقسیط مانده نسیه")).toBeNull();
    await user.keyboard("{F9}");
    expect(onConfirm.mock.calls[2]).toEqual([[]]);
  });

  /** Everything on credit, instalments ticked with a first date, the count box emptied. */
  async function planOnCredit() {
    stubTreasury();
    const view = renderDialog({ allowCredit: true });
    await loaded();
    await view.user.click(screen.getByRole("button", { name: "همه نسیه" }));
    await view.user.click(screen.getByLabelText("تقسیط مانده نسیه"));
    await view.user.type(screen.getByLabelText("سررسید اولین قسط"), "14040201");
    const count = screen.getByLabelText("تعداد قسط");
    await view.user.clear(count);
    return { ...view, count };
  }

  it.each([
    ["0", "تعداد قسط باید بین ۱ و ۱۲۰ باشد"],
    ["121", "تعداد قسط باید بین ۱ و ۱۲۰ باشد"],
    ["", "تعداد قسط باید بین ۱ و ۱۲۰ باشد"],
    ["2.5", "دقت بیش از 0 رقم اعشار مجاز نیست: 2.5"],
  ])("refuses the instalment count %j with a message", async (typed, message) => {
    const { user, onConfirm, count } = await planOnCredit();
    if (typed !== "") await user.type(count, typed);
    expect(screen.getByText(message)).toBeInTheDocument();
    expect(confirmButton()).toBeDisabled();
    await user.keyboard("{F9}");
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it.each([
    ["1", 1],
    ["۱۲۰", 120],
  ])("takes the instalment count %s at the ends of the range", async (typed, sent) => {
    const { user, onConfirm, count } = await planOnCredit();
    await user.type(count, typed);
    await user.click(confirmButton());
    expect(onConfirm.mock.calls[0]).toEqual([[], { count: sent, firstDueDate: "2025-04-21" }]);
  });

  it("puts everything on the card reader", async () => {
    stubTreasury();
    const { user, onConfirm } = renderDialog();
    await loaded();
    await user.click(screen.getByRole("button", { name: "همه با کارت‌خوان" }));
    expect(screen.queryByRole("button", { name: "همه با کارت‌خوان" })).toBeNull();
    await user.click(confirmButton());
    expect(onConfirm.mock.calls[0][0]).toEqual([{ method: "pos", amount: 1_000_000n, posTerminalId: "pos-1" }]);
  });

  describe("reset", () => {
    it("keeps the user's entries when the cash boxes are fetched again with the same ids", async () => {
      stubTreasury();
      const { user, queryClient } = renderDialog();
      await loaded();
      await user.clear(amountBoxes()[0]);
      await user.type(amountBoxes()[0], "250000");
      await user.click(screen.getByRole("button", { name: "روش دیگر" }));

      // A new array (a box renamed, so the cache cannot keep the old one) with the same ids.
      const before = queryClient.getQueryData(CASHBOXES_KEY);
      const calls = stubTreasury([box("box-0", "صندوق قدیم", false), box("box-1", "صندوق مرکزی"), box("box-2", "صندوق دوم")]);
      await queryClient.refetchQueries({ queryKey: CASHBOXES_KEY });
      expect(calls).toHaveLength(1);
      expect(queryClient.getQueryData(CASHBOXES_KEY)).not.toBe(before);
      await screen.findByRole("option", { name: "صندوق مرکزی" });
      expect(amountBoxes().map((b) => b.value)).toEqual(["250٬000", "750٬000"]);
    });

    it("starts over when the default cash box becomes another one", async () => {
      stubTreasury();
      const { user, queryClient } = renderDialog();
      await loaded();
      await user.clear(amountBoxes()[0]);
      await user.type(amountBoxes()[0], "250000");
      stubTreasury([box("box-2", "صندوق دوم")]);
      await queryClient.refetchQueries({ queryKey: CASHBOXES_KEY });
      await waitFor(() => expect(cashBoxSelect().value).toBe("box-2"));
      expect(amountBoxes().map((b) => b.value)).toEqual(["1٬000٬000"]);
    });

    it("starts over on a new total and on reopening", async () => {
      stubTreasury();
      const { user, rerender } = renderDialog({ allowCredit: true });
      await loaded();
      await user.click(screen.getByRole("button", { name: "روش دیگر" }));
      rerender({ allowCredit: true, total: 2_000_000n });
      expect(amountBoxes().map((b) => b.value)).toEqual(["2٬000٬000"]);

      await user.click(screen.getByRole("button", { name: "همه نسیه" }));
      await user.click(screen.getByLabelText("تقسیط مانده نسیه"));
      rerender({ allowCredit: true, total: 2_000_000n, open: false });
      rerender({ allowCredit: true, total: 2_000_000n, open: true });
      expect(amountBoxes().map((b) => b.value)).toEqual(["2٬000٬000"]);
      await user.click(screen.getByRole("button", { name: "همه نسیه" }));
      expect((screen.getByLabelText("تقسیط مانده نسیه") as HTMLInputElement).checked).toBe(false);
    });
  });

  it("shows the total in words and closes with انصراف", async () => {
    stubTreasury();
    const { user, onClose } = renderDialog({ total: 1500n });
    await loaded();
    expect(screen.getByText("یک هزار و پانصد ریال")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows a total past the scale words in digits instead of failing", async () => {
    stubTreasury();
    renderDialog({ total: 10n ** 24n });
    await loaded();
    expect(screen.getByText("۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ ریال")).toBeInTheDocument();
  });

  it("says why a line cannot be completed when the cash boxes failed to load, and asks for them again", async () => {
    stubTreasury();
    const failed = stubError("get", "/treasury/cashboxes", 500, { message: "خطای سرور" });
    const { user } = renderDialog();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور");
    expect(cashBoxSelect().value).toBe("");
    expect(confirmButton()).toBeDisabled();
    expect(failed).toHaveLength(1);

    const boxCalls = stubApi("get", "/treasury/cashboxes", [box("box-1", "صندوق اصلی")]);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    await loaded();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
    expect(boxCalls).toHaveLength(1);
    expect(confirmButton()).toBeEnabled();
  });
});
