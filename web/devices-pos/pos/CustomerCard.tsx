"use client";

import { toPersianDigits } from "@/framework/value";
import { AsyncCombobox, Badge, Button, Card, Code, Field } from "@/frame/ui";
import type { PosCustomer } from "./cart";
import { searchPersons } from "./search";

/** The sale's customer (none is a walk-in), the way to a new one (F4), and the open shift's badge. */
export function CustomerCard({
  shift,
  customer,
  onCustomer,
  onNewCustomer,
}: {
  /** The open shift, null for none, undefined while it is read. */
  shift: { number: number | string } | null | undefined;
  customer: PosCustomer | null;
  onCustomer: (customer: PosCustomer | null) => void;
  onNewCustomer: () => void;
}) {
  const shiftNumber = shift?.number;
  return (
    <Card
      title="مشتری"
      actions={
        shift !== undefined &&
        (shiftNumber !== undefined && shift !== null ? (
          <Badge tone="green">{"شیفت " + toPersianDigits(shiftNumber)}</Badge>
        ) : (
          <Badge>بدون شیفت</Badge>
        ))
      }
    >
      <Field label="مشتری">
        <AsyncCombobox<PosCustomer>
          aria-label="مشتری"
          placeholder="مشتری متفرقه"
          fetcher={searchPersons}
          value={customer}
          onChange={onCustomer}
          getKey={(p) => p.id}
          getLabel={(p) => p.displayName}
          getHint={(p) => p.mobile ?? null}
          hintKind="phone"
        />
      </Field>
      <Button variant="outline" className="mt-3 w-full" onClick={() => onNewCustomer()}>
        مشتری جدید (<Code kind="key">F4</Code>)
      </Button>
    </Card>
  );
}
