"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { readTypedNumber, toPersianDigits, typedDigits } from "@/framework/value";
import { Button, CodeInput, Field, FormDialog, Money, MoneyInput, NumberInput, Select } from "@/frame/ui";
import { useSettlementSubmit } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import type { Invoice } from "@/shared/vocabulary";
import { customerQuery } from "@/shared/lookups/customers";

type CreditMethod = "wallet" | "gift" | "points";

export function CreditDialog({ inv, remaining, onClose, onDone }: { inv: Invoice; remaining: bigint; onClose: () => void; onDone: () => Promise<void> }) {
  const approval = useManagerApproval();
  const customer = useQuery(customerQuery(inv.personId));
  const [method, setMethod] = useState<CreditMethod>("wallet");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [gift, setGift] = useState("");
  const [points, setPoints] = useState("");
  const wallet = BigInt(customer.data?.wallet || "0");
  const havePoints = customer.data?.points ?? 0;
  const pointsRead = readTypedNumber(points, "count");
  const pointsNumber = pointsRead.ok && pointsRead.value !== null ? Number(pointsRead.value) : 0;

  const body = (): Record<string, unknown> => {
    if (method === "wallet") return { method, amount: amount?.toString() };
    if (method === "gift") return amount === null ? { method, giftCode: gift } : { method, giftCode: gift, amount: amount.toString() };
    return { method, points: pointsNumber };
  };
  const submission = useSettlementSubmit({
    approval,
    request: () => ({ path: `/crm/invoices/${inv.id}/credits`, body: body() }),
    success: "تسویه ثبت شد",
    onDone: async () => {
      await onDone();
      onClose();
    },
  });
  const disabled =
    (method === "wallet" && (amount === null || amount <= 0n)) ||
    (method === "gift" && gift.length < 16) ||
    (method === "points" && (pointsNumber <= 0 || pointsNumber > havePoints));

  return (
    <>
    <FormDialog
      open
      onClose={onClose}
      title="تسویه با اعتبار مشتری"
      submitLabel="ثبت"
      submitDisabled={disabled}
      missing={[
        method === "wallet" && amount === null && "مبلغ",
        method === "gift" && gift === "" && "کد ۱۶ رقمی کارت",
        method === "points" && points.trim() === "" && "تعداد امتیاز",
      ]}
      submitDisabledReason={
        method === "wallet" && amount !== null && amount <= 0n
          ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
          : method === "gift" && gift !== "" && gift.length < 16
            ? { text: "کد کارت ۱۶ رقم است", field: "کد ۱۶ رقمی کارت" }
            : method === "points" && points.trim() !== "" && (pointsNumber <= 0 || pointsNumber > havePoints)
              ? { text: "«تعداد امتیاز» را اصلاح کنید", field: "تعداد امتیاز" }
              : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        // The keyed submission shows its own notices and closes on success.
        await submission.submit();
        return false;
      }}
    >
      <div className="space-y-3">
        <p>
          {"مانده فاکتور: "}
          <Money value={remaining} />
        </p>
        <Field label="روش">
          <Select value={method} onChange={(e) => setMethod(e.target.value as CreditMethod)}>
            <option value="wallet">کیف پول</option>
            <option value="gift">کارت هدیه</option>
            <option value="points">امتیاز باشگاه</option>
          </Select>
        </Field>
        {method === "wallet" && (
          <>
            <p>
              {"موجودی کیف پول: "}
              <Money value={wallet} />
            </p>
            <div className="flex items-end gap-2">
              <Field label="مبلغ" className="flex-1">
                <MoneyInput value={amount} onValueChange={setAmount} />
              </Field>
              <Button variant="outline" onClick={() => setAmount(wallet < remaining ? wallet : remaining)}>
                حداکثر
              </Button>
            </div>
          </>
        )}
        {method === "gift" && (
          <>
            <Field label="کد ۱۶ رقمی کارت">
              <CodeInput inputMode="numeric" value={gift} onChange={(e) => setGift(typedDigits(e.target.value).slice(0, 16))} />
            </Field>
            <Field label="مبلغ (خالی = حداکثر ممکن)">
              <MoneyInput value={amount} onValueChange={setAmount} />
            </Field>
          </>
        )}
        {method === "points" && (
          <>
            <p>
              {`امتیاز مشتری: ${toPersianDigits(havePoints)} (ارزش `}
              <Money value={customer.data?.pointsValue ?? "0"} />
              {" ریال)"}
            </p>
            <Field label="تعداد امتیاز">
              <NumberInput rule="count" text={points} onTextChange={setPoints} />
            </Field>
          </>
        )}
      </div>
    </FormDialog>
    {approval.dialog}
    </>
  );
}
