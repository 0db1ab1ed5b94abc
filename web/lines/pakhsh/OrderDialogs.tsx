"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Badge, Field, FormDialog, Input, ViewDialog } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { ORDERS_KEY, type ApproveResult, type PendingFieldOrder } from "./model";

/** An approval's answer with the order numbers it was sent for, for the results dialog. */
export type Outcome = { result: ApproveResult["results"][number]; number: string }[];

export function OutcomeDialog({ outcome, onClose }: { outcome: Outcome; onClose: () => void }) {
  return (
    <ViewDialog
      open
      onClose={onClose}
      title="نتیجه تأیید"
    >
      <ul className="space-y-2">
        {outcome.map(({ result, number }) => (
          <li key={result.orderId} className="flex flex-wrap items-center gap-2">
            <span>{`سفارش ${number}`}</span>
            {result.ok ? (
              <Badge tone="green">{`فاکتور ${toPersianDigits(result.invoiceNumber ?? "")}`}</Badge>
            ) : (
              <>
                <Badge tone="red">رد شد</Badge>
                <span className="text-sm">{result.error ?? ""}</span>
              </>
            )}
          </li>
        ))}
      </ul>
    </ViewDialog>
  );
}

export function RejectDialog({ order, onClose }: { order: PendingFieldOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const [reason, setReason] = useState("");
  const ready = reason.trim().length >= 2;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`رد سفارش ${toPersianDigits(order.number)} — ${order.person?.displayName ?? ""}`}
      submitLabel="رد سفارش"
      submitDisabled={!ready}
      missing={[reason.trim() === "" && "علت رد"]}
      submitDisabledReason={reason.trim().length === 1 ? { text: "«علت رد» دست‌کم دو حرف است", field: "علت رد" } : undefined}
      successMessage="سفارش رد شد و رزرو موجودی آزاد شد"
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest(`/pakhsh/orders/${encodeURIComponent(order.id)}/reject`, {
          method: "POST",
          body: { reason: reason.trim() },
        });
        await invalidateAfterWrite(qc, ORDERS_KEY);
      }}
    >
      <Field label="علت رد">
        <Input value={reason} onChange={(e) => setReason(e.target.value)} />
      </Field>
    </FormDialog>
  );
}
