import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { todayIso, useToast } from "@/frame/ui";
import { getSyncEngine, isOfflineError } from "@/devices-pos/offline";
import { serializePayments, useSettlementSubmit, type InstallmentPlan, type PaymentLine } from "@/shared/settlement";
import type { ManagerApproval } from "@/shared/approval";
import { buildSaleRequest, localStockFor } from "./cart";
import { quickSaleRequest, saleWritten } from "./queries";
import { quickSaleAnswerSchema, type QuickSaleInvoice } from "./schemas";
import type { Cart } from "./useCart";

/** Prints the sale's receipt when the device is set to; the receipt code comes with the first sale, or once the page is idle. */
export const loadReceipt = () => import("@/devices-pos/receipt");

/**
 * Settling and posting the cart. A sold cart (posted, or queued on the device
 * while the service cannot be reached) is reset, then `onSold` runs; the last
 * posted invoice is kept for its receipt link.
 */
export function useQuickSale({
  cart,
  approval,
  onSold,
}: {
  cart: Pick<Cart, "lines" | "customer" | "invoiceDiscount" | "reset">;
  approval: ManagerApproval;
  onSold: () => void;
}) {
  const { tenant } = useSession();
  const toast = useToast();
  const queryClient = useQueryClient();
  const [lastInvoice, setLastInvoice] = useState<QuickSaleInvoice | null>(null);
  const { lines, customer, invoiceDiscount } = cart;

  const resetAfterSale = () => {
    cart.reset();
    sale.reset();
    onSold();
  };

  // The sale's key is bound to the request: a resend of the same cart, customer,
  // discount and payments keeps it, any change makes a new one (see useMoneySubmission).
  const sale = useSettlementSubmit({
    approval,
    request: (payments: PaymentLine[], plan?: InstallmentPlan) =>
      quickSaleRequest(
        buildSaleRequest({
          lines,
          customer,
          invoiceDiscount,
          date: todayIso(),
          payments: serializePayments(payments),
          plan,
        }),
      ),
    answer: quickSaleAnswerSchema,
    success: (invoice: QuickSaleInvoice) => "فاکتور " + toPersianDigits(invoice.number) + " ثبت شد",
    onDone: (invoice, [payments]) => {
      const business = {
        name: tenant?.tenant.name ?? "",
        phone: tenant?.tenant.settings?.contact?.phone || undefined,
      };
      const paidInCash = payments.some((p) => p.method === "cash");
      loadReceipt()
        .then((receipt) => receipt.autoPrintReceipt(invoice, business, paidInCash))
        .catch((error: unknown) => toast("چاپ رسید: " + errorText(error), "error"));
      setLastInvoice(invoice);
      resetAfterSale();
      void saleWritten(queryClient);
    },
    // A sale the service could not be reached for goes to the device's queue; an
    // instalment plan cannot. The queued payload is the request as it was sent, with
    // its key: the service may have booked it already and must know it again.
    recover: async (error, sent, [, plan]) => {
      if (!isOfflineError(error) || plan) return false;
      try {
        const engine = await getSyncEngine();
        if (!engine) return false;
        const op = await engine.enqueue("sale", sent.body, { localStock: localStockFor(lines) });
        toast(`اتصال قطع است؛ فروش با شماره موقت ${op.localNumber} در دستگاه ذخیره شد`, "success");
        resetAfterSale();
      } catch (queueError) {
        toast(errorText(queueError), "error");
      }
      return true;
    },
  });

  return { ...sale, lastInvoice };
}
