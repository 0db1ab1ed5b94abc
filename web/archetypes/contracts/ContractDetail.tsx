"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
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
  TableHead,
  Td,
  jalaliText,
  todayIso,
  useBusyAction,
  useFormState,
  useToast,
  type BadgeTone,
  type FormState,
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
  lastApproved,
  rowValue,
  type BoqItem,
  type Contract,
  type ProgressStatement,
} from "./model";
import {
  addStatement,
  type StatementBody,
  advanceSettlement,
  approveStatementRequest,
  contractQuery,
  contractWritten,
  releaseRetention,
  setContractStatus,
  voidStatement,
} from "./queries";

const STATEMENT_TONE: Record<StatementStatus, BadgeTone> = { draft: "amber", approved: "green", void: "neutral" };
const STATEMENT_MAP = Object.fromEntries(
  contractEngine.STATEMENT_STATUSES.map((s) => [s, { label: contractEngine.STATEMENT_LABEL[s], tone: STATEMENT_TONE[s] }]),
);

const deductionsOf = (s: ProgressStatement) =>
  amountOf(s.retention) + amountOf(s.insurance) + amountOf(s.tax) + amountOf(s.advanceRecovery) + amountOf(s.otherDeductions);

interface StatementForm {
  date: IsoDate | null;
  title: string;
  /** The cumulative quantity typed for each line of the bill of quantities, by its id. */
  quantities: Record<string, string>;
  cumulative: bigint | null;
  other: bigint | null;
  otherNote: string;
}

/** The cumulative quantities done by each line of the bill of quantities, beside the contract's and the last approved. */
function QuantitiesTable({ boq, base, form }: { boq: BoqItem[]; base: ProgressStatement | null; form: FormState<StatementForm> }) {
  const { quantities } = form.values;
  return (
    <Table>
      <TableHead columns={["شرح", "واحد", "مقدار پیمان", "تجمعی قبلی", "تجمعی تا این دوره"]} />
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
                  onTextChange={(text) => form.set("quantities", { ...quantities, [String(b.id)]: text })}
                />
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}

function StatementDialog({ contract, onClose }: { contract: Contract; onClose: () => void }) {
  const qc = useQueryClient();
  const base = lastApproved(contract.statements ?? []);
  const boq = contract.boq ?? [];
  const form = useFormState<StatementForm>(() => ({
    date: todayIso(),
    title: "",
    quantities: Object.fromEntries(
      boq.map((b) => [String(b.id), base?.quantities?.find((q) => String(q.boqItemId) === String(b.id))?.qty ?? ""]),
    ),
    cumulative: base ? amountOf(base.cumulative) : null,
    other: null,
    otherNote: "",
  }));
  const { date, title, quantities, cumulative, other, otherNote } = form.values;
  const readings = boq.map((b) => ({ id: b.id, read: readTypedNumber(quantities[String(b.id)] ?? "", "plainQuantity") }));
  const ready = !!date && readings.every((r) => r.read.ok);

  const save = async () => {
    if (!ready || !date) return false;
    const body: StatementBody = { date };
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
    await addStatement(qc, contract.id, body);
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
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "date",
          render: ({ values, set }) => (
            <Field label="تاریخ">
              <DateInput aria-label="تاریخ صورت‌وضعیت" value={values.date} onValueChange={(v) => set("date", v)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "title",
          render: ({ values, set }) => (
            <Field label="عنوان دوره">
              <Input
                aria-label="عنوان صورت‌وضعیت"
                placeholder="مثلاً موقت شماره ۲ — مهر"
                value={values.title}
                onChange={(e) => set("title", e.target.value)}
              />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "done",
          // With a bill of quantities the work is typed by line; without, as one cumulative amount.
          render: (state) => (
            <div className="sm:col-span-2">
              {boq.length > 0 ? (
                <QuantitiesTable boq={boq} base={base} form={state} />
              ) : (
                <Field label="مبلغ تجمعی کارکرد تا این دوره">
                  <MoneyInput aria-label="مبلغ تجمعی کارکرد" value={state.values.cumulative} onValueChange={(v) => state.set("cumulative", v)} />
                </Field>
              )}
            </div>
          ),
        },
        { kind: "money", name: "other", label: "سایر کسورات" },
        { kind: "text", name: "otherNote", label: "شرح سایر کسورات", placeholder: "مصالح تحویلی کارفرما، جریمه تأخیر، …" },
      ]}
    />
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
            <TableHead columns={["کد", "شرح", "واحد", "بهای واحد", "مقدار تجمعی", "مبلغ"]} />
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
    request: approveStatementRequest,
    success: (answer: { invoice?: { number: string } }) =>
      `صورت‌وضعیت تأیید شد — فاکتور ${toPersianDigits(answer?.invoice?.number ?? "")}`,
    onDone: () => contractWritten(qc, contract.id),
  });

  const approveCorrected = (s: ProgressStatement) => {
    const answer = askNumber("مبلغ تجمعی تأییدشده توسط کارفرما (ریال)", {}, s.cumulative);
    if (!answer) return;
    void approval.submit(s, answer.text);
  };

  const voidIt = (s: ProgressStatement) =>
    run(`void-${s.id}`, async () => {
      await voidStatement(qc, contract.id, s.id);
      toast("ذخیره شد", "success");
    });

  return (
    <Card title="صورت‌وضعیت‌ها">
      {statements.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-600 dark:text-gray-400">هنوز صورت‌وضعیتی ثبت نشده</p>
      ) : (
        <Table>
          <TableHead columns={["شماره", "تاریخ", "تجمعی", "این دوره", "کسورات", "خالص", "وضعیت", ""]} />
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
  const form = useFormState<{ amount: bigint | null }>({ amount: null });
  const { amount } = form.values;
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
              write: advanceSettlement(contract.id, amount, todayIso()),
              success: "پیش‌پرداخت ثبت شد",
            }
            : null
        }
        form={form}
        fields={[{ kind: "money", name: "amount", label: "مبلغ پیش‌پرداخت" }]}
      >
        <p className="text-xs text-gray-600 dark:text-gray-400">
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
            await setContractStatus(qc, contract.id, status);
            toast("ذخیره شد", "success");
          });
        const release = () => {
          const answer = askNumber("مبلغ آزادسازی سپرده (ریال)", {}, held.toString());
          if (!answer) return;
          return run("release", async () => {
            await releaseRetention(qc, contract.id, { amount: answer.text, date: todayIso(), note: "آزادسازی سپرده" });
            toast("سپرده آزاد شد", "success");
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
