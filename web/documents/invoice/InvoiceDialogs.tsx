"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { readTypedNumber, toPersianDigits, typedDigits, serviceRialOrZero } from "@/framework/value";
import { Button, CodeInput, Field, FormDialog, Money, MoneyInput, useFormState, type FormField } from "@/frame/ui";
import { useSettlementSubmit } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import type { Invoice } from "@/shared/vocabulary";
import { customerQuery, type CustomerSummary } from "@/shared/lookups/customers";
import { creditsWritten, invoiceCreditRequest, type CreditBody } from "./api";

type CreditMethod = "wallet" | "gift" | "points";

/** The credit form as typed: the amount is shared by the wallet and the gift card. */
interface CreditForm {
  method: CreditMethod;
  amount: bigint | null;
  gift: string;
  points: string;
}

const METHOD_OPTIONS = [
  { value: "wallet", label: "کیف پول" },
  { value: "gift", label: "کارت هدیه" },
  { value: "points", label: "امتیاز باشگاه" },
];

/** The fields of the method chosen: the balance or points the customer has beside what is used of them. */
function creditFields(method: CreditMethod, remaining: bigint, customer: CustomerSummary | undefined): FormField<CreditForm>[] {
  const wallet = serviceRialOrZero(customer?.wallet);
  return [
    {
      kind: "custom",
      key: "remaining",
      render: () => (
        <p>
          {"مانده فاکتور: "}
          <Money value={remaining} />
        </p>
      ),
    },
    { kind: "select", name: "method", label: "روش", options: METHOD_OPTIONS },
    {
      kind: "custom",
      key: "wallet",
      hidden: method !== "wallet",
      // The amount with the button that fills in as much as the wallet and the balance allow.
      render: ({ values, set }) => (
        <>
          <p>
            {"موجودی کیف پول: "}
            <Money value={wallet} />
          </p>
          <div className="flex items-end gap-2">
            <Field label="مبلغ" className="flex-1">
              <MoneyInput value={values.amount} onValueChange={(amount) => set("amount", amount)} />
            </Field>
            <Button variant="outline" onClick={() => set("amount", wallet < remaining ? wallet : remaining)}>
              حداکثر
            </Button>
          </div>
        </>
      ),
    },
    {
      // Only digits, sixteen of them.
      kind: "custom",
      key: "gift",
      hidden: method !== "gift",
      render: ({ values, set }) => (
        <Field label="کد ۱۶ رقمی کارت">
          <CodeInput inputMode="numeric" value={values.gift} onChange={(e) => set("gift", typedDigits(e.target.value).slice(0, 16))} />
        </Field>
      ),
    },
    { kind: "money", name: "amount", label: "مبلغ (خالی = حداکثر ممکن)", hidden: method !== "gift" },
    {
      kind: "custom",
      key: "havePoints",
      hidden: method !== "points",
      render: () => (
        <p>
          {`امتیاز مشتری: ${toPersianDigits(customer?.points ?? 0)} (ارزش `}
          <Money value={customer?.pointsValue ?? "0"} />
          {" ریال)"}
        </p>
      ),
    },
    { kind: "number", name: "points", label: "تعداد امتیاز", rule: "count", hidden: method !== "points" },
  ];
}

/** Part of a sale's balance settled by the customer's wallet, a gift card or club points. */
export function CreditDialog({ inv, remaining, onClose }: { inv: Invoice; remaining: bigint; onClose: () => void }) {
  const queryClient = useQueryClient();
  const approval = useManagerApproval();
  const customer = useQuery(customerQuery(inv.personId));
  const form = useFormState<CreditForm>({ method: "wallet", amount: null, gift: "", points: "" });
  const { method, amount, gift, points } = form.values;
  const havePoints = customer.data?.points ?? 0;
  const pointsRead = readTypedNumber(points, "count");
  const pointsNumber = pointsRead.ok && pointsRead.value !== null ? Number(pointsRead.value) : 0;

  const body = (): CreditBody => {
    if (method === "wallet") return { method, amount: amount?.toString() };
    if (method === "gift") return amount === null ? { method, giftCode: gift } : { method, giftCode: gift, amount: amount.toString() };
    return { method, points: pointsNumber };
  };
  const submission = useSettlementSubmit({
    approval,
    request: () => invoiceCreditRequest(inv.id, body()),
    success: "تسویه ثبت شد",
    onDone: async () => {
      await creditsWritten(queryClient, inv.id);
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
        form={form}
        fields={creditFields(method, remaining, customer.data)}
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
      />
      {approval.dialog}
    </>
  );
}
