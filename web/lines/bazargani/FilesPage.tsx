"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useRowEditor,
  ViewDialog,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { FormThenSettle, sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { foldNumberText, formatMoney, joinParts, readTypedNumber, toPersianDigits } from "@/framework/value";
import { BAZARGANI_LINE } from "./config";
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
} from "./model";
import { importFilesQuery } from "./queries";

export const IMPORT_FILES_KEY = ["import-files"] as const;
const WRITES = [IMPORT_FILES_KEY];

const rial = (v: string | null | undefined): bigint => (v && /^-?\d+$/.test(v.trim()) ? BigInt(v.trim()) : 0n);

type Open =
  | { kind: "details" | "advance" | "transfer" | "cost" | "clear"; file: ImportFile }
  | { kind: "new" };

export function FilesPage() {
  if (!BAZARGANI_LINE.ok) return <ErrorState message={BAZARGANI_LINE.error} />;
  return <Files />;
}

function Files() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open | null>(null);
  const files = useQuery(importFilesQuery());
  const close = () => setOpen(null);
  const acts = can("purchase.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده‌های واردات"
        description="پیش‌فاکتور تا ترخیص، پرداخت ارزی، هزینه‌ها و بهای تمام‌شده هر کالا"
        actions={acts && <Button onClick={() => setOpen({ kind: "new" })}>پرونده جدید</Button>}
      />
      {files.isPending ? (
        <LoadingState />
      ) : files.isError ? (
        <ErrorState message={errorText(files.error)} onRetry={() => void files.refetch()} />
      ) : files.data.length === 0 ? (
        <Card>
          <EmptyState title="پرونده‌ای ثبت نشده" />
        </Card>
      ) : (
        files.data.map((f) => (
          <FileCard
            key={f.id}
            file={f}
            acts={acts}
            pays={acts && can("treasury.pay")}
            clears={acts && can("inventory.adjust")}
            onOpen={setOpen}
          />
        ))
      )}
      {open?.kind === "details" && <DetailsDialog file={open.file} onClose={close} />}
      {open?.kind === "advance" && <AdvanceDialog file={open.file} onClose={close} />}
      {open?.kind === "transfer" && <TransferDialog file={open.file} onClose={close} />}
      {open?.kind === "cost" && <CostDialog file={open.file} onClose={close} />}
      {open?.kind === "clear" && <ClearDialog file={open.file} onClose={close} />}
      {open?.kind === "new" && <NewFileDialog onClose={close} />}
    </div>
  );
}

function FileCard({
  file,
  acts,
  pays,
  clears,
  onOpen,
}: {
  file: ImportFile;
  acts: boolean;
  pays: boolean;
  clears: boolean;
  onOpen: (o: Open) => void;
}) {
  const remaining = remainingFx(file);
  const reached = IMPORT_STAGES.findIndex((s) => s.value === file.stage);
  const next = stageAfter(file.stage);
  const effect = rial(file.fxEffect);
  const number = toPersianDigits(file.number);
  const open = file.stage !== "cleared";
  return (
    <Card
      title={`پرونده ${number} — ${file.title}`}
      actions={<Badge tone={file.stage === "cleared" ? "green" : "blue"}>{file.stageLabel}</Badge>}
    >
      <p className="text-sm text-gray-600 dark:text-gray-400">
        {joinParts([
          file.supplier,
          `پیش‌فاکتور ${file.proformaNo || "—"}`,
          `نرخ ${formatMoney(rial(file.proformaRate))}`,
          file.orderRegNo && `ثبت سفارش ${file.orderRegNo}`,
          file.blNo && `بارنامه ${file.blNo}`,
          file.cottageNo && `کوتاژ ${file.cottageNo}`,
        ])}
      </p>
      <div className="mt-2 flex flex-wrap gap-1">
        {IMPORT_STAGES.map((s, i) => (
          <Badge key={s.value} tone={i <= reached ? "green" : "neutral"}>
            {s.label}
          </Badge>
        ))}
      </div>
      <div className="mt-2 grid gap-1 text-sm sm:grid-cols-2">
        <span>{`ارزش ارزی: ${fxText(wireFx(file.fxTotal))} ${file.currency}`}</span>
        <span>
          {`پرداخت‌شده: ${fxText(wireFx(file.paidFx))}`}
          {remaining > 0n && <span className="text-red-700 dark:text-red-400">{` (مانده ${fxText(remaining)})`}</span>}
        </span>
        <span>
          ریال حواله‌ها: <Money value={file.paidRial} />
        </span>
        <span>
          هزینه‌ها: <Money value={file.costTotal} />
        </span>
        <span className="font-bold">
          بهای کل: <Money value={file.landed} />
        </span>
        <span>
          اثر نوسان نرخ:{" "}
          <span className={effect > 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>{formatMoney(effect)}</span>
        </span>
      </div>
      <div className="mt-3 flex flex-wrap gap-2">
        <Button size="sm" variant="secondary" onClick={() => onOpen({ kind: "details", file })}>
          جزئیات و بهای اقلام
        </Button>
        {open && acts && next && file.stage !== "arrived" && (
          <Button size="sm" aria-label={`مرحله بعد پرونده ${number}`} onClick={() => onOpen({ kind: "advance", file })}>
            {next.label}
          </Button>
        )}
        {open && pays && remaining > 0n && (
          <Button size="sm" variant="outline" aria-label={`حواله ارزی پرونده ${number}`} onClick={() => onOpen({ kind: "transfer", file })}>
            حواله ارزی
          </Button>
        )}
        {open && acts && (
          <Button size="sm" variant="outline" aria-label={`هزینه پرونده ${number}`} onClick={() => onOpen({ kind: "cost", file })}>
            هزینه
          </Button>
        )}
        {open && clears && file.stage === "arrived" && (
          <Button size="sm" aria-label={`ترخیص پرونده ${number}`} disabled={remaining > 0n} onClick={() => onOpen({ kind: "clear", file })}>
            ترخیص و ورود به انبار
          </Button>
        )}
      </div>
    </Card>
  );
}

function DetailsDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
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

function AdvanceDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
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
          <Input dir="ltr" value={ref} onChange={(e) => setRef(e.target.value)} />
        </Field>
      ) : (
        <p>ورود محموله به گمرک ثبت می‌شود.</p>
      )}
    </FormDialog>
  );
}

function TransferDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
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

function CostDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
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

function ClearDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const [cottage, setCottage] = useState("");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ترخیص پرونده ${toPersianDigits(file.number)}`}
      submitLabel="ترخیص"
      submitDisabled={cottage.trim().length < 3}
      successMessage="ترخیص و ورود به انبار ثبت شد"
      onSubmit={async () => {
        await apiRequest(`/bazargani/files/${encodeURIComponent(file.id)}/clear`, { method: "POST", body: { cottageNo: cottage.trim() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <p className="text-sm">{`بهای کل ${formatMoney(rial(file.landed))} به نسبت ارزش ارزی روی اقلام سرشکن و کالا با بهای تمام‌شده وارد انبار می‌شود.`}</p>
      <Field label="شماره کوتاژ">
        <Input dir="ltr" value={cottage} onChange={(e) => setCottage(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

interface FileLine {
  item: Item | null;
  qty: string;
  fxUnit: string;
}

const lineValid = (l: FileLine) => {
  const qty = readTypedNumber(l.qty.trim(), "plainQuantity");
  return l.item !== null && qty.ok && qty.value !== null && readFx(l.fxUnit) !== null;
};

function NewFileDialog({ onClose }: { onClose: () => void }) {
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
          <Input dir="ltr" value={currency} onChange={(e) => setCurrency(currencyText(e.target.value))} />
        </Field>
        <Field label="شماره پیش‌فاکتور">
          <Input dir="ltr" value={proformaNo} onChange={(e) => setProformaNo(e.target.value)} />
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
