"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  RecordView,
  JoinedParts,
  LineGate,
  Money,
  PageHeader,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatMoney, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { IMPORT_STAGES, fxText, remainingFx, stageAfter, wireFx, type ImportFile } from "./model";
import { importFilesQuery, IMPORT_FILES_KEY } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.BAZARGANI_LINE);

export { IMPORT_FILES_KEY };

// The dialogs come once the page is idle, or when first opened.
const DetailsDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.DetailsDialog));
const AdvanceDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.AdvanceDialog));
const TransferDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.TransferDialog));
const CostDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.CostDialog));
const ClearDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.ClearDialog));
const NewFileDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.NewFileDialog));

type Open =
  | { kind: "details" | "advance" | "transfer" | "cost" | "clear"; file: ImportFile }
  | { kind: "new" };

export function FilesPage() {
  return (
    <LineGate line={loadLine}>
      <Files />
    </LineGate>
  );
}

function Files() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open | null>(null);
  const files = useQuery(importFilesQuery());
  const close = () => setOpen(null);
  const acts = can("purchase.invoice.create");
  usePreloadWhenIdle(DetailsDialog, AdvanceDialog, TransferDialog, CostDialog, ClearDialog, NewFileDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده‌های واردات"
        description="پیش‌فاکتور تا ترخیص، پرداخت ارزی، هزینه‌ها و بهای تمام‌شده هر کالا"
        actions={acts && <PageAction onClick={() => setOpen({ kind: "new" })}>پرونده جدید</PageAction>}
      />
      <RecordView query={files}>
        {(list) =>
          list.length === 0 ? (
            <Card>
              <EmptyState title="پرونده‌ای ثبت نشده" action={acts ? { label: "پرونده جدید", onClick: () => setOpen({ kind: "new" }) } : undefined} />
            </Card>
          ) : (
            list.map((f) => (
              <FileCard
                key={f.id}
                file={f}
                acts={acts}
                pays={acts && can("treasury.pay")}
                clears={acts && can("inventory.adjust")}
                onOpen={setOpen}
              />
            ))
          )
        }
      </RecordView>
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
  const effect = serviceRialOrZero(file.fxEffect);
  const number = toPersianDigits(file.number);
  const open = file.stage !== "cleared";
  return (
    <Card
      title={`پرونده ${number} — ${file.title}`}
      actions={<Badge tone={file.stage === "cleared" ? "green" : "blue"}>{file.stageLabel}</Badge>}
    >
      <p className="text-sm text-gray-600 dark:text-gray-400">
        <JoinedParts
          parts={[
            file.supplier,
            <>پیش‌فاکتور {file.proformaNo ? <Code>{file.proformaNo}</Code> : "—"}</>,
            `نرخ ${formatMoney(serviceRialOrZero(file.proformaRate))}`,
            file.orderRegNo && <>ثبت سفارش <Code>{file.orderRegNo}</Code></>,
            file.blNo && <>بارنامه <Code>{file.blNo}</Code></>,
            file.cottageNo && <>کوتاژ <Code>{file.cottageNo}</Code></>,
          ]}
        />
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
          <Button size="sm" context={`پرونده ${number}`} onClick={() => onOpen({ kind: "advance", file })}>
            {next.label}
          </Button>
        )}
        {open && pays && remaining > 0n && (
          <Button size="sm" variant="outline" context={`پرونده ${number}`} onClick={() => onOpen({ kind: "transfer", file })}>
            حواله ارزی
          </Button>
        )}
        {open && acts && (
          <Button size="sm" variant="outline" context={`پرونده ${number}`} onClick={() => onOpen({ kind: "cost", file })}>
            هزینه
          </Button>
        )}
        {open && clears && file.stage === "arrived" && (
          <Button size="sm" context={`پرونده ${number}`} disabled={remaining > 0n} onClick={() => onOpen({ kind: "clear", file })}>
            ترخیص و ورود به انبار
          </Button>
        )}
      </div>
    </Card>
  );
}

