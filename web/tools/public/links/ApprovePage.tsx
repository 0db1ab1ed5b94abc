"use client";

import { useState } from "react";
import { previewLineAmount, toPersianDigits } from "@/framework/value";
import { Button, Money, Outside, useBusyAction } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { decideEstimate, DECISION_FAILED, ESTIMATE_NOT_FOUND, type PublicEstimate, publicEstimateQuery } from "./queries";

export { DECISION_FAILED } from "./queries";

/** /approve?t=<business>&k=<estimate key>: the customer approves or rejects a repair estimate. */
export function ApprovePage() {
  return (
    <PublicPage>
      <Approve />
    </PublicPage>
  );
}

function Approve() {
  const param = useLinkParams();
  const t = param("t");
  const k = param("k");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== "" && k !== ""}
        missingText={ESTIMATE_NOT_FOUND}
        inactiveText={ESTIMATE_NOT_FOUND}
        fixedText={ESTIMATE_NOT_FOUND}
        query={publicEstimateQuery(t, k)}
      >
        {(estimate, refetch) => <EstimateCard t={t} k={k} estimate={estimate} refetch={refetch} />}
      </PublicQuery>
    </PublicShell>
  );
}

function lineAmount(qty: string, unitPrice: string): bigint | null {
  try {
    return previewLineAmount(qty, BigInt(unitPrice || "0"));
  } catch {
    return null;
  }
}

function EstimateCard({ t, k, estimate, refetch }: { t: string; k: string; estimate: PublicEstimate; refetch: () => void }) {
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run: runBusy } = useBusyAction({ onError: () => setError(DECISION_FAILED) });
  const busy = running !== null;
  const decide = async (approve: boolean) => {
    await runBusy("send", async () => {
      setError(null);
      await decideEstimate(t, k, approve);
      refetch();
    });
  };
  return (
    <div className="space-y-4 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <h1 className="text-xl font-bold">{estimate.business}</h1>
      <p className="font-semibold">
        برآورد تعمیر <Outside>{estimate.job.subject}</Outside> — پذیرش {toPersianDigits(estimate.job.number)}
      </p>
      {estimate.job.problem && <p className="whitespace-pre-line text-gray-600">{estimate.job.problem}</p>}
      <ul className="divide-y">
        {estimate.lines.map((line, i) => {
          const amount = lineAmount(line.qty, line.unitPrice);
          return (
            <li key={i} className="flex justify-between gap-2 py-2">
              <span>
                <Outside>{line.description}</Outside>
                {line.qty !== "1" && ` × ${toPersianDigits(line.qty)}`}
              </span>
              <Money value={amount} />
            </li>
          );
        })}
      </ul>
      <dl className="space-y-1">
        <div className="flex justify-between">
          <dt>قطعات</dt>
          <dd><Money value={estimate.parts} /></dd>
        </div>
        <div className="flex justify-between">
          <dt>اجرت</dt>
          <dd><Money value={estimate.labor} /></dd>
        </div>
        <div className="flex justify-between font-bold">
          <dt>جمع برآورد</dt>
          <dd><Money value={estimate.total} /></dd>
        </div>
      </dl>
      {estimate.status === "pending" ? (
        <div className="flex flex-wrap gap-2">
          <Button onClick={() => void decide(true)} loading={busy}>
            تأیید و شروع تعمیر
          </Button>
          <Button variant="outline" onClick={() => void decide(false)} loading={busy}>
            رد برآورد
          </Button>
          {error && <p className="w-full text-red-600">{error}</p>}
        </div>
      ) : estimate.status === "approved" ? (
        <p className="rounded bg-green-100 p-2 text-green-800">برآورد را تأیید کرده‌اید؛ تعمیر شروع می‌شود</p>
      ) : (
        <p className="rounded bg-red-100 p-2 text-red-800">برآورد رد شد؛ تعمیرگاه با شما تماس می‌گیرد</p>
      )}
    </div>
  );
}
