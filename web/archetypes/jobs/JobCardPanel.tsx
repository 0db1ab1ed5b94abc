"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { isVerticalModuleEnabled } from "@/frame/menu";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  ScopeAction,
  Card,
  QueryError,
  EmptyState,
  ErrorState,
  Field,
  Input,
  RecordView,
  RefusalScope,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import {
  formatJalali,
  joinParts,
  previewLineAmount,
  readPercent,
  readServiceRial,
  readTypedNumber,
  toPersianDigits,
} from "@/framework/value";
import { SettleAndPost } from "@/shared/settlement";
import { ItemPicker, PersonPicker, formatQty, type Item, type Person } from "@/shared/lookups";
import { confirmed } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import {
  SECRET_KIND_LABEL,
  jobCustomerName,
  type JobCard,
  type JobLine,
  type SecretKind,
} from "./model";
import {
  addJobLine,
  jobQuery,
  moveJobStage,
  removeJobLine,
  repairSecretQuery,
  revealDeviceSecret,
  storeDeviceSecret,
  deliverJobSettlement,
} from "./queries";

const PATTERN_EXAMPLE = "1-5-9-6-3";


/** The amount of a line: unit price × quantity, the quantity to thousandths. */
function lineAmount(line: JobLine): bigint | null {
  if (!/^-?\d+$/.test(line.unitPrice ?? "")) return null;
  try {
    return previewLineAmount(line.qty, BigInt(line.unitPrice));
  } catch {
    return null;
  }
}

/** The lock code of the device on an open card: stored encrypted by the service, never kept here. */
function LockCodeBlock({ jobId }: { jobId: EntityId }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const state = useQuery(repairSecretQuery(jobId));
  const [kind, setKind] = useState<SecretKind>("pin");
  const [value, setValue] = useState("");
  const [revealed, setRevealed] = useState<string | null>(null);
  const stored = state.data?.exists === true;

  const save = () =>
    run("save", async () => {
      if (!value) return;
      await storeDeviceSecret(qc, jobId, { kind, value });
      setValue("");
      setRevealed(null);
      toast("رمز دستگاه رمزنگاری و ذخیره شد", "success");
    });

  const reveal = () =>
    run("reveal", async () => {
      setRevealed(await revealDeviceSecret(jobId));
    });

  return (
    <fieldset className="mt-4 rounded-lg border border-gray-300 p-3 dark:border-gray-600">
      <legend className="px-1 text-sm font-medium"> رمز قفل دستگاه </legend>
      <QueryError query={state} />
      {stored && (
        <div className="mb-2 flex flex-wrap items-center gap-2">
          <Badge tone="green">
            ثبت شده ({state.data?.kind ? SECRET_KIND_LABEL[state.data.kind] ?? state.data.kind : ""})
          </Badge>
          {can("inventory.items.manage") &&
            (revealed !== null ? (
              <bdi dir="ltr" className="font-mono" data-testid="revealed-code">
                {toPersianDigits(revealed)}
              </bdi>
            ) : (
              <Button size="sm" variant="outline" loading={busy === "reveal"} onClick={() => void reveal()}>
                {" نمایش (ثبت در لاگ)"}
              </Button>
            ))}
        </div>
      )}
      <div className="flex flex-wrap items-end gap-2">
        <Select aria-label="نوع رمز دستگاه" value={kind} onChange={(e) => setKind(e.target.value as SecretKind)}>
          {(Object.keys(SECRET_KIND_LABEL) as SecretKind[]).map((k) => (
            <option key={k} value={k}>
              {SECRET_KIND_LABEL[k]}
            </option>
          ))}
        </Select>
        <Input
          aria-label="رمز دستگاه"
          type="password"
          autoComplete="off"
          dir="ltr"
          className="w-48 text-left"
          placeholder={kind === "pattern" ? PATTERN_EXAMPLE : undefined}
          value={value}
          onChange={(e) => setValue(e.target.value)}
        />
        <ScopeAction size="sm" disabled={!value} loading={busy === "save"} onClick={() => void save()}>
          {stored ? "جایگزینی" : "ثبت"}
        </ScopeAction>
      </div>
      <p className="mt-2 text-xs text-gray-600 dark:text-gray-400">
        رمز رمزنگاری‌شده نگه داشته می‌شود، فقط مدیر می‌بیند و پس از تحویل دستگاه خودکار پاک می‌شود.
      </p>
    </fieldset>
  );
}

function AddLines({ job }: { job: JobCard }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [part, setPart] = useState<Item | null>(null);
  const [qtyText, setQtyText] = useState("1");
  const [description, setDescription] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [technician, setTechnician] = useState<Person | null>(null);
  const [percent, setPercent] = useState("");
  const share = readPercent(percent, { empty: null });
  const qty = readTypedNumber(qtyText, "quantity");
  const qtyReady = qty.ok && qty.value !== null && qty.value > 0n;

  const addPart = () =>
    run("part", async () => {
      if (!part || !qtyReady || !qty.ok) return;
      await addJobLine(qc, job.id, { kind: "part", itemId: part.id, qty: qty.text });
      toast("ذخیره شد", "success");
      setPart(null);
      setQtyText("1");
    });

  const addLabor = () =>
    run("labor", async () => {
      if (!description.trim() || amount === null || !share.ok) return;
      await addJobLine(qc, job.id, {
        kind: "labor",
        description: description.trim(),
        qty: "1",
        unitPrice: amount.toString(),
        technicianId: technician?.id ?? null,
        commissionBp: share.bp,
      });
      toast("ذخیره شد", "success");
      setDescription("");
      setAmount(null);
    });

  return (
    <div className="mt-4 space-y-3">
      {/* The part and the labour are forms of their own, apart from the card's delivery. */}
      <RefusalScope>
        <div className="flex flex-wrap items-end gap-2">
          <Field label="قطعه" className="min-w-48 flex-1">
            <ItemPicker label="قطعه مصرفی" value={part} onChange={setPart} />
          </Field>
          <Field label="تعداد" className="w-24">
            <NumberInput aria-label="تعداد قطعه" rule="quantity" text={qtyText} onTextChange={setQtyText} />
          </Field>
          <ScopeAction disabled={!part || !qtyReady} loading={busy === "part"} onClick={() => void addPart()}>
            افزودن
          </ScopeAction>
        </div>
      </RefusalScope>
      <RefusalScope>
        <div className="space-y-3">
          <div className="grid gap-2 md:grid-cols-4">
            <Field label="شرح اجرت">
              <Input aria-label="شرح اجرت" value={description} onChange={(e) => setDescription(e.target.value)} />
            </Field>
            <Field label="مبلغ اجرت">
              <MoneyInput aria-label="مبلغ اجرت" value={amount} onValueChange={setAmount} />
            </Field>
            <Field label="تکنسین">
              <PersonPicker label="تکنسین" value={technician} onChange={setTechnician} />
            </Field>
            <Field label="پورسانت (٪)">
              <NumberInput
                aria-label="درصد پورسانت"
                rule="ratio"
                text={percent}
                onTextChange={setPercent}
              />
            </Field>
          </div>
          <ScopeAction
            variant="outline"
            disabled={!description.trim() || amount === null || !share.ok}
            loading={busy === "labor"}
            onClick={() => void addLabor()}
          >
            افزودن اجرت
          </ScopeAction>
        </div>
      </RefusalScope>
    </div>
  );
}

function JobDetail({ job }: { job: JobCard }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [delivering, setDelivering] = useState(false);
  const open = job.status === "open";
  const lines = job.lines ?? [];
  const stages = job.stages ?? [];
  // The card's total as the service sends it; unreadable, delivery waits on an error instead of settling 0.
  const total = readServiceRial(job.totals?.total);

  const moveTo = (stage: string) =>
    run("stage-" + stage, async () => {
      await moveJobStage(qc, job.id, stage);
      toast("ذخیره شد", "success");
    });

  const remove = (line: JobLine) => {
    if (!confirmed("ردیف حذف شود؟")) return;
    return run("del-" + line.id, async () => {
      await removeJobLine(qc, job.id, line.id);
      toast("ذخیره شد", "success");
    });
  };

  return (
    <Card title={`کارت ${toPersianDigits(job.number)} — ${job.subject}`}>
      <p className="text-sm" data-testid="job-summary">
        {joinParts([jobCustomerName(job), job.problem, job.km !== null && job.km !== undefined && `${toPersianDigits(job.km)} کیلومتر`])}
      </p>

      {open && stages.length > 0 && (
        <div className="mt-3 flex flex-wrap gap-2" role="group" aria-label="مراحل کار">
          {stages.map((stage) => {
            const current = stage === job.stage;
            return (
              <Button
                key={stage}
                size="sm"
                variant={current ? "primary" : stage === job.next ? "outline" : "ghost"}
                disabled={current}
                aria-pressed={current}
                loading={busy === "stage-" + stage}
                onClick={() => void moveTo(stage)}
              >
                {stage}
              </Button>
            );
          })}
        </div>
      )}

      <Table className="mt-3">
        <TableHead columns={["شرح", "تعداد", "مبلغ", ...(open ? [""] : [])]} />
        <tbody>
          {lines.map((line) => (
            <tr key={String(line.id)}>
              <Td>
                <div>{line.kind === "labor" ? `اجرت: ${line.name}` : line.name}</div>
                {line.technician && <div className="text-xs text-gray-600 dark:text-gray-400">{line.technician}</div>}
              </Td>
              <Td>{formatQty(line.qty)}</Td>
              <Td>
                <Money value={lineAmount(line)} />
              </Td>
              {open && (
                <Td>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`حذف ${line.name}`}
                    loading={busy === "del-" + line.id}
                    onClick={() => void remove(line)}
                  >
                    ×
                  </Button>
                </Td>
              )}
            </tr>
          ))}
        </tbody>
      </Table>
      <div className="mt-2 flex flex-wrap justify-between gap-2 text-sm" data-testid="job-totals">
        <span>
          قطعه <Money value={job.totals?.parts} />، اجرت <Money value={job.totals?.labor} />
        </span>
        <strong>
          جمع <Money value={job.totals?.total} />
        </strong>
      </div>

      {open && <AddLines job={job} />}
      {/* Not a failed read: the card came with a total that cannot be read. */}
      {open && lines.length > 0 && total === null && (
        <div className="mt-4">
          <ErrorState message="جمع این کارت از سرویس خوانا نیست" />
        </div>
      )}
      {open && (
        <ScopeAction className="mt-4" disabled={lines.length === 0 || total === null} onClick={() => setDelivering(true)}>
          تحویل و صدور فاکتور
        </ScopeAction>
      )}
      {open && total !== null && (
        <SettleAndPost
          open={delivering}
          onClose={() => setDelivering(false)}
          total={total}
          allowCredit
          title={`تحویل کارت ${toPersianDigits(job.number)}`}
          write={deliverJobSettlement(job.id)}
          success={(answer) => `تحویل شد؛ فاکتور ${toPersianDigits((answer as { invoice?: { number?: string } })?.invoice?.number ?? "")}`}
        />
      )}

      {open && isVerticalModuleEnabled("repair-secrets") && <LockCodeBlock jobId={job.id} />}

      <details className="mt-4">
        <summary className="cursor-pointer text-sm font-medium">تاریخچه مراحل</summary>
        <ul className="mt-2 space-y-1 text-sm">
          {(job.events ?? []).map((e, i) => (
            <li key={i}>
              {formatJalali(new Date(e.createdAt))} — {e.stage}
              {e.note ? ` (${e.note})` : ""}
            </li>
          ))}
        </ul>
      </details>
    </Card>
  );
}

/** The selected card, fetched on its own and kept fresh by every change to it. */
export function JobCardPanel({ jobId }: { jobId: EntityId | null }) {
  const job = useQuery({ ...jobQuery(jobId), enabled: jobId !== null });
  if (jobId === null) {
    return (
      <Card title="جزئیات کارت">
        <EmptyState title="یک کارت را انتخاب کنید." />
      </Card>
    );
  }
  const loaded = job.data;
  if (loaded) return <JobDetail job={loaded} />;
  return (
    <Card title="جزئیات کارت">
      <RecordView query={job}>{() => null}</RecordView>
    </Card>
  );
}
