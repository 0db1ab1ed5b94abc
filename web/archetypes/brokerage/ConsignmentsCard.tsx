"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { brokerageEngine, type ConsignStatus } from "@/framework/engines";
import { serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { Code, Button, Money, Td, useToast, type BadgeTone, lazyDialog } from "@/frame/ui";
import { SettlementDialog, useSettlementSubmit } from "@/shared/settlement";
import { StatusCard, StatusCell } from "./StatusCard";
import type { Consignment } from "./model";
import { consignmentPayoutRequest, consignmentsQuery, consignmentsWritten, returnConsignment } from "./queries";

// The dialogs come once the page is idle, or when first opened.
export const IntakeDialog = lazyDialog(() => import("./ConsignmentDialogs").then((m) => m.IntakeDialog));
export const SaleDialog = lazyDialog(() => import("./ConsignmentDialogs").then((m) => m.SaleDialog));

const { CONSIGN_STATUSES, CONSIGN_LABEL } = brokerageEngine;

const STATUS_TONE: Record<string, BadgeTone> = { sold: "green", "in-stock": "blue" };

export function ConsignmentsCard() {
  const toast = useToast();
  const qc = useQueryClient();
  const [status, setStatus] = useState<ConsignStatus | "">("in-stock");
  const [intake, setIntake] = useState(false);
  const [selling, setSelling] = useState<Consignment | null>(null);
  const [payout, setPayout] = useState<{ item: Consignment; due: bigint } | null>(null);
  const [returning, setReturning] = useState(false);

  const list = useQuery(consignmentsQuery(status));

  const giveBack = async (item: Consignment) => {
    if (!window.confirm("کالا به صاحبش برگردانده شود؟")) return;
    setReturning(true);
    try {
      await returnConsignment(qc, item.id, { note: "مرجوع به صاحب کالا" });
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setReturning(false);
    }
  };

  const payment = useSettlementSubmit({
    request: consignmentPayoutRequest,
    success: "تسویه با صاحب کالا ثبت شد",
    onDone: async () => {
      setPayout(null);
      await consignmentsWritten(qc);
    },
  });
  // A return and a payout do not run together.
  const busy = returning || payment.busy;

  const row = (c: Consignment) => {
    const sold = c.status === "sold";
    const due = serviceRialOrZero(c.due);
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
          {serviceRialOrZero(c.minPrice) > 0n && (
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
      <IntakeDialog open={intake} onClose={() => setIntake(false)} />
      {selling && <SaleDialog item={selling} onClose={() => setSelling(null)} />}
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
