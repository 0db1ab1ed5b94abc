"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  EmptyState,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  Td,
  Th,
  useRowEditor,
  ViewDialog,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { foldNumberText, formatMoney, readTypedNumber, toPersianDigits } from "@/framework/value";
import {
  COST_KINDS,
  IMPORT_STAGES,
  currencyText,
  fxText,
  readFx,
  remainingFx,
  stageAfter,
  transferValue,
  wireFx,
  type ImportFile,
  rial,
} from "./model";
import { WRITES } from "./queries";

export function DetailsDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={`پرونده ${toPersianDigits(file.number)} — ${file.title}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area space-y-3">
        <Table>
          <thead>
            <tr>
              <Th>کالا</Th>
              <Th>تعداد</Th>
              <Th>قیمت ارزی</Th>
              <Th>جمع ارزی</Th>
              <Th>بهای سرشکن</Th>
              <Th>بهای واحد</Th>
            </tr>
          </thead>
          <tbody>
            {file.lines.map((l) => (
              <tr key={l.id}>
                <Td>{l.item}</Td>
                <Td>{toPersianDigits(l.qty)}</Td>
                <Td>{fxText(BigInt(String(l.fxUnitX100).trim() || "0"))}</Td>
                <Td>{fxText(wireFx(l.fxTotal))}</Td>
                <Td>{l.landedCost !== null ? <Money value={l.landedCost} /> : "—"}</Td>
                <Td>{l.unitCost !== null ? <Money value={l.unitCost} /> : "—"}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
        {file.stage !== "cleared" && <p className="text-sm text-amber-800 dark:text-amber-300">بهای سرشکن تا پیش از ترخیص برآوردی است.</p>}
        <h3 className="font-bold">هزینه‌ها</h3>
        {file.costs.length === 0 ? (
          <EmptyState title="هزینه‌ای ثبت نشده" />
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>نوع</Th>
                <Th>شرح</Th>
                <Th>ارائه‌دهنده</Th>
                <Th>مبلغ</Th>
              </tr>
            </thead>
            <tbody>
              {file.costs.map((c) => (
                <tr key={c.id}>
                  <Td>{c.kindLabel}</Td>
                  <Td>{c.description}</Td>
                  <Td>{c.payee || "نقدی"}</Td>
                  <Td>
                    <Money value={c.amount} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </div>
    </ViewDialog>
  );
}

export function AdvanceDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const asks = IMPORT_STAGES.find((s) => s.value === file.stage)?.ref ?? null;
  const next = stageAfter(file.stage);
  const [ref, setRef] = useState("");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${next?.label ?? ""} — پرونده ${toPersianDigits(file.number)}`}
      submitLabel="ثبت"
      submitDisabled={asks !== null && ref.trim() === ""}
      missing={[asks !== null && ref.trim() === "" && asks]}
      successMessage={`${next?.label ?? ""} ثبت شد`}
      onSubmit={async () => {
        const body: Record<string, unknown> = {};
        if (ref.trim() !== "") body.ref = ref.trim();
        await apiRequest(`/bazargani/files/${encodeURIComponent(file.id)}/advance`, { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      {asks ? (
        <Field label={asks}>
          <Input kind="code" value={ref} onChange={(e) => setRef(e.target.value)} />
        </Field>
      ) : (
        <p>ورود محموله به گمرک ثبت می‌شود.</p>
      )}
    </FormDialog>
  );
}

export function TransferDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const [fx, setFx] = useState("");
  const [rate, setRate] = useState<bigint | null>(rial(file.proformaRate) || null);
  const value = transferValue(fx, rate);
  const ready = value !== null && value > 0n;
  const typed = foldNumberText(fx.trim(), false);
  return (
    <SettleFormDialog
      title={`حواله ارزی — پرونده ${toPersianDigits(file.number)}`}
      submitLabel="پرداخت ریالی"
      submitDisabled={!ready}
      missing={[fx.trim() === "" && `مبلغ ارزی (${file.currency})`, rate === null && "نرخ ریالی هر واحد"]}
      submitDisabledReason={
        fx.trim() !== "" && rate !== null
          ? { text: "مبلغ ارزی را اصلاح کنید", field: `مبلغ ارزی (${file.currency})` }
          : undefined
      }
      onClose={onClose}
      settle={{
        total: value ?? 0n,
        allowCredit: false,
        title: `حواله ${typed} ${file.currency}`,
        path: `/bazargani/files/${encodeURIComponent(file.id)}/payments`,
        body: { fx: typed, rate: (rate ?? 0n).toString() },
        member: "payments",
        success: "حواله ارزی ثبت شد",
        invalidate: WRITES,
      }}
    >
      <Field label={`مبلغ ارزی (${file.currency})`} hint={`مانده ${fxText(remainingFx(file))}`}>
        <NumberInput data-autofocus text={fx} rule="currency" onTextChange={(t) => setFx(t)} />
      </Field>
      <Field label="نرخ ریالی هر واحد">
        <MoneyInput value={rate} onValueChange={setRate} />
      </Field>
      <p className="text-sm">
        معادل ریالی: <Money value={value} />
      </p>
    </SettleFormDialog>
  );
}

export function CostDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const owed = useMoneySubmission();
  const [kind, setKind] = useState(COST_KINDS[0].value);
  const [description, setDescription] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [provider, setProvider] = useState<Person | null>(null);
  const ready = description.trim() !== "" && amount !== null && amount > 0n;
  const kindLabel = COST_KINDS.find((k) => k.value === kind)?.label ?? kind;
  const path = `/bazargani/files/${encodeURIComponent(file.id)}/costs`;
  const body = { kind, description: description.trim(), amount: (amount ?? 0n).toString(), personId: provider?.id ?? null };

  // Owed to the provider: posted at once, keyed, with no payments member at all.
  const owe = async () => {
    await owed.attempt({ path, body }, sendKeyed);
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <SettleFormDialog
      title={`هزینه — پرونده ${toPersianDigits(file.number)}`}
      submitLabel={provider ? `ثبت به حساب ${provider.displayName}` : "پرداخت نقدی"}
      submitDisabled={!ready}
      missing={[description.trim() === "" && "شرح", amount === null && "مبلغ"]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      direct={provider ? owe : null}
      successMessage="هزینه ثبت شد"
      onClose={onClose}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: `${kindLabel}: ${description.trim()}`,
        path,
        body,
        member: "payments",
        success: "هزینه ثبت شد",
        invalidate: WRITES,
      }}
    >
      <Field label="نوع">
        <Select data-autofocus value={kind} onChange={(e) => setKind(e.target.value)}>
          {COST_KINDS.map((k) => (
            <option key={k.value} value={k.value}>
              {k.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="شرح">
        <Input value={description} onChange={(e) => setDescription(e.target.value)} />
      </Field>
      <Field label="مبلغ">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
      <Field label="ارائه‌دهنده (نسیه، اختیاری)">
        <PersonPicker label="ارائه‌دهنده (نسیه، اختیاری)" value={provider} onChange={setProvider} placeholder="ترخیص‌کار، حمل…" />
      </Field>
    </SettleFormDialog>
  );
}

export function ClearDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const [cottage, setCottage] = useState("");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ترخیص پرونده ${toPersianDigits(file.number)}`}
      submitLabel="ترخیص"
      submitDisabled={cottage.trim().length < 3}
      missing={[cottage.trim() === "" && "شماره کوتاژ"]}
      submitDisabledReason={cottage.trim() !== "" ? { text: "«شماره کوتاژ» دست‌کم سه نویسه است", field: "شماره کوتاژ" } : undefined}
      successMessage="ترخیص و ورود به انبار ثبت شد"
      onSubmit={async () => {
        await apiRequest(`/bazargani/files/${encodeURIComponent(file.id)}/clear`, { method: "POST", body: { cottageNo: cottage.trim() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <p className="text-sm">{`بهای کل ${formatMoney(rial(file.landed))} به نسبت ارزش ارزی روی اقلام سرشکن و کالا با بهای تمام‌شده وارد انبار می‌شود.`}</p>
      <Field label="شماره کوتاژ">
        <Input kind="code" value={cottage} onChange={(e) => setCottage(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

export interface FileLine {
  item: Item | null;
  qty: string;
  fxUnit: string;
}

export const lineValid = (l: FileLine) => {
  const qty = readTypedNumber(l.qty.trim(), "plainQuantity");
  return l.item !== null && qty.ok && qty.value !== null && readFx(l.fxUnit) !== null;
};

export function NewFileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [title, setTitle] = useState("");
  const [seller, setSeller] = useState<Person | null>(null);
  const [currency, setCurrency] = useState("CNY");
  const [proformaNo, setProformaNo] = useState("");
  const [rate, setRate] = useState<bigint | null>(null);
  const rows = useRowEditor<FileLine>({ empty: () => ({ item: null, qty: "", fxUnit: "" }), isValid: lineValid });
  const ready =
    seller !== null &&
    title.trim() !== "" &&
    /^[A-Z]{3}$/.test(currency) &&
    rate !== null &&
    rows.rows.every(lineValid);

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="پرونده واردات جدید"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[title.trim() === "" && "عنوان", seller === null && "فروشنده خارجی", rate === null && "نرخ پیش‌فاکتور (ریال)"]}
      submitDisabledReason={
        !/^[A-Z]{3}$/.test(currency)
          ? { text: "«ارز» سه حرف لاتین است", field: "ارز (کد سه حرفی)" }
          : !rows.rows.every(lineValid)
            ? "کالا، مقدار و بهای ارزی ردیف‌ها را کامل کنید"
            : undefined
      }
      successMessage="پرونده واردات ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        const body: Record<string, unknown> = {
          title: title.trim(),
          supplierId: seller.id,
          currency,
          proformaRate: rate.toString(),
          lines: rows.rows.map((l) => ({
            itemId: l.item?.id,
            qty: foldNumberText(l.qty.trim(), false),
            fxUnit: foldNumberText(l.fxUnit.trim(), false),
          })),
        };
        if (proformaNo.trim() !== "") body.proformaNo = proformaNo.trim();
        await apiRequest("/bazargani/files", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="عنوان">
        <Input value={title} onChange={(e) => setTitle(e.target.value)} />
      </Field>
      <Field label="فروشنده خارجی">
        <PersonPicker label="فروشنده خارجی" role="supplier" value={seller} onChange={setSeller} />
      </Field>
      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="ارز (کد سه حرفی)">
          <Input kind="code" value={currency} onChange={(e) => setCurrency(currencyText(e.target.value))} />
        </Field>
        <Field label="شماره پیش‌فاکتور">
          <Input kind="code" value={proformaNo} onChange={(e) => setProformaNo(e.target.value)} />
        </Field>
        <Field label="نرخ پیش‌فاکتور (ریال)">
          <MoneyInput value={rate} onValueChange={setRate} />
        </Field>
      </div>
      {rows.rows.map((l, i) => (
        <div key={rows.keys[i]} className="grid gap-2 sm:grid-cols-3">
          <ItemPicker label={`کالا ${toPersianDigits(i + 1)}`} value={l.item} onChange={(item) => rows.update(i, { item })} placeholder="کالا…" />
          <NumberInput
            aria-label={`تعداد ${toPersianDigits(i + 1)}`}
            placeholder="تعداد"
            text={l.qty}
            rule="plainQuantity"
            onTextChange={(qty) => rows.update(i, { qty })}
          />
          <NumberInput
            aria-label={`قیمت ارزی ${toPersianDigits(i + 1)}`}
            placeholder="قیمت ارزی"
            text={l.fxUnit}
            rule="currency"
            onTextChange={(fxUnit) => rows.update(i, { fxUnit })}
          />
        </div>
      ))}
      <div>
        <Button variant="outline" size="sm" onClick={() => rows.add()}>
          + کالا
        </Button>
      </div>
    </FormDialog>
  );
}
