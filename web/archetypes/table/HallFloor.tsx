"use client";

import { Badge, Button, Card, ListView, Money, QueryError, cn } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { hallAreas, orderTypeLabel, type DiningTable } from "./orders";
import type { HallState } from "./useHallState";

/** A table of the floor: its name, and its order's total and ready lines, or its seats while empty. */
function TableButton({ table, selected, onClick }: { table: DiningTable; selected: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onClick}
      className={cn(
        "flex min-h-20 flex-col items-center justify-center gap-1 rounded-xl border-2 p-2 text-sm",
        table.order ? "border-amber-400 bg-amber-50 dark:bg-amber-900/20" : "border-gray-200 dark:border-gray-700",
        selected && "outline outline-2 outline-offset-2 outline-[var(--kelvaro-primary)]",
      )}
    >
      <strong>{table.name}</strong>
      {table.order ? (
        <>
          <Money value={table.order.total} />
          {table.order.ready > 0 && <Badge tone="green">{toPersianDigits(table.order.ready)} آماده</Badge>}
        </>
      ) : (
        <span className="text-gray-600 dark:text-gray-400">{`خالی، ${toPersianDigits(table.seats)} نفر`}</span>
      )}
    </button>
  );
}

/** The floor: the tables by section, then the takeaway and delivery orders under way. */
export function HallFloor({ hall }: { hall: HallState }) {
  const { tables, orders, selection, select, away } = hall;
  return (
    <div className="space-y-4">
      <ListView query={tables} items={tables.data} empty={{ title: "میزی تعریف نشده", description: "از بخش تنظیمات سالن میزها را بسازید." }}>
        {(rows) => (
          <div className="space-y-4">
            {hallAreas(rows).map(({ area, tables: inArea }) => (
              <Card key={area} title={area}>
                <div className="grid grid-cols-3 gap-2 sm:grid-cols-4 xl:grid-cols-6">
                  {inArea.map((t) => (
                    <TableButton
                      key={String(t.id)}
                      table={t}
                      selected={selection.kind === "table" && String(selection.id) === String(t.id)}
                      onClick={() => select({ kind: "table", id: t.id })}
                    />
                  ))}
                </div>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {away.length > 0 && (
        <Card title="بیرون‌بر و پیک">
          <div className="flex flex-wrap gap-2">
            {away.map((o) => (
              <Button
                key={String(o.id)}
                variant={selection.kind === "order" && String(selection.id) === String(o.id) ? "primary" : "outline"}
                onClick={() => select({ kind: "order", id: o.id })}
              >
                {`${orderTypeLabel(o.type)} ${toPersianDigits(o.number)}`}
              </Button>
            ))}
          </div>
        </Card>
      )}
      <QueryError query={orders} />
    </div>
  );
}
