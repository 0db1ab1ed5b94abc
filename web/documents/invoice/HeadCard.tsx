"use client";

import { useSession } from "@/frame/session";
import { Button, Card, DateInput, Field, QueryError, QueryLoading, Select } from "@/frame/ui";
import { PersonPicker, useUnits, useWarehouses } from "@/shared/lookups";
import type { InvoiceType } from "@/shared/vocabulary";
import type { EditorModel } from "./useEditorState";

const HAS_WAREHOUSE: ReadonlySet<InvoiceType> = new Set(["sale", "purchase", "sale-return", "purchase-return"]);

const DUE_LABEL: Partial<Record<InvoiceType, string>> = { quote: "اعتبار تا", "sales-order": "تاریخ تحویل", "purchase-order": "تاریخ تحویل" };

/** The document's head: the person (with a way to add one), the date, the warehouse and the due date. */
export function HeadCard({ model, onNewPerson }: { model: EditorModel; onNewPerson: () => void }) {
  const { can } = useSession();
  const units = useUnits();
  const warehouses = useWarehouses();
  const { state, update, person, setPerson, sales } = model;
  const type = state.type;
  return (
    <Card className="mb-4">
      <div data-page-focus className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        {/* Two columns wide, so that the picker holds its whole placeholder beside "شخص جدید". */}
        <Field label={sales ? "مشتری" : "تأمین‌کننده"} className="lg:col-span-2">
          <div className="flex gap-2">
            <div className="flex-1">
              <PersonPicker
                label="شخص"
                role={sales ? undefined : "supplier"}
                placeholder={sales ? "مشتری متفرقه (نقدی)" : "انتخاب تأمین‌کننده"}
                value={person}
                onChange={(p) => {
                  setPerson(p);
                  update({ personId: p?.id ?? null });
                }}
              />
            </div>
            {can("persons.create") && (
              <Button variant="outline" onClick={onNewPerson}>
                شخص جدید
              </Button>
            )}
          </div>
        </Field>
        <Field label="تاریخ">
          <DateInput value={state.date} onValueChange={(date) => update({ date })} />
        </Field>
        {HAS_WAREHOUSE.has(type) && (
          <Field label="انبار">
            <Select value={state.warehouseId} onChange={(e) => update({ warehouseId: e.target.value })}>
              <option value="">انبار پیش‌فرض</option>
              {(warehouses.data ?? [])
                .filter((w) => w.isActive)
                .map((w) => (
                  <option key={w.id} value={w.id}>
                    {w.name}
                  </option>
                ))}
            </Select>
          </Field>
        )}
        {DUE_LABEL[type] && (
          <Field label={DUE_LABEL[type]}>
            <DateInput value={state.dueDate} onValueChange={(dueDate) => update({ dueDate })} />
          </Field>
        )}
      </div>
      {/* The lines' units and the warehouses come from lists of their own: a failed one says so here. */}
      <div className="mt-3 flex flex-col gap-2 empty:hidden">
        <QueryLoading queries={HAS_WAREHOUSE.has(type) ? [units, warehouses] : [units]} />
        <QueryError query={units} />
        {HAS_WAREHOUSE.has(type) && <QueryError query={warehouses} />}
      </div>
    </Card>
  );
}
