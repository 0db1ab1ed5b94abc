"use client";

import { useState } from "react";
import { Field, Money, MoneyInput, Table, Td, Th, ViewDialog } from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { toAmount } from "@/shared/account-lookups";
import { SettleFormDialog } from "@/shared/settlement";
import {
  AJANS_DRIVERS_KEY,
  type CorporateStatement,
  type TaxiDriver,
  DRIVER_SETTLE_LABEL,
  type DriverSettleKind,
} from "./model";

export function SettleDriver({ driver, kind, onClose }: { driver: TaxiDriver; kind: DriverSettleKind; onClose: () => void }) {
  const balance = toAmount(driver.balance);
  const [amount, setAmount] = useState<bigint | null>(balance < 0n ? -balance : balance);
  const title = `${DRIVER_SETTLE_LABEL[kind]} — ${driver.name}`;
  const ready = amount !== null && amount !== 0n;

  return (
    <SettleFormDialog
      onClose={onClose}
      title={title}
      submitLabel="ادامه"
      missing={[amount === null && "مبلغ"]}
      submitDisabledReason={amount === 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      settle={
        ready
          ? {
              total: amount,
              allowCredit: false,
              title,
              path: `/ajans/drivers/${driver.id}/settle`,
              body: { kind },
              member: "payments",
              success: `${DRIVER_SETTLE_LABEL[kind]} ثبت شد`,
              invalidate: [AJANS_DRIVERS_KEY],
            }
          : null
      }
    >
      <Field label="مبلغ">
        <MoneyInput aria-label="مبلغ" data-autofocus value={amount} onValueChange={setAmount} />
      </Field>
    </SettleFormDialog>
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
        <thead>
          <tr>
            <Th>سفر</Th>
            <Th>تاریخ</Th>
            <Th>مسافر</Th>
            <Th>مسیر</Th>
            <Th>کرایه</Th>
          </tr>
        </thead>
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
