"use client";

import { toPersianDigits } from "@/framework/value";
import { Badge, FormDialog, Money, Table, TableHead, Td } from "@/frame/ui";
import { rial, type InvoiceReading } from "./reading";

/** What the assistant read from the photo, to make a purchase draft of. */
export function ReadingDialog({
  result,
  onClose,
  onSubmit,
}: {
  result: InvoiceReading;
  onClose: () => void;
  onSubmit: () => Promise<false | undefined>;
}) {
  return (
    <FormDialog
      open
      wide
      title="فاکتور خوانده‌شده"
      onClose={onClose}
      submitLabel="ساخت پیش‌نویس فاکتور خرید"
      submitDisabled={result.lines.length === 0}
      submitDisabledReason="ردیفی از فاکتور خوانده نشد"
      successMessage="پیش‌نویس فاکتور خرید ساخته شد؛ بررسی و ثبت کنید"
      onSubmit={onSubmit}
    >
      <p className="mb-3">
        {"فروشنده: "}
        {result.supplier ? (
          <b>{result.supplier.displayName}</b>
        ) : (
          <span className="text-amber-700 dark:text-amber-400">{(result.supplierName || "نامشخص") + " (در اشخاص پیدا نشد)"}</span>
        )}
        {result.invoiceNumber && "، شماره " + toPersianDigits(result.invoiceNumber)}
      </p>
      <Table>
        <TableHead columns={["شرح فاکتور", "کالای تطبیق‌داده‌شده", "تعداد", "فی", "جمع"]} />
        <tbody>
          {result.lines.map((l, i) => (
            <tr key={i}>
              <Td>{l.description}</Td>
              <Td>
                {l.item ? (
                  <>
                    {l.item.name}{" "}
                    <Badge tone={l.item.score >= 60 ? "green" : "amber"}>{toPersianDigits(l.item.score) + "٪"}</Badge>
                  </>
                ) : (
                  <Badge tone="amber">کالای جدید</Badge>
                )}
              </Td>
              <Td>{toPersianDigits(l.qty)}</Td>
              <Td>
                <Money value={rial(l.unitPrice)} />
              </Td>
              <Td>
                <Money value={rial(l.total)} />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      {!result.totalsMatch && (
        <p className="mt-3 text-sm text-red-600 dark:text-red-400">جمع ردیف‌ها با جمع کل فاکتور برابر نیست؛ با دقت بررسی کنید.</p>
      )}
    </FormDialog>
  );
}
