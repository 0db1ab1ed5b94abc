"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { brokerageEngine, type ConsignStatus } from "@/framework/engines";
import { formatMoney, toPersianDigits } from "@/framework/value";
import { apiRequest, errorText } from "@/frame/api";
import { CodeInput, Code, Button, Field, FormDialog, Input, Money, MoneyInput, Td, useToast, type BadgeTone, NumberInput } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { StatusCard, StatusCell, useListRefresh } from "./StatusCard";
import { readPercent } from "@/framework/value";
import { amountOf, CONSIGN_KEY, type Consignment, type ConsignmentRequest } from "./model";
import { consignmentsQuery } from "./queries";

const { CONSIGN_STATUSES, CONSIGN_LABEL } = brokerageEngine;

const STATUS_TONE: Record<string, BadgeTone> = { sold: "green", "in-stock": "blue" };

function PersonPick({ label, value, onChange }: { label: string; value: Person | null; onChange: (p: Person | null) => void }) {
  return (
    <Field label={label}>
      <PersonPicker label={label} value={value} onChange={onChange} />
    </Field>
  );
}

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

function IntakeDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => unknown }) {
  const [form, setForm] = useState<IntakeForm>(initialIntake);
  const set = <K extends keyof IntakeForm>(key: K, value: IntakeForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const pct = readPercent(form.commissionPct);
  const ready =
    form.consignor !== null && form.title.trim().length >= 2 && form.askPrice !== null && form.askPrice !== 0n && pct.ok;

  const close = () => {
    setForm(initialIntake());
    onClose();
  };

  const submit = async () => {
    if (!ready || !pct.ok) return false;
    const body: ConsignmentRequest = {
      consignorId: form.consignor!.id,
      title: form.title,
      serial: form.serial,
      askPrice: (form.askPrice ?? 0n).toString(),
      minPrice: (form.minPrice ?? 0n).toString(),
      fixedFee: (form.fixedFee ?? 0n).toString(),
      commissionBp: pct.bp,
    };
    await apiRequest("/x/brokerage/consignments", { method: "POST", body });
    setForm(initialIntake());
    await onSaved();
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="پذیرش کالای امانی"
      wide
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      successMessage="کالای امانی پذیرش شد"
      onSubmit={submit}
    >
      <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
        <PersonPick label="صاحب کالا" value={form.consignor} onChange={(p) => set("consignor", p)} />
        <Field label="شرح کالا">
          <Input value={form.title} onChange={(e) => set("title", e.target.value)} />
        </Field>
        <Field label="شناسه (شاسی، سریال، …)">
          <CodeInput value={form.serial} onChange={(e) => set("serial", e.target.value)} />
        </Field>
        <Field label="قیمت پیشنهادی فروش">
          <MoneyInput value={form.askPrice} onValueChange={(v) => set("askPrice", v)} />
        </Field>
        <Field label="حداقل قیمت مورد قبول صاحب کالا">
          <MoneyInput value={form.minPrice} onValueChange={(v) => set("minPrice", v)} />
        </Field>
        <Field label="حق‌العمل ٪">
          <NumberInput
            rule="percentBp"
            text={form.commissionPct}
            onTextChange={(t) => set("commissionPct", t)}
          />
        </Field>
        <Field label="حداقل حق‌العمل (مبلغ ثابت)">
          <MoneyInput value={form.fixedFee} onValueChange={(v) => set("fixedFee", v)} />
        </Field>
      </div>
    </FormDialog>
  );
}

/** Selling a consignment: buyer and price, then the buyer's payment. */
function SaleDialog({ item, onClose, onSold }: { item: Consignment; onClose: () => void; onSold: () => unknown }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(() => amountOf(item.askPrice));
  const [settling, setSettling] = useState(false);
  const sale = useSettlementSubmit({
    request: (lines: PaymentLine[]) => ({
      path: `/x/brokerage/consignments/${item.id}/sell`,
      body: {
        buyerId: buyer!.id,
        price: price!.toString(),
        payments: serializePayments(lines.filter((l) => l.amount > 0n)),
      },
    }),
    success: "فروش امانی ثبت شد",
    onDone: async () => {
      setSettling(false);
      onClose();
      await onSold();
    },
  });
  const min = amountOf(item.minPrice);
  const ready = buyer !== null && price !== null && price !== 0n;

  return (
    <>
      <FormDialog
        open
        onClose={onClose}
        title={`فروش امانی — ${item.title}`}
        submitLabel="ادامه"
        submitDisabled={!ready}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
      >
        <div className="flex flex-col gap-3">
          <PersonPick label="خریدار" value={buyer} onChange={setBuyer} />
          <Field label="مبلغ فروش">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          {min > 0n && price !== null && price < min && (
            <p className="text-sm text-red-600 dark:text-red-400">{`کمتر از حداقل قیمت صاحب کالا (${formatMoney(min)})`}</p>
          )}
        </div>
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

/** The consignments: status filter, the table with sale, return and payout, and the intake. */
export function ConsignmentsCard() {
  const toast = useToast();
  const [status, setStatus] = useState<ConsignStatus | "">("in-stock");
  const [intake, setIntake] = useState(false);
  const [selling, setSelling] = useState<Consignment | null>(null);
  const [payout, setPayout] = useState<{ item: Consignment; due: bigint } | null>(null);
  const [returning, setReturning] = useState(false);

  const list = useQuery(consignmentsQuery(status));

  const refresh = useListRefresh(CONSIGN_KEY);

  const giveBack = async (item: Consignment) => {
    if (!window.confirm("کالا به صاحبش برگردانده شود؟")) return;
    setReturning(true);
    try {
      await apiRequest(`/x/brokerage/consignments/${item.id}/return`, {
        method: "POST",
        body: { note: "مرجوع به صاحب کالا" },
      });
      await refresh();
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setReturning(false);
    }
  };

  const payment = useSettlementSubmit({
    request: (item: Consignment, lines: PaymentLine[]) => ({
      path: `/x/brokerage/consignments/${item.id}/payout`,
      body: { payments: serializePayments(lines) },
    }),
    success: "تسویه با صاحب کالا ثبت شد",
    onDone: async () => {
      setPayout(null);
      await refresh();
    },
  });
  // A return and a payout do not run together.
  const busy = returning || payment.busy;

  const row = (c: Consignment) => {
    const sold = c.status === "sold";
    const due = amountOf(c.due);
    return (
      <tr key={c.id}>
        <Td>{toPersianDigits(c.number)}</Td>
        <Td>
          <div>{c.title}</div>
          {c.serial && (
            <div className="text-xs text-gray-600 dark:text-gray-400">
              <Code>{c.serial}</Code>
            </div>
          )}
        </Td>
        <Td>{c.consignor}</Td>
        <Td>
          <Money value={c.askPrice} />
          {amountOf(c.minPrice) > 0n && (
            <div className="text-xs text-gray-500 dark:text-gray-400">
              حداقل <Money value={c.minPrice} />
            </div>
          )}
        </Td>
        <Td>
          {sold ? (
            <>
              <div>
                <Money value={c.soldPrice ?? null} /> به {c.buyer}
              </div>
              <div className="text-xs text-gray-500 dark:text-gray-400">
                حق‌العمل <Money value={c.fee ?? null} />
              </div>
            </>
          ) : (
            "—"
          )}
        </Td>
        <Td>{sold ? <Money value={c.due ?? null} /> : "—"}</Td>
        <StatusCell status={c.status} labels={CONSIGN_LABEL} tones={STATUS_TONE}>
          {c.status === "in-stock" && (
            <>
              <Button size="sm" onClick={() => setSelling(c)}>
                فروش
              </Button>
              <Button size="sm" variant="ghost" disabled={busy} onClick={() => void giveBack(c)}>
                مرجوع
              </Button>
            </>
          )}
          {sold && due > 0n && (
            <Button size="sm" variant="outline" onClick={() => setPayout({ item: c, due })}>
              تسویه با صاحب کالا
            </Button>
          )}
        </StatusCell>
      </tr>
    );
  };

  return (
    <StatusCard
      title="کالای امانی"
      filterLabel="وضعیت امانی"
      statuses={CONSIGN_STATUSES}
      labels={CONSIGN_LABEL}
      status={status}
      onStatus={setStatus}
      action={{ label: "پذیرش امانی", onClick: () => setIntake(true) }}
      query={list}
      items={list.data}
      empty="کالای امانی نیست"
      columns={["شماره", "کالا", "صاحب کالا", "قیمت", "فروش / حق‌العمل", "مانده پرداخت"]}
      row={row}
    >
      <IntakeDialog open={intake} onClose={() => setIntake(false)} onSaved={refresh} />
      {selling && <SaleDialog item={selling} onClose={() => setSelling(null)} onSold={refresh} />}
      {payout && (
        <SettlementDialog
          open
          total={payout.due}
          allowCredit={false}
          allowInstallments={false}
          title={`تسویه با ${payout.item.consignor}`}
          busy={busy}
          onClose={() => setPayout(null)}
          onConfirm={(lines) => {
            if (!returning) void payment.submit(payout.item, lines);
          }}
        />
      )}
    </StatusCard>
  );
}
