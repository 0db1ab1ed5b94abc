import { describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { renderWithProviders } from "@/test";
import { bankAccount, cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { EMPTY_PAYOUT, PayoutSourcePicker, decodePlace, isPayoutComplete, payoutFields, placeIds, placeOptions, type PayoutSource } from "./index";

describe("payout source", () => {
  it.each<[PayoutSource, boolean]>([
    [EMPTY_PAYOUT, false],
    [{ method: "cash", cashBoxId: "c1", bankAccountId: "" }, true],
    [{ method: "cash", cashBoxId: "", bankAccountId: "k1" }, false],
    [{ method: "transfer", cashBoxId: "c1", bankAccountId: "" }, false],
    [{ method: "transfer", cashBoxId: "c1", bankAccountId: "k1" }, true],
  ])("%o complete: %s", (source, complete) => {
    expect(isPayoutComplete(source)).toBe(complete);
  });

  it("sends only the id of the method, the other as null", () => {
    expect(payoutFields({ method: "cash", cashBoxId: "c1", bankAccountId: "k1" })).toEqual({ method: "cash", cashBoxId: "c1", bankAccountId: null });
    expect(payoutFields({ method: "transfer", cashBoxId: "c1", bankAccountId: "k1" })).toEqual({ method: "transfer", cashBoxId: null, bankAccountId: "k1" });
    expect(payoutFields(EMPTY_PAYOUT)).toEqual({ method: "cash", cashBoxId: null, bankAccountId: null });
  });

  it("offers active places with their prefixes and decodes them", () => {
    const boxes = [cashBox("c1", "اصلی"), cashBox("c2", "قدیمی", { isActive: false })];
    const banks = [bankAccount("k1", "ملت", "جاری"), bankAccount("k2", "ملی", "بسته", { isActive: false })];
    expect(placeOptions(boxes, banks, { boxes: true, bankPrefix: "بانک: " })).toEqual([
      { value: "c:c1", label: "صندوق: اصلی" },
      { value: "b:k1", label: "بانک: ملت - جاری" },
    ]);
    expect(placeOptions(boxes, banks)).toEqual([{ value: "b:k1", label: "ملت - جاری" }]);
    expect(decodePlace("c:c1")).toEqual({ kind: "cash", id: "c1" });
    expect(decodePlace("b:k:9")).toEqual({ kind: "bank", id: "k:9" });
    expect([decodePlace(""), decodePlace("x:1"), decodePlace("c:")]).toEqual([null, null, null]);
    expect(placeIds("b:k1")).toEqual({ cashBoxId: null, bankAccountId: "k1" });
    expect(placeIds("")).toEqual({ cashBoxId: null, bankAccountId: null });
  });
});

function Harness({ seen }: { seen: PayoutSource[] }) {
  const [value, setValue] = useState(EMPTY_PAYOUT);
  return (
    <PayoutSourcePicker
      value={value}
      onChange={(next) => {
        seen.push(next);
        setValue(next);
      }}
    />
  );
}

describe("PayoutSourcePicker", () => {
  it("offers active places only and keeps the other id across a method change", async () => {
    stubTreasury(
      [cashBox("c1", "صندوق اصلی"), cashBox("c2", "صندوق بسته", { isActive: false }), cashBox("c3", "تنخواه دفتر", { kind: "petty" })],
      [bankAccount("k1", "ملت", "جاری"), bankAccount("k2", "ملی", "قدیمی", { isActive: false })],
    );
    const seen: PayoutSource[] = [];
    const { user } = renderWithProviders(<Harness seen={seen} />);
    const box = screen.getByLabelText("صندوق");
    await waitFor(() => expect(screen.getByRole("option", { name: "تنخواه دفتر" })).toBeInTheDocument());
    expect([...box.querySelectorAll("option")].map((o) => o.textContent)).toEqual(["انتخاب کنید", "صندوق اصلی", "تنخواه دفتر"]);

    await user.selectOptions(box, "c1");
    await user.selectOptions(screen.getByLabelText("روش پرداخت"), "transfer");
    const bank = screen.getByLabelText("حساب بانکی");
    expect(bank).toHaveValue("");
    expect([...bank.querySelectorAll("option")].map((o) => o.textContent)).toEqual(["انتخاب کنید", "ملت - جاری"]);
    expect(seen.at(-1)).toEqual({ method: "transfer", cashBoxId: "c1", bankAccountId: "" });
    expect(isPayoutComplete(seen.at(-1)!)).toBe(false);

    await user.selectOptions(screen.getByLabelText("روش پرداخت"), "cash");
    expect(screen.getByLabelText("صندوق")).toHaveValue("c1");
  });
});
