"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  DateInput,
  Field,
  FormDialog,
  Input,
  RecordView,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  jalaliText,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  ViewDialog,
} from "@/frame/ui";
import { contractEngine, type ContractStatus, type StatementStatus } from "@/framework/engines";
import { formatMoney, readTypedNumber, toPersianDecimal, toPersianDigits, type IsoDate } from "@/framework/value";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { askNumber } from "@/archetypes/shared";
import { BoqCard, CostsCard } from "./ContractParts";
import {
  amountOf,
  bpText,
  contractWriteKeys,
  lastApproved,
  rowValue,
  type Contract,
  type ProgressStatement,
} from "./model";
import { contractQuery } from "./queries";

const STATEMENT_TONE: Record<StatementStatus, BadgeTone> = { draft: "amber", approved: "green", void: "neutral" };
const STATEMENT_MAP = Object.fromEntries(
  contractEngine.STATEMENT_STATUSES.map((s) => [s, { label: contractEngine.STATEMENT_LABEL[s], tone: STATEMENT_TONE[s] }]),
);

const deductionsOf = (s: ProgressStatement) =>
  amountOf(s.retention) + amountOf(s.insurance) + amountOf(s.tax) + amountOf(s.advanceRecovery) + amountOf(s.otherDeductions);

function StatementDialog({ contract, onClose }: { contract: Contract; onClose: () => void }) {
  const qc = useQueryClient();
  const base = lastApproved(contract.statements ?? []);
  const boq = contract.boq ?? [];
  const [date, setDate] = useState<IsoDate | null>(() => todayIso());
  const [title, setTitle] = useState("");
  const [quantities, setQuantities] = useState<Record<string, string>>(() =>
    Object.fromEntries(
      boq.map((b) => [String(b.id), base?.quantities?.find((q) => String(q.boqItemId) === String(b.id))?.qty ?? ""]),
    ),
  );
  const [cumulative, setCumulative] = useState<bigint | null>(() => (base ? amountOf(base.cumulative) : null));
  const [other, setOther] = useState<bigint | null>(null);
  const [otherNote, setOtherNote] = useState("");
  const readings = boq.map((b) => ({ id: b.id, read: readTypedNumber(quantities[String(b.id)] ?? "", "plainQuantity") }));
  const ready = !!date && readings.every((r) => r.read.ok);

  const save = async () => {
    if (!ready) return false;
    const body: Record<string, unknown> = { date };
    if (title.trim()) body.title = title.trim();
    if (boq.length > 0) {
      body.quantities = readings.flatMap(({ id, read }) =>
        read.ok && read.value !== null && read.value > 0n ? [{ boqItemId: id, qty: read.text }] : [],
      );
    } else {
      body.cumulative = (cumulative ?? 0n).toString();
    }
    if (other !== null) body.otherDeductions = other.toString();
    if (otherNote.trim()) body.otherNote = otherNote.trim();
    await apiRequest(`/x/contracts/${contract.id}/statements`, { method: "POST", body });
    await invalidateAfterWrite(qc, ...contractWriteKeys(contract.id));
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={`صورت‌وضعیت شماره ${toPersianDigits((contract.statements?.length ?? 0) + 1)}`}
      submitLabel="ثبت پیش‌نویس"
      submitDisabled={!ready}
      missing={[!date && "تاریخ"]}
      submitDisabledReason={readings.some((r) => !r.read.ok) ? "مقادیر تجمعی ردیف‌ها را اصلاح کنید" : undefined}
      onSubmit={save}
      successMessage="پیش‌نویس صورت‌وضعیت ثبت شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="تاریخ">
          <DateInput aria-label="تاریخ صورت‌وضعیت" value={date} onValueChange={setDate} />
        </Field>
        <Field label="عنوان دوره">
          <Input
            aria-label="عنوان صورت‌وضعیت"
            placeholder="مثلاً موقت شماره ۲ — مهر"
            value={title}
            onChange={(e) => setTitle(e.target.value)}
          />
        </Field>
      </div>
      {boq.length > 0 ? (
        <Table>
          <thead>
            <tr>
              <Th>شرح</Th>
              <Th>واحد</Th>
              <Th>مقدار پیمان</Th>
              <Th>تجمعی قبلی</Th>
              <Th>تجمعی تا این دوره</Th>
            </tr>
          </thead>
          <tbody>
            {boq.map((b) => {
              const previous = base?.quantities?.find((q) => String(q.boqItemId) === String(b.id))?.qty ?? "0";
              return (
                <tr key={String(b.id)}>
                  <Td>{b.description}</Td>
                  <Td>{b.unit}</Td>
                  <Td>{toPersianDecimal(b.qty)}</Td>
                  <Td>{toPersianDecimal(previous)}</Td>
                  <Td>
                    <NumberInput
                      aria-label={`تجمعی ${b.description}`}
                      rule="plainQuantity"
                      text={quantities[String(b.id)] ?? ""}
                      onTextChange={(text) => setQuantities((q) => ({ ...q, [String(b.id)]: text }))}
                    />
                  </Td>
                </tr>
              );
            })}
          </tbody>
        </Table>
      ) : (
        <Field label="مبلغ تجمعی کارکرد تا این دوره" className="mt-3">
          <MoneyInput aria-label="مبلغ تجمعی کارکرد" value={cumulative} onValueChange={setCumulative} />
        </Field>
      )}
      <div className="mt-3 grid gap-3 md:grid-cols-2">
        <Field label="سایر کسورات">
          <MoneyInput aria-label="سایر کسورات" value={other} onValueChange={setOther} />
        </Field>
        <Field label="شرح سایر کسورات">
          <Input
            aria-label="شرح سایر کسورات"
            placeholder="مصالح تحویلی کارفرما، جریمه تأخیر، …"
            value={otherNote}
            onChange={(e) => setOtherNote(e.target.value)}
          />
        </Field>
      </div>
    </FormDialog>
  );
}

function PrintDialog({ contract, statement, onClose }: { contract: Contract; statement: ProgressStatement; onClose: () => void }) {
  const boq = contract.boq ?? [];
  const rows = (statement.quantities ?? []).flatMap((q) => {
    const item = boq.find((b) => String(b.id) === String(q.boqItemId));
    return item ? [{ item, qty: q.qty }] : [];
  });
  const summary: [string, string, boolean?][] = [
    ["کارکرد تجمعی تا این صورت‌وضعیت", statement.cumulative],
    ["کسر می‌شود: کارکرد تجمعی قبلی", statement.previous],
    ["کارکرد این دوره", statement.gross],
    ["مالیات بر ارزش افزوده", statement.vat],
    [`کسر حسن انجام کار (${bpText(contract.retentionBp)})`, statement.retention],
    [`کسر بیمه (${bpText(contract.insuranceBp)})`, statement.insurance],
    [`علی‌الحساب مالیات (${bpText(contract.taxBp)})`, statement.tax],
    ["استهلاک پیش‌پرداخت", statement.advanceRecovery],
    [`سایر کسورات${statement.otherNote ? ` (${statement.otherNote})` : ""}`, statement.otherDeductions],
    ["خالص قابل پرداخت", statement.payable, true],
  ];

  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={`صورت‌وضعیت ${toPersianDigits(statement.number)}`}
      actions={[{ label: "چاپ / PDF", onClick: () => window.print() }]}
    >
      <section className="print-area flex flex-col gap-3 text-sm" data-testid="statement-print">
        <h3 className="text-base font-bold">
          {`صورت‌وضعیت شماره ${toPersianDigits(statement.number)}${statement.title ? ` — ${statement.title}` : ""}`}
        </h3>
        <p>
          {`پروژه: ${contract.title}، کارفرما: ${contract.employer}، قرارداد ${toPersianDigits(contract.number)} به مبلغ ${formatMoney(
            amountOf(contract.amount),
          )}، تاریخ ${jalaliText(statement.date)}`}
        </p>
        {rows.length > 0 && (
          <Table>
            <thead>
              <tr>
                <Th>کد</Th>
                <Th>شرح</Th>
                <Th>واحد</Th>
                <Th>بهای واحد</Th>
                <Th>مقدار تجمعی</Th>
                <Th>مبلغ</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map(({ item, qty }) => (
                <tr key={String(item.id)}>
                  <Td>
                    <Code>{item.code}</Code>
                  </Td>
                  <Td>{item.description}</Td>
                  <Td>{item.unit}</Td>
                  <Td>
                    <Money value={item.unitPrice} />
                  </Td>
                  <Td>{toPersianDecimal(qty)}</Td>
                  <Td>
                    <Money value={rowValue(qty, item.unitPrice)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
        <table className="w-full max-w-md">
          <tbody>
            {summary.map(([label, value, bold]) => (
              <tr key={label} className={bold ? "font-bold" : undefined}>
                <td className="py-0.5">{label}</td>
                <td className="py-0.5 text-end">
                  <Money value={value} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="mt-8 grid grid-cols-3 text-center">
          <span>پیمانکار</span>
          <span>دستگاه نظارت</span>
          <span>کارفرما</span>
        </div>
      </section>
    </ViewDialog>
  );
}

function StatementsCard({ contract }: { contract: Contract }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [printing, setPrinting] = useState<ProgressStatement | null>(null);
  const statements = contract.statements ?? [];

  // Approval issues the statement's invoice: one key per approval, kept across its retries.
  const approval = useSettlementSubmit({
    request: (s: ProgressStatement, approvedCumulative?: string) => ({
      path: `/x/contracts/statements/${s.id}/approve`,
      body: approvedCumulative === undefined ? {} : { approvedCumulative },
    }),
    success: (answer: { invoice?: { number: string } }) =>
      `صورت‌وضعیت تأیید شد — فاکتور ${toPersianDigits(answer?.invoice?.number ?? "")}`,
    onDone: () => invalidateAfterWrite(qc, ...contractWriteKeys(contract.id)),
  });

  const approveCorrected = (s: ProgressStatement) => {
    const answer = askNumber("مبلغ تجمعی تأییدشده توسط کارفرما (ریال)", {}, s.cumulative);
    if (!answer) return;
    void approval.submit(s, answer.text);
  };

  const voidIt = (s: ProgressStatement) =>
    run(`void-${s.id}`, async () => {
      await apiRequest(`/x/contracts/statements/${s.id}/void`, { method: "POST" });
      toast("ذخیره شد", "success");
      await invalidateAfterWrite(qc, ...contractWriteKeys(contract.id));
    });

  return (
    <Card title="صورت‌وضعیت‌ها">
      {statements.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-600 dark:text-gray-400">هنوز صورت‌وضعیتی ثبت نشده</p>
      ) : (
        <Table>
          <thead>
            <tr>
              <Th>شماره</Th>
              <Th>تاریخ</Th>
              <Th>تجمعی</Th>
              <Th>این دوره</Th>
              <Th>کسورات</Th>
              <Th>خالص</Th>
              <Th>وضعیت</Th>
              <Th />
            </tr>
          </thead>
          <tbody>
            {statements.map((s) => (
              <tr key={String(s.id)}>
                <Td>{toPersianDigits(s.number)}</Td>
                <Td>{jalaliText(s.date)}</Td>
                <Td>
                  <Money value={s.cumulative} />
                </Td>
                <Td>
                  <Money value={s.gross} />
                </Td>
                <Td>
                  <Money value={deductionsOf(s)} />
                </Td>
                <Td>
                  <Money value={s.payable} />
                </Td>
                <Td>
                  <StatusBadge map={STATEMENT_MAP} value={s.status} />
                </Td>
                <Td>
                  <span className="flex flex-wrap gap-1">
                    {s.status === "draft" && (
                      <>
                        <Button size="sm" disabled={approval.busy} onClick={() => void approval.submit(s)}>
                          تأیید کارفرما
                        </Button>
                        <Button size="sm" variant="outline" disabled={approval.busy} onClick={() => approveCorrected(s)}>
                          تأیید با اصلاح
                        </Button>
                        {can("sales.void") && (
                          <Button size="sm" variant="outline" loading={busy === `void-${s.id}`} onClick={() => void voidIt(s)}>
                            ابطال
                          </Button>
                        )}
                      </>
                    )}
                    {s.status !== "void" && (
                      <Button size="sm" variant="outline" onClick={() => setPrinting(s)}>
                        چاپ
                      </Button>
                    )}
                  </span>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      {printing && <PrintDialog contract={contract} statement={printing} onClose={() => setPrinting(null)} />}
    </Card>
  );
}

function AdvanceFlow({ contract, onClose }: { contract: Contract; onClose: () => void }) {
  const [amount, setAmount] = useState<bigint | null>(null);
  const ready = amount !== null && amount > 0n;

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title="پیش‌پرداخت قرارداد"
        submitLabel="ادامه"
        submitDisabled={!ready}
        missing={[amount === null && "مبلغ پیش‌پرداخت"]}
        submitDisabledReason={
          amount !== null && amount <= 0n
            ? { text: "«مبلغ پیش‌پرداخت» باید بیشتر از صفر باشد", field: "مبلغ پیش‌پرداخت" }
            : undefined
        }
        settle={
          ready
            ? {
              total: amount,
              allowCredit: true,
              title: "دریافت پیش‌پرداخت",
              path: `/x/contracts/${contract.id}/advance`,
              body: { amount: amount.toString(), date: todayIso() },
              member: "payments",
              success: "پیش‌پرداخت ثبت شد",
              invalidate: contractWriteKeys(contract.id),
            }
            : null
        }
      >
        <Field label="مبلغ پیش‌پرداخت">
          <MoneyInput aria-label="مبلغ پیش‌پرداخت" value={amount} onValueChange={setAmount} />
        </Field>
        <p className="mt-2 text-xs text-gray-600 dark:text-gray-400">
          {`مبلغ به «پیش‌دریافت» کارفرما می‌رود و از هر صورت‌وضعیت ${bpText(contract.advanceRecoveryBp)} مستهلک می‌شود. دریافت وجه را می‌توانید الان یا بعداً ثبت کنید.`}
        </p>
      </SettleFormDialog>
    </>
  );
}

export function ContractDetail({ id }: { id: string }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [dialog, setDialog] = useState<"statement" | "advance" | null>(null);
  const query = useQuery(contractQuery(id));

  return (
    <RecordView query={query}>
      {(contract) => {
        const held = amountOf(contract.held);
        const setStatus = (status: ContractStatus) =>
          run("status", async () => {
            await apiRequest(`/x/contracts/${contract.id}/status`, { method: "POST", body: { status } });
            toast("ذخیره شد", "success");
            await invalidateAfterWrite(qc, ...contractWriteKeys(contract.id));
          });
        const release = () => {
          const answer = askNumber("مبلغ آزادسازی سپرده (ریال)", {}, held.toString());
          if (!answer) return;
          return run("release", async () => {
            await apiRequest(`/x/contracts/${contract.id}/release`, {
              method: "POST",
              body: { amount: answer.text, date: todayIso(), note: "آزادسازی سپرده" },
            });
            toast("سپرده آزاد شد", "success");
            await invalidateAfterWrite(qc, ...contractWriteKeys(contract.id));
          });
        };
        return (
          <div className="space-y-4">
            <Card
              title={`قرارداد ${toPersianDigits(contract.number)} — ${contract.title}`}
              actions={
                <Select
                  aria-label="وضعیت قرارداد"
                  value={contract.status}
                  disabled={busy === "status"}
                  onChange={(e) => void setStatus(e.target.value as ContractStatus)}
                >
                  {contractEngine.CONTRACT_STATUSES.map((s) => (
                    <option key={s} value={s}>
                      {contractEngine.CONTRACT_LABEL[s]}
                    </option>
                  ))}
                </Select>
              }
            >
              <div className="grid gap-1 text-sm md:grid-cols-2" data-testid="contract-facts">
                <p>{`کارفرما: ${contract.employer}`}</p>
                <p>
                  {"مبلغ پیمان: "}
                  <Money value={contract.amount} />
                </p>
                <p>
                  {"کارکرد تجمعی: "}
                  <Money value={contract.cumulative} />
                  {` (${toPersianDecimal(contract.progress)}٪)`}
                  {contract.overCeiling && <span className="text-red-600 dark:text-red-400"> — بیش از سقف ۲۵٪</span>}
                </p>
                <p>{`کسور: حسن انجام کار ${bpText(contract.retentionBp)}، بیمه ${bpText(contract.insuranceBp)}، مالیات ${bpText(contract.taxBp)}`}</p>
                <p>
                  {"پیش‌پرداخت: "}
                  <Money value={contract.advance} />
                  {"، مانده: "}
                  <Money value={contract.advanceRemaining} />
                </p>
                <p>
                  {"سپرده نزد کارفرما: "}
                  <Money value={contract.held} />
                </p>
                <p>
                  {"درآمد پروژه: "}
                  <Money value={contract.revenue} />
                  {"، هزینه: "}
                  <Money value={contract.cost} />
                </p>
                <p>
                  {"سود پروژه: "}
                  <Money value={contract.margin} />
                </p>
              </div>
              <div className="mt-3 flex flex-wrap gap-2">
                <Button disabled={contract.status === "closed"} onClick={() => setDialog("statement")}>
                  صورت‌وضعیت جدید
                </Button>
                <Button variant="outline" onClick={() => setDialog("advance")}>
                  ثبت پیش‌پرداخت
                </Button>
                <Button variant="outline" disabled={held <= 0n} loading={busy === "release"} onClick={() => void release()}>
                  آزادسازی سپرده
                </Button>
              </div>
            </Card>
            <StatementsCard contract={contract} />
            <BoqCard contract={contract} />
            <CostsCard contract={contract} />
            {dialog === "statement" && <StatementDialog contract={contract} onClose={() => setDialog(null)} />}
            {dialog === "advance" && <AdvanceFlow contract={contract} onClose={() => setDialog(null)} />}
          </div>
        );
      }}
    </RecordView>
  );
}
