"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, Money, Table, TableHead, Td, lazyDialog } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { type DuesUnit } from "./model";
import { duesUnitsQuery } from "./queries";

// The unit dialog comes once the page is idle (the page preloads it), or when first opened.
export const UnitDialog = lazyDialog(() => import("./DuesDialogs").then((m) => m.UnitDialog));

export function UnitsCard() {
  const { can } = useSession();
  const units = useQuery(duesUnitsQuery());
  const [editing, setEditing] = useState<{ unit: DuesUnit | null } | null>(null);
  const manage = can("persons.manage");
  return (
    <Card title="واحدها / اعضا" actions={manage ? <Button onClick={() => setEditing({ unit: null })}>واحد جدید</Button> : null}>
      <ListView query={units} items={units.data} empty={{ title: "واحدی تعریف نشده", action: manage ? { label: "واحد جدید", onClick: () => setEditing({ unit: null }) } : undefined }}>
        {(rows) => (
          <Table>
            <TableHead columns={["واحد", "مالک / ساکن", "متراژ", "نفر", "بدهی", ...(manage ? ["ویرایش"] : [])]} />
            <tbody>
              {rows.map((u) => (
                <tr key={String(u.id)} className={u.isActive ? undefined : "opacity-50"}>
                  <Td>{u.name}</Td>
                  <Td>
                    <div>{u.owner}</div>
                    {u.resident && <div className="text-xs text-gray-500 dark:text-gray-400">ساکن: {u.resident}</div>}
                  </Td>
                  <Td>{toPersianDigits(u.area)}</Td>
                  <Td>{toPersianDigits(u.occupants)}</Td>
                  <Td>{u.due === "0" ? <Badge tone="green">بی‌بدهی</Badge> : <Money value={u.due} />}</Td>
                  {manage && (
                    <Td>
                      <Button size="sm" variant="ghost" onClick={() => setEditing({ unit: u })}>
                        ویرایش
                      </Button>
                    </Td>
                  )}
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {editing && <UnitDialog key={editing.unit ? String(editing.unit.id) : "new"} unit={editing.unit} open onClose={() => setEditing(null)} />}
    </Card>
  );
}
