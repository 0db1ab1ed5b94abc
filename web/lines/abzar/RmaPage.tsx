"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  PageHeader,
  Table,
  Td,
  Th,
  type BadgeTone,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { abzarRmaQuery } from "./queries";
import {
  ABZAR_RMA_KEY,
  WARRANTY_RESULTS,
  WARRANTY_STATUS_LABELS,
  intakeReady,
  type WarrantyCase,
  type WarrantyResult,
  type WarrantyStatus,
} from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ABZAR_LINE);

const muted = "text-xs text-gray-600 dark:text-gray-400";

const statusTone = (status: WarrantyStatus): BadgeTone =>
  status === "returned" ? "green" : status === "rejected" ? "red" : "blue";

export { ABZAR_RMA_KEY, WARRANTY_RESULTS, WARRANTY_STATUS_LABELS, intakeReady };
export type { WarrantyCase, WarrantyResult, WarrantyStatus };

export function RmaPage() {
  return (
    <LineGate line={loadLine}>
      <Cases />
    </LineGate>
  );
}

// The dialogs come once the page is idle, or when first opened.
const IntakeDialog = lazyDialog(() => import("./RmaDialogs").then((m) => m.IntakeDialog));
const TransitionDialog = lazyDialog(() => import("./RmaDialogs").then((m) => m.TransitionDialog));

function Cases() {
  usePreloadWhenIdle(IntakeDialog, TransitionDialog);
  const { can } = useSession();
  const list = useQuery(abzarRmaQuery());
  const [intake, setIntake] = useState(false);
  const [moving, setMoving] = useState<{ row: WarrantyCase; to: WarrantyStatus } | null>(null);
  const acting = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="گارانتی و نمایندگی"
        description="پذیرش ابزار معیوب، ارسال به نمایندگی، برگشت با نتیجه و تحویل به مشتری"
        actions={acting && <PageAction onClick={() => setIntake(true)}>پذیرش</PageAction>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پرونده بازی نیست", action: acting ? { label: "پذیرش", onClick: () => setIntake(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>پرونده</Th>
                  <Th>ابزار</Th>
                  <Th>ایراد</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`rma-${c.number}`}>
                    <Td>
                      <div>{toPersianDigits(c.number)}</div>
                      <div className={muted}>{c.customer}</div>
                    </Td>
                    <Td>
                      <div>{c.item}</div>
                      {c.serial && (
                        <div className={muted}>
                          <Code>{c.serial}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>{c.problem}</Td>
                    <Td>
                      <Badge tone={statusTone(c.status)}>{c.statusLabel}</Badge>
                      {c.agent && (
                        <div className={muted}>
                          {c.daysAtAgent > 0 ? joinParts([c.agent, `${toPersianDigits(c.daysAtAgent)} روز`]) : c.agent}
                        </div>
                      )}
                      {c.resultLabel && <div className={muted}>{c.resultLabel}</div>}
                    </Td>
                    <Td>
                      {acting && (
                        <div className="flex flex-wrap gap-1">
                          {(c.next ?? []).map((to) => (
                            <Button key={to} size="sm" variant="secondary" onClick={() => setMoving({ row: c, to })}>
                              {WARRANTY_STATUS_LABELS[to] ?? to}
                            </Button>
                          ))}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {intake && <IntakeDialog onClose={() => setIntake(false)} />}
      {moving && <TransitionDialog row={moving.row} to={moving.to} onClose={() => setMoving(null)} />}
    </div>
  );
}

