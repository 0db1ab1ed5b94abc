"use client";

import { useState, type ReactNode } from "react";
import { useRouter } from "next/navigation";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { PUBLIC_ADDRESS_MISSING } from "@/frame/platform";
import { Button, useBusyAction, useToast } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import { publicInvoiceUrl, type Invoice, type InvoiceType } from "@/shared/vocabulary";
import type { HeaderAction } from "./view";
import { deriveInvoice, invoiceWritten, payInvoiceRequest, sendInvoiceToTax, voidInvoice } from "./api";

const DERIVE: Partial<Record<HeaderAction, { to: InvoiceType; label: string }>> = {
  "to-sale": { to: "sale", label: "تبدیل به فاکتور فروش" },
  "to-purchase": { to: "purchase", label: "تبدیل به فاکتور خرید" },
  "sale-return": { to: "sale-return", label: "برگشت از فروش" },
  "purchase-return": { to: "purchase-return", label: "برگشت از خرید" },
};

const TAX_CANCEL_QUESTION = "صورت‌حساب ابطالی برای این فاکتور ارسال شود؟";

const VOID_QUESTION = "فاکتور باطل شود؟ انبار، اسناد و دریافت‌های همراه برگشت می‌خورد.";

/**
 * The header's follow-up actions of a document: the tax system, print, link,
 * settling the balance, voiding and deriving; each busy while it runs, its
 * failure a notice. `dialogs` holds the settlement and the manager's approval.
 */
export function useInvoiceActions(inv: Invoice, remaining: bigint, copyLink: (url: string, notice: string) => Promise<void>) {
  const router = useRouter();
  const queryClient = useQueryClient();
  const toast = useToast();
  const { tenantId } = useSession();
  const approval = useManagerApproval();
  const { busy, run } = useBusyAction();
  const [settleOpen, setSettleOpen] = useState(false);

  const sendTax = (subject: 1 | 3) =>
    run(`tax-${subject}`, async () => {
      await sendInvoiceToTax(queryClient, inv.id, subject);
      toast("به صف سامانه مودیان اضافه شد", "success");
    });

  const derive = (to: InvoiceType) =>
    run(`derive-${to}`, async () => {
      const made = await deriveInvoice(queryClient, inv.id, to);
      router.push(`/invoice?id=${made.id}`);
    });

  const voidIt = () =>
    run("void", async () => {
      await voidInvoice(queryClient, inv.id);
      toast("فاکتور باطل شد", "success");
    });

  const settlement = useSettlementSubmit({
    approval,
    request: (lines: PaymentLine[]) => payInvoiceRequest(inv.id, remaining, serializePayments(lines.filter((l) => l.amount > 0n))),
    success: "تسویه ثبت شد",
    onDone: async () => {
      setSettleOpen(false);
      await invoiceWritten(queryClient, inv.id);
    },
  });

  const button = (action: HeaderAction): ReactNode => {
    switch (action) {
      case "tax-send":
        return (
          <Button key={action} variant="outline" loading={busy === "tax-1"} onClick={() => void sendTax(1)}>
            ارسال به مودیان
          </Button>
        );
      case "tax-cancel":
        return (
          <Button
            key={action}
            variant="outline"
            loading={busy === "tax-3"}
            onClick={() => {
              if (window.confirm(TAX_CANCEL_QUESTION)) void sendTax(3);
            }}
          >
            ابطال در مودیان
          </Button>
        );
      case "print":
        return (
          <Button key={action} variant="outline" onClick={() => window.open(`/print/invoice/?id=${inv.id}`, "_blank")}>
            چاپ
          </Button>
        );
      case "link":
        return (
          <Button key={action} variant="outline" onClick={() => {
              const url = publicInvoiceUrl(tenantId!, inv.publicToken!);
              if (url === null) toast(PUBLIC_ADDRESS_MISSING, "error");
              else void copyLink(url, "لینک فاکتور کپی شد");
            }}
          >
            لینک
          </Button>
        );
      case "settle":
        return (
          <Button key={action} onClick={() => setSettleOpen(true)}>
            تسویه مانده
          </Button>
        );
      case "void":
        return (
          <Button
            key={action}
            variant="danger"
            loading={busy === "void"}
            onClick={() => {
              if (window.confirm(VOID_QUESTION)) void voidIt();
            }}
          >
            ابطال
          </Button>
        );
      default: {
        const d = DERIVE[action]!;
        return (
          <Button key={action} variant="outline" loading={busy === `derive-${d.to}`} onClick={() => void derive(d.to)}>
            {d.label}
          </Button>
        );
      }
    }
  };

  const dialogs = (
    <>
      <SettlementDialog
        open={settleOpen}
        total={remaining}
        allowCredit
        allowInstallments={false}
        title="تسویه مانده"
        busy={settlement.busy}
        onClose={() => setSettleOpen(false)}
        onConfirm={(lines) => void settlement.submit(lines)}
      />
      {approval.dialog}
    </>
  );
  return { button, dialogs };
}
