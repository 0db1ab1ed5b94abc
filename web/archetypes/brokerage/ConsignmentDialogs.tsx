"use client";

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { formatMoney, readPercent, serviceRialOrZero } from "@/framework/value";
import { FormDialog, useFormState } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import type { Consignment, ConsignmentRequest } from "./model";
import { consignmentSaleRequest, consignmentsWritten, createConsignment } from "./queries";

interface IntakeForm {
  consignor: Person | null;
  title: string;
  serial: string;
  askPrice: bigint | null;
  minPrice: bigint | null;
  commissionPct: string;
  fixedFee: bigint | null;
}

const initialIntake = (): IntakeForm => ({
  consignor: null,
  title: "",
  serial: "",
  askPrice: null,
  minPrice: null,
  commissionPct: "1",
  fixedFee: null,
});

export function IntakeDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<IntakeForm>(initialIntake);
  const v = form.values;
  const pct = readPercent(v.commissionPct);
  const ready = v.consignor !== null && v.title.trim().length >= 2 && v.askPrice !== null && v.askPrice !== 0n && pct.ok;

  const close = () => {
    form.reset(initialIntake());
    onClose();
  };

  const submit = async () => {
    if (!ready || !pct.ok) return false;
    const body: ConsignmentRequest = {
      consignorId: v.consignor!.id,
      title: v.title,
      serial: v.serial,
      askPrice: (v.askPrice ?? 0n).toString(),
      minPrice: (v.minPrice ?? 0n).toString(),
      fixedFee: (v.fixedFee ?? 0n).toString(),
      commissionBp: pct.bp,
    };
    await createConsignment(qc, body);
    form.reset(initialIntake());
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="پذیرش کالای امانی"
      wide
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      submitDisabledReason={
        v.title.trim().length === 1
          ? { text: "«شرح کالا» دست‌کم دو حرف است", field: "شرح کالا" }
          : v.askPrice === 0n
            ? { text: "«قیمت پیشنهادی فروش» باید بیشتر از صفر باشد", field: "قیمت پیشنهادی فروش" }
            : !pct.ok
              ? { text: "«حق‌العمل ٪» را اصلاح کنید", field: "حق‌العمل ٪" }
              : undefined
      }
      successMessage="کالای امانی پذیرش شد"
      onSubmit={submit}
      form={form}
      columns={3}
      fields={[
        personField<IntakeForm>("consignor", { label: "صاحب کالا", required: true }),
        { kind: "text", name: "title", label: "شرح کالا", required: true },
        { kind: "code", name: "serial", label: "شناسه (شاسی، سریال، …)" },
        { kind: "money", name: "askPrice", label: "قیمت پیشنهادی فروش", required: true },
        { kind: "money", name: "minPrice", label: "حداقل قیمت مورد قبول صاحب کالا" },
        { kind: "number", name: "commissionPct", label: "حق‌العمل ٪", rule: "percentBp" },
        { kind: "money", name: "fixedFee", label: "حداقل حق‌العمل (مبلغ ثابت)" },
      ]}
    />
  );
}

interface SaleForm {
  buyer: Person | null;
  price: bigint | null;
}

/** Selling a consignment: buyer and price, then the buyer's payment. */
export function SaleDialog({ item, onClose }: { item: Consignment; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<SaleForm>(() => ({ buyer: null, price: serviceRialOrZero(item.askPrice) }));
  const { buyer, price } = form.values;
  const [settling, setSettling] = useState(false);
  const sale = useSettlementSubmit({
    request: (lines: PaymentLine[]) =>
      consignmentSaleRequest(item, {
        buyerId: buyer!.id,
        price: price!.toString(),
        payments: serializePayments(lines.filter((l) => l.amount > 0n)),
      }),
    success: "فروش امانی ثبت شد",
    onDone: async () => {
      setSettling(false);
      onClose();
      await consignmentsWritten(qc);
    },
  });
  const min = serviceRialOrZero(item.minPrice);
  const ready = buyer !== null && price !== null && price !== 0n;

  return (
    <>
      <FormDialog
        open
        onClose={onClose}
        title={`فروش امانی — ${item.title}`}
        submitLabel="ادامه"
        submitDisabled={!ready}
        submitDisabledReason={price === 0n ? { text: "«مبلغ فروش» باید بیشتر از صفر باشد", field: "مبلغ فروش" } : undefined}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
        form={form}
        fields={[personField<SaleForm>("buyer", { label: "خریدار", required: true }), { kind: "money", name: "price", label: "مبلغ فروش", required: true }]}
      >
        {min > 0n && price !== null && price < min && (
          <p className="text-sm text-red-600 dark:text-red-400">{`کمتر از حداقل قیمت صاحب کالا (${formatMoney(min)})`}</p>
        )}
      </FormDialog>
      {settling && price !== null && (
        <SettlementDialog
          open
          total={price}
          allowCredit
          allowInstallments={false}
          title="دریافت از خریدار"
          busy={sale.busy}
          onClose={() => setSettling(false)}
          onConfirm={(lines) => {
            if (ready) void sale.submit(lines);
          }}
        />
      )}
    </>
  );
}
