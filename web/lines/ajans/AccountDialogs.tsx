"use client";

import { Money, Table, Td, ViewDialog, useFormState, TableHead } from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { toAmount } from "@/shared/account-lookups";
import { SettleFormDialog } from "@/shared/settlement";
import {
  type CorporateStatement,
  type TaxiDriver,
  DRIVER_SETTLE_LABEL,
  type DriverSettleKind,
} from "./model";
import { settleDriverSettlement } from "./queries";

export function SettleDriver({ driver, kind, onClose }: { driver: TaxiDriver; kind: DriverSettleKind; onClose: () => void }) {
  const balance = toAmount(driver.balance);
  const form = useFormState<{ amount: bigint | null }>({ amount: balance < 0n ? -balance : balance });
  const amount = form.values.amount;
  const title = `${DRIVER_SETTLE_LABEL[kind]} — ${driver.name}`;
  const ready = amount !== null && amount !== 0n;

  return (
    <SettleFormDialog
      onClose={onClose}
      title={title}
      submitLabel="ادامه"
      form={form}
      fields={[{ kind: "money", name: "amount", label: "مبلغ", autoFocus: true }]}
      missing={[amount === null && "مبلغ"]}
      submitDisabledReason={amount === 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      settle={
        ready
          ? {
              total: amount,
              allowCredit: false,
              title,
              write: settleDriverSettlement(driver.id, kind),
              success: `${DRIVER_SETTLE_LABEL[kind]} ثبت شد`,
            }
          : null
      }
    />
  );
}

export function StatementDialog({ row, onClose }: { row: CorporateStatement; onClose: () => void }) {
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={`صورت‌حساب ${row.name}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <Table>
        <TableHead columns={["سفر", "تاریخ", "مسافر", "مسیر", "کرایه"]} />
        <tbody>
          {row.trips.map((t) => (
            <tr key={t.number}>
              <Td>{toPersianDigits(t.number)}</Td>
              <Td>{formatJalali(t.at, "d MMMM HH:mm")}</Td>
              <Td>{t.passengerName}</Td>
              <Td>{`${t.origin} ← ${t.destination}`}</Td>
              <Td>
                <Money value={t.fare} />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      <p className="mt-3 font-bold">
        {"جمع "}
        <Money value={row.total} />
      </p>
    </ViewDialog>
  );
}
