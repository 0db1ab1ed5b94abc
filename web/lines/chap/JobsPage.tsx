"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Card,
  ListView,
  Money,
  PageHeader,
  StageButton,
  Table,
  Td,
  findStage,
  type Stage,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { useDeliveryStep } from "@/shared/settlement";
import { formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import { CancelOrderButton, lineMeasure } from "@/archetypes/shared/lineKit";
import { advancePrintJob, cancelPrintJob, deliverPrintJobSettlement, printJobsQuery } from "./queries";
import {
  PRINT_JOBS_KEY,
  CHAP_SETTINGS_KEY,
  bindingLabel,
  specNumber,
  sidesOf,
  sidesText,
  type PrintJob,
  type PrintQuote,
  type PrintShopSettings,
} from "./model";

/** A job's stages: the button on a stage reaches the next one. */
export const PRINT_STAGES: readonly Stage[] = [
  { value: "design", label: "طراحی", tone: "blue", next: "proof", button: "ارسال نمونه" },
  { value: "proof", label: "منتظر تأیید طرح", tone: "amber", next: "approved", button: "تأیید طرح" },
  { value: "approved", label: "طرح تأیید شد", tone: "blue", next: "printing", button: "شروع چاپ" },
  { value: "printing", label: "در حال چاپ", tone: "blue", next: "finishing", button: "صحافی" },
  { value: "finishing", label: "صحافی و برش", tone: "blue", next: "ready", button: "آماده شد" },
  { value: "ready", label: "آماده تحویل", tone: "blue", next: "delivered", button: "تحویل" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
  { value: "cancelled", label: "لغو", tone: "neutral" },
];

const CANCELLABLE = new Set(["design", "proof"]);

export {
  PRINT_JOBS_KEY,
  CHAP_SETTINGS_KEY,
  bindingLabel,
  sidesOf,
  specNumber,
  type PrintJob,
  type PrintQuote,
  type PrintShopSettings,
};

// The dialogs come once the page is idle, or when first opened.
const NewJobDialog = lazyDialog(() => import("./JobDialogs").then((m) => m.NewJobDialog));
const ApprovalDialog = lazyDialog(() => import("./JobDialogs").then((m) => m.ApprovalDialog));

export function JobsPage() {
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const list = useQuery(printJobsQuery());
  const delivery = useDeliveryStep();
  const [adding, setAdding] = useState(false);
  const [approving, setApproving] = useState<PrintJob | null>(null);
  usePreloadWhenIdle(NewJobDialog, ApprovalDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های چاپ"
        description="برآورد قیمت، تأیید طرح، مراحل تولید و سود هر سفارش"
        actions={
          acting && (
            <PageAction onClick={() => setAdding(true)}>
              <Plus className="size-4" aria-hidden /> سفارش چاپ
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی ثبت نشده", action: acting ? { label: "سفارش چاپ", onClick: () => setAdding(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "سفارش", "موعد", "مبلغ", "سود", "مرحله", ""]} />
              <tbody>
                {rows.map((job) => (
                  <JobRow key={job.id} job={job} acting={acting} delivery={delivery} onApprove={() => setApproving(job)} />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {adding && <NewJobDialog onClose={() => setAdding(false)} />}
      {approving && <ApprovalDialog job={approving} onClose={() => setApproving(null)} />}
    </div>
  );
}

function JobRow({
  job,
  acting,
  delivery,
  onApprove,
}: {
  job: PrintJob;
  acting: boolean;
  delivery: ReturnType<typeof useDeliveryStep>;
  onApprove: () => void;
}) {
  const qc = useQueryClient();
  const stage = findStage(PRINT_STAGES, job.status);
  const number = toPersianDigits(job.number);
  const sides = sidesOf(job.spec?.sides);

  return (
    <tr data-testid={`print-job-${job.number}`}>
      <Td>{number}</Td>
      <Td>
        <div>{job.title}</div>
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {joinParts([
            job.customer,
            `تیراژ ${lineMeasure(job.spec?.qty ?? 0, 0)}`,
            `${toPersianDigits(job.spec?.colors ?? "")} رنگ ${sidesText(sides)}`,
          ])}
        </div>
      </Td>
      <Td>
        {job.dueAt ? formatJalali(new Date(job.dueAt), "d MMMM") : "—"}
        {job.late && (
          <span className="ms-1">
            <Badge tone="red">دیرکرد</Badge>
          </span>
        )}
      </Td>
      <Td>
        <Money value={job.total} />
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {"مانده "}
          <Money value={job.remaining} />
        </div>
      </Td>
      <Td>
        <Money value={job.margin} colored />
      </Td>
      <Td>
        <Badge tone={stage?.tone ?? "blue"}>{stage?.label ?? job.status}</Badge>
        {job.approvedBy && (
          <div className="text-xs text-gray-500 dark:text-gray-400">{`تأیید: ${job.approvedBy} (${job.approvedVia ?? ""})`}</div>
        )}
      </Td>
      <Td>
        {acting && (
          <div className="flex flex-wrap gap-2">
            <StageButton
              stages={PRINT_STAGES}
              value={job.status}
              advance={(to) => advancePrintJob(qc, job.id, to)}
              number={job.number}
              delivery={{ to: "delivered", step: delivery, write: deliverPrintJobSettlement(job.id), remaining: job.remaining, title: `تحویل سفارش ${number}` }}
              onHand={(next) => {
                if (next.value !== "approved") return false;
                onApprove();
                return true;
              }}
            />
            {CANCELLABLE.has(job.status) && <CancelOrderButton cancel={() => cancelPrintJob(qc, job.id)} number={job.number} />}
          </div>
        )}
      </Td>
    </tr>
  );
}

