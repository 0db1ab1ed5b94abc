import { BUSINESS_ZONE, dayInZone } from "@/framework/value";
import type { Invoice, InvoiceLine } from "@/shared/vocabulary";

function line(row: number, name: string, taxId: string, qty: string, discount: string, taxAmount: string, lineTotal: string): InvoiceLine {
  return {
    id: `sample-${row}`, row, description: name, unitId: null, unitName: "عدد", qty, unitPrice: "1000000", discount, taxAmount, lineTotal,
    serials: [], batchNo: null, refLineId: null,
    item: { id: `sample-item-${row}`, code: String(row), name, baseUnitId: null, tracking: "none", hasExpiry: false, taxId },
  };
}

/** The fixed invoice the template preview draws (never fetched), dated today at the business. */
export function sampleInvoice(now = new Date(), timeZone: string = BUSINESS_ZONE): Invoice {
  return {
    id: "sample", type: "sale", status: "final", number: 1024, date: dayInZone(now, timeZone), dueDate: null,
    personId: "sample-buyer",
    person: { id: "sample-buyer", displayName: "نمونه خریدار", address: "نشانی نمونه" },
    warehouseId: null, refInvoiceId: null, discount: "100000", notes: "", charges: [],
    lines: [
      line(1, "کالای نمونه الف", "2720000000001", "2", "66667", "193333", "2126666"),
      line(2, "خدمت نمونه ب", "2720000000002", "1", "33333", "96667", "1063334"),
    ],
    subtotal: "3000000", lineDiscount: "0", taxTotal: "290000", chargesTotal: "0", total: "3190000", paidAmount: "3190000",
    installments: [], voucherId: null, publicToken: null, taxStatus: null, channel: null, externalRef: null, fulfillment: null, trackingCode: null,
  } as Invoice;
}
