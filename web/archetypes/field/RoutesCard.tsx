"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Card, ListView, Table, Td, Th, lazyDialog } from "@/frame/ui";
import { fieldSalesVocabulary } from "@/framework/engines";
import { joinParts, toPersianDigits } from "@/framework/value";
import {
  type VisitRoute,
} from "./model";
import { fieldRoutesQuery } from "./queries";

const { WEEKDAY_NAMES } = fieldSalesVocabulary;

/** The route editor comes once the page is idle, or when first opened. */
export const RouteDialog = lazyDialog(() => import("./FieldDialogs").then((m) => m.RouteDialog));

/** The weekly visit routes, and their editor for those who manage persons. */
export function RoutesCard() {
  const { can } = useSession();
  const manage = can("persons.manage");
  const [editing, setEditing] = useState<{ route: VisitRoute | null } | null>(null);
  const routes = useQuery(fieldRoutesQuery());

  return (
    <Card title="مسیرهای ویزیت" actions={manage ? <Button onClick={() => setEditing({ route: null })}>مسیر جدید</Button> : null}>
      <ListView
        query={routes}
        items={routes.data}
        empty={{
          title: "مسیری تعریف نشده",
          description: "مشتریان هر مسیر و روزهای ویزیت را مشخص کنید.",
          action: manage ? { label: "مسیر جدید", onClick: () => setEditing({ route: null }) } : undefined,
        }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>مسیر</Th>
                <Th>روزها</Th>
                <Th>ویزیتور</Th>
                <Th>مشتریان</Th>
                {manage && <Th>ویرایش</Th>}
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)}>
                  <Td>{r.name}</Td>
                  <Td>{joinParts(r.weekdays.map((d) => WEEKDAY_NAMES[d]))}</Td>
                  <Td>{r.visitor || "—"}</Td>
                  <Td>
                    {`${toPersianDigits(r.stops.length)} مشتری (${toPersianDigits(r.stops.filter((s) => s.geo).length)} با موقعیت)`}
                  </Td>
                  {manage && (
                    <Td>
                      <Button size="sm" variant="outline" aria-label={`ویرایش ${r.name}`} onClick={() => setEditing({ route: r })}>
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
      {editing && <RouteDialog route={editing.route} onClose={() => setEditing(null)} />}
    </Card>
  );
}
