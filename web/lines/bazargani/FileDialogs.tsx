"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Button,
  EmptyState,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Table,
  Td,
  useFormState,
  useRowEditor,
  ViewDialog,
  type FormField,
  TableHead,
} from "@/frame/ui";
import { ItemPicker, personField, type Item, type Person } from "@/shared/lookups";
import { sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { foldNumberText, formatMoney, readTypedNumber, toPersianDigits, serviceRialOrZero } from "@/framework/value";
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
import {
  advanceImportFile,
  clearImportFile,
  costRequest,
  costSettlement,
  createImportFile,
  importFilesWritten,
  type NewImportFileBody,
  transferSettlement,
} from "./queries";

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
          <TableHead columns={["کالا", "تعداد", "قیمت ارزی", "جمع ارزی", "بهای سرشکن", "بهای واحد"]} />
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
            <TableHead columns={["نوع", "شرح", "ارائه‌دهنده", "مبلغ"]} />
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
  const form = useFormState({ ref: "" });
  const ref = form.values.ref;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${next?.label ?? ""} — پرونده ${toPersianDigits(file.number)}`}
      submitLabel="ثبت"
      form={form}
      fields={[{ kind: "code", name: "ref", label: asks ?? "", hidden: asks === null }]}
      submitDisabled={asks !== null && ref.trim() === ""}
      missing={[asks !== null && ref.trim() === "" && asks]}
      successMessage={`${next?.label ?? ""} ثبت شد`}
      onSubmit={async () => {
        await advanceImportFile(qc, file.id, ref.trim() !== "" ? { ref: ref.trim() } : {});
      }}
    >
      {!asks && <p>ورود محموله به گمرک ثبت می‌شود.</p>}
    </FormDialog>
  );
}

export function TransferDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const form = useFormState<{ fx: string; rate: bigint | null }>(() => ({ fx: "", rate: serviceRialOrZero(file.proformaRate) || null }));
  const { fx, rate } = form.values;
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
        write: transferSettlement(file.id, { fx: typed, rate: (rate ?? 0n).toString() }),
        success: "حواله ارزی ثبت شد",
      }}
      form={form}
      fields={[
        { kind: "number", name: "fx", label: `مبلغ ارزی (${file.currency})`, hint: `مانده ${fxText(remainingFx(file))}`, rule: "currency", autoFocus: true },
        { kind: "money", name: "rate", label: "نرخ ریالی هر واحد" },
      ]}
    >
      <p className="text-sm">
        معادل ریالی: <Money value={value} />
      </p>
    </SettleFormDialog>
  );
}

interface CostForm {
  kind: string;
  description: string;
  amount: bigint | null;
  provider: Person | null;
}

const COST_FIELDS: FormField<CostForm>[] = [
  { kind: "select", name: "kind", label: "نوع", options: COST_KINDS, autoFocus: true },
  { kind: "text", name: "description", label: "شرح" },
  { kind: "money", name: "amount", label: "مبلغ" },
  personField("provider", { label: "ارائه‌دهنده (نسیه، اختیاری)", placeholder: "ترخیص‌کار، حمل…" }),
];

export function CostDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const owed = useMoneySubmission();
  const form = useFormState<CostForm>({ kind: COST_KINDS[0].value, description: "", amount: null, provider: null });
  const { kind, description, amount, provider } = form.values;
  const ready = description.trim() !== "" && amount !== null && amount > 0n;
  const kindLabel = COST_KINDS.find((k) => k.value === kind)?.label ?? kind;
  const costBody = { kind, description: description.trim(), amount: (amount ?? 0n).toString(), personId: provider?.id ?? null };
  const request = costRequest(file.id, costBody);

  // Owed to the provider: posted at once, keyed, with no payments member at all.
  const owe = async () => {
    await owed.attempt(request, sendKeyed);
    await importFilesWritten(qc);
  };

  return (
    <SettleFormDialog
      title={`هزینه — پرونده ${toPersianDigits(file.number)}`}
      submitLabel={provider ? `ثبت به حساب ${provider.displayName}` : "پرداخت نقدی"}
      form={form}
      fields={COST_FIELDS}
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
        write: costSettlement(file.id, costBody),
        success: "هزینه ثبت شد",
      }}
    />
  );
}

export function ClearDialog({ file, onClose }: { file: ImportFile; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ cottage: "" });
  const cottage = form.values.cottage;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ترخیص پرونده ${toPersianDigits(file.number)}`}
      submitLabel="ترخیص"
      form={form}
      fields={[
        {
          kind: "custom",
          key: "landed",
          render: () => (
            <p className="text-sm">{`بهای کل ${formatMoney(serviceRialOrZero(file.landed))} به نسبت ارزش ارزی روی اقلام سرشکن و کالا با بهای تمام‌شده وارد انبار می‌شود.`}</p>
          ),
        },
        { kind: "code", name: "cottage", label: "شماره کوتاژ" },
      ]}
      submitDisabled={cottage.trim().length < 3}
      missing={[cottage.trim() === "" && "شماره کوتاژ"]}
      submitDisabledReason={cottage.trim() !== "" ? { text: "«شماره کوتاژ» دست‌کم سه نویسه است", field: "شماره کوتاژ" } : undefined}
      successMessage="ترخیص و ورود به انبار ثبت شد"
      onSubmit={async () => {
        await clearImportFile(qc, file.id, cottage.trim());
      }}
    />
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

interface NewFileForm {
  title: string;
  seller: Person | null;
  currency: string;
  proformaNo: string;
  rate: bigint | null;
}

export function NewFileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<NewFileForm>({ title: "", seller: null, currency: "CNY", proformaNo: "", rate: null });
  const { title, seller, currency, proformaNo, rate } = form.values;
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
        const body: NewImportFileBody = {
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
        await createImportFile(qc, body);
      }}
      form={form}
      fields={[
        { kind: "text", name: "title", label: "عنوان" },
        personField<NewFileForm>("seller", { label: "فروشنده خارجی", role: "supplier" }),
      ]}
    >
      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="ارز (کد سه حرفی)">
          <Input kind="code" value={currency} onChange={(e) => form.set("currency", currencyText(e.target.value))} />
        </Field>
        <Field label="شماره پیش‌فاکتور">
          <Input kind="code" value={proformaNo} onChange={(e) => form.set("proformaNo", e.target.value)} />
        </Field>
        <Field label="نرخ پیش‌فاکتور (ریال)">
          <MoneyInput value={rate} onValueChange={(v) => form.set("rate", v)} />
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
