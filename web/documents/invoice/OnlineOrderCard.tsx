"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Card, Code, CodeInput, Field, Select, useBusyAction } from "@/frame/ui";
import type { Invoice } from "@/shared/vocabulary";
import { CHANNEL_LABELS, FULFILLMENT_LABELS } from "./view";
import { saveFulfillment } from "./api";

/** An order from an online channel: its shipping state and tracking code, sent back to the site. */
export function OnlineOrderCard({ inv }: { inv: Invoice }) {
  const { can } = useSession();
  const queryClient = useQueryClient();
  const [status, setStatus] = useState(inv.fulfillment ?? "pending");
  const [tracking, setTracking] = useState(inv.trackingCode ?? "");
  const { busy, run } = useBusyAction();
  const isVoid = inv.status === "void";
  const allowed = can("sales.fulfillment");
  const save = () =>
    run("save", async () => {
      await saveFulfillment(queryClient, inv.id, { status, trackingCode: tracking.trim() === "" ? null : tracking.trim() });
      return "وضعیت سفارش ثبت و به سایت ارسال شد";
    });
  return (
    <Card
      title={
        <>
          {"سفارش آنلاین، " + (CHANNEL_LABELS[inv.channel!] ?? inv.channel)}
          {inv.externalRef && (
            <span className="ms-2 text-xs">
              <Code>{"#" + inv.externalRef}</Code>
            </span>
          )}
        </>
      }
    >
      <div className="space-y-2">
        <Field label="وضعیت ارسال">
          <Select value={status} disabled={isVoid || !allowed} onChange={(e) => setStatus(e.target.value)}>
            {Object.entries(FULFILLMENT_LABELS).map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کد رهگیری مرسوله">
          <CodeInput placeholder="کد رهگیری مرسوله" value={tracking} disabled={isVoid} onChange={(e) => setTracking(e.target.value)} />
        </Field>
        {!isVoid && allowed && (
          <Button loading={busy === "save"} onClick={() => void save()}>
            ثبت وضعیت
          </Button>
        )}
      </div>
    </Card>
  );
}
