"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { EDITION } from "@/framework/edition";
import { toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Button, Card, Money, QueryError, lazyDialog, usePreloadWhenIdle, useBusyAction, useToast } from "@/frame/ui";
import { invoiceCreditsQuery } from "@/shared/lookups/customers";
import type { Invoice } from "@/shared/vocabulary";
import { CREDIT_METHOD_LABELS } from "./view";
import { createPaymentLink, sendInvoiceToBot, sendSurvey, voidCredit } from "./api";

// The customer-credit form comes once the page is idle, or when first opened.
const CreditDialog = lazyDialog(() => import("./InvoiceDialogs").then((m) => m.CreditDialog));

/** A final sale to a known customer: its settlements from the customer's credit, and the ways to settle or reach the customer. */
export function CustomerCredits({
  inv,
  remaining,
  copyLink,
}: {
  inv: Invoice;
  remaining: bigint;
  copyLink: (url: string, notice: string) => Promise<void>;
}) {
  const { can } = useSession();
  const toast = useToast();
  const queryClient = useQueryClient();
  const [creditOpen, setCreditOpen] = useState(false);
  const { busy, run } = useBusyAction();
  const credits = useQuery(invoiceCreditsQuery(inv.id));
  usePreloadWhenIdle(CreditDialog);
  const modules = EDITION.modules as readonly string[];
  const receive = can("treasury.receive");

  return (
    <Card>
      <QueryError query={credits} />
      {(credits.data ?? []).length > 0 && (
        <div className="mb-3">
          <h3 className="mb-2 font-bold">تسویه با اعتبار مشتری</h3>
          {credits.data!.map((c) => (
            <div key={c.id} className={c.status === "void" ? "flex justify-between text-sm line-through opacity-50" : "flex justify-between text-sm"}>
              <span>
                {CREDIT_METHOD_LABELS[c.method] ?? c.method}
                {c.points ? ` (${toPersianDigits(c.points)} امتیاز)` : ""}
              </span>
              <Money value={c.amount} />
              {c.status === "final" && receive && (
                <Button
                  size="sm"
                  variant="ghost"
                  loading={busy === c.id}
                  onClick={() => {
                    if (!window.confirm("این تسویه برگشت بخورد؟")) return;
                    void run(c.id, async () => {
                      await voidCredit(queryClient, inv.id, c.id);
                      toast("تسویه برگشت خورد", "success");
                    });
                  }}
                >
                  برگشت
                </Button>
              )}
            </div>
          ))}
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        {modules.includes("loyalty") && remaining > 0n && receive && (
          <Button variant="outline" onClick={() => setCreditOpen(true)}>
            کیف پول / کارت هدیه / امتیاز
          </Button>
        )}
        {remaining > 0n && receive && (
          <Button
            variant="outline"
            loading={busy === "link"}
            onClick={() =>
              void run("link", async () => {
                const { url } = await createPaymentLink({ personId: inv.personId!, invoiceId: inv.id, sendSms: true });
                await copyLink(url, "لینک پرداخت پیامک و کپی شد");
              })
            }
          >
            لینک پرداخت آنلاین
          </Button>
        )}
        {modules.includes("bots") && inv.person && can("sales.read") && (
          <Button
            variant="outline"
            loading={busy === "bot"}
            onClick={() =>
              void run("bot", async () => {
                await sendInvoiceToBot(inv.id);
                toast("فاکتور در بات برای مشتری ارسال شد", "success");
              })
            }
          >
            ارسال در تلگرام/بله
          </Button>
        )}
        {modules.includes("crm") && (
          <Button
            variant="outline"
            loading={busy === "survey"}
            onClick={() =>
              void run("survey", async () => {
                await sendSurvey(inv.id);
                toast("پیامک نظرسنجی ارسال شد", "success");
              })
            }
          >
            ارسال نظرسنجی
          </Button>
        )}
      </div>
      {creditOpen && <CreditDialog inv={inv} remaining={remaining} onClose={() => setCreditOpen(false)} />}
    </Card>
  );
}
