import type { CSSProperties, ReactNode } from "react";
import { formatMoney, numberToWords, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { formatRegionalDate, jalaliText } from "@/frame/inputs";
import { Code } from "@/frame/ui/Code";
import { formatQty } from "@/shared/lookups";
import { INVOICE_TYPE_LABELS, docSide, type Invoice } from "@/shared/vocabulary";
import type { PrintBusiness, PrintSize, PrintTemplateConfig } from "./types";

export interface InvoicePrintViewProps {
  inv: Invoice;
  business: PrintBusiness;
  size: PrintSize;
  config?: PrintTemplateConfig | null;
}

export const RECEIPT_THANKS = "از خرید شما سپاسگزاریم";
const A4_BASE_PX = 13;

const money = (text: string | null | undefined) => formatMoney(serviceRialOrZero(text));
const isZero = (text: string | null | undefined) => serviceRialOrZero(text) === 0n;
/** The discount a printed document shows: its lines' discounts and its own. */
const discountOf = (inv: Invoice) => serviceRialOrZero(inv.lineDiscount) + serviceRialOrZero(inv.discount);

/** What a printed line is called: its description, or its item's name when none was typed. */
export function printedLineText(line: Invoice["lines"][number]): string {
  return line.description.trim() || line.item?.name || "";
}

/** A document laid out for the browser's print: an A4 invoice or a roll-paper receipt. */
export function InvoicePrintView({ inv, business, size, config }: InvoicePrintViewProps) {
  const cfg = config ?? {};
  return size === "a4" ? <A4 inv={inv} business={business} cfg={cfg} /> : <Receipt inv={inv} business={business} size={size} cfg={cfg} />;
}

function Row({ start, end, style }: { start: ReactNode; end: ReactNode; style?: CSSProperties }) {
  return (
    <div style={{ display: "flex", justifyContent: "space-between", gap: 8, ...style }}>
      <span>{start}</span>
      <span dir="ltr">{end}</span>
    </div>
  );
}

const Rule = () => <hr data-rule style={{ border: 0, borderTop: "1px dashed #000", margin: "4px 0" }} />;

function Receipt({ inv, business, size, cfg }: { inv: Invoice; business: PrintBusiness; size: PrintSize; cfg: PrintTemplateConfig }) {
  const discount = discountOf(inv);
  return (
    <div
      data-layout="receipt"
      style={{ width: size === "80" ? "72mm" : "48mm", fontSize: 12, lineHeight: "20px", margin: "0 auto", background: "#fff", color: "#000" }}
    >
      <div style={{ textAlign: "center", fontWeight: 700 }}>{business.name}</div>
      {cfg.header && <div style={{ textAlign: "center" }}>{cfg.header}</div>}
      {business.phone && <div style={{ textAlign: "center" }}><Code kind="phone">{business.phone}</Code></div>}
      <Rule />
      <Row start={`${INVOICE_TYPE_LABELS[inv.type] ?? inv.type} ${toPersianDigits(inv.number)}`} end={jalaliText(inv.date)} />
      {inv.person && <div>{"مشتری: " + inv.person.displayName}</div>}
      <Rule />
      {inv.lines.map((l) => (
        <div key={l.id}>
          <div>{printedLineText(l)}</div>
          <Row start={`${formatQty(l.qty)} × ${money(l.unitPrice)}`} end={money(l.lineTotal)} />
        </div>
      ))}
      <Rule />
      {discount > 0n && <Row start="تخفیف" end={formatMoney(discount)} />}
      {inv.taxTotal !== "0" && <Row start="مالیات" end={money(inv.taxTotal)} />}
      <Row start="جمع کل" end={money(inv.total)} style={{ fontSize: 14, fontWeight: 700 }} />
      <Row start="پرداختی" end={money(inv.paidAmount)} />
      <Rule />
      <div style={{ textAlign: "center" }}>{cfg.footer || RECEIPT_THANKS}</div>
    </div>
  );
}

const cell: CSSProperties = { border: "1px solid #999", padding: "4px 6px" };

function A4({ inv, business, cfg }: { inv: Invoice; business: PrintBusiness; cfg: PrintTemplateConfig }) {
  const regionalDate = business.regional ? formatRegionalDate(inv.date.slice(0, 10), business.regional) : null;
  const person = inv.person;
  const discount = discountOf(inv);
  return (
    <div
      data-layout="a4"
      style={{ maxWidth: "200mm", padding: "8mm", margin: "0 auto", fontSize: `${A4_BASE_PX * (cfg.fontScale ?? 1)}px`, background: "#fff", color: "#000" }}
    >
      {cfg.header && <div style={{ textAlign: "center", fontWeight: 700 }}>{cfg.header}</div>}
      <div style={{ display: "flex", justifyContent: "space-between", gap: 16, marginBottom: 12 }}>
        <div>
          <div style={{ fontSize: "1.4em", fontWeight: 700 }}>{business.legalName || business.name}</div>
          {business.economicCode && (
            <div>
              کد اقتصادی: <Code>{business.economicCode}</Code>
            </div>
          )}
          {business.nationalId && (
            <div>
              شناسه ملی: <Code>{business.nationalId}</Code>
            </div>
          )}
          {business.address && <div>{business.address}</div>}
          {business.phone && (
            <div>
              تلفن: <Code kind="phone">{business.phone}</Code>
            </div>
          )}
        </div>
        <div>
          <div style={{ fontSize: "1.5em", fontWeight: 800 }}>{INVOICE_TYPE_LABELS[inv.type] ?? inv.type}</div>
          <div>{"شماره: " + toPersianDigits(inv.number)}</div>
          <div>{"تاریخ: " + jalaliText(inv.date)}</div>
          {regionalDate && <div style={{ fontSize: "0.85em" }}>{regionalDate}</div>}
        </div>
      </div>
      {person && (
        <div style={{ border: "1px solid #999", padding: 8, marginBottom: 12 }}>
          <b>{docSide(inv.type) === "purchase" ? "فروشنده" : "خریدار"}</b>
          {": " + person.displayName}
          {person.economicCode && (
            <>
              ، کد اقتصادی: <Code>{person.economicCode}</Code>
            </>
          )}
          {person.nationalId && (
            <>
              ، شناسه/کد ملی: <Code>{person.nationalId}</Code>
            </>
          )}
          {person.address && (
            <div>
              {"نشانی: " + person.address}
              {person.postalCode && (
                <>
                  {" - کد پستی "}
                  <Code>{person.postalCode}</Code>
                </>
              )}
            </div>
          )}
        </div>
      )}
      <table style={{ width: "100%", borderCollapse: "collapse", textAlign: "center" }}>
        <thead style={{ background: "#eee" }}>
          <tr>
            {["ردیف", "شرح کالا/خدمت", "مقدار", "واحد", "مبلغ واحد", "تخفیف", "مالیات", "جمع"].map((h) => (
              <th key={h} style={cell}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {inv.lines.map((l) => (
            <tr key={l.id}>
              <td style={cell}>{toPersianDigits(l.row)}</td>
              <td style={{ ...cell, textAlign: "right" }}>
                {printedLineText(l)}
                {l.item?.taxId && cfg.showTaxId !== false && (
                  <div style={{ fontSize: "0.8em" }}>
                    شناسه: <Code>{l.item.taxId}</Code>
                  </div>
                )}
              </td>
              <td style={cell}>{formatQty(l.qty)}</td>
              <td style={cell}>{l.unitName}</td>
              <td style={cell}>{money(l.unitPrice)}</td>
              <td style={cell}>{isZero(l.discount) ? "-" : money(l.discount)}</td>
              <td style={cell}>{isZero(l.taxAmount) ? "-" : money(l.taxAmount)}</td>
              <td style={cell}>{money(l.lineTotal)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div style={{ display: "flex", justifyContent: "space-between", gap: 16, marginTop: 12 }}>
        <div>
          <div>{"مبلغ به حروف: " + numberToWords(inv.total || "0") + " ریال"}</div>
          {inv.notes && <div>{"توضیحات: " + inv.notes}</div>}
        </div>
        <table data-totals style={{ borderCollapse: "collapse" }}>
          <tbody>
            <tr>
              <td style={cell}>جمع</td>
              <td style={cell}>{money(inv.subtotal)}</td>
            </tr>
            <tr>
              <td style={cell}>تخفیف</td>
              <td style={cell}>{formatMoney(discount)}</td>
            </tr>
            <tr>
              <td style={cell}>مالیات و عوارض</td>
              <td style={cell}>{money(inv.taxTotal)}</td>
            </tr>
            <tr style={{ fontWeight: 700 }}>
              <td style={cell}>مبلغ قابل پرداخت</td>
              <td style={cell}>{money(inv.total)}</td>
            </tr>
          </tbody>
        </table>
      </div>
      {cfg.showSignatures !== false && (
        <div style={{ display: "flex", justifyContent: "space-around", marginTop: 40 }}>
          <span>مهر و امضای فروشنده</span>
          <span>مهر و امضای خریدار</span>
        </div>
      )}
      {cfg.footer && <div style={{ textAlign: "center", fontSize: 11, marginTop: 16 }}>{cfg.footer}</div>}
    </div>
  );
}
