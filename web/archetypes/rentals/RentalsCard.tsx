"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  StatusFilter,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  type BadgeTone,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { rentalEngine, type RentalStatus } from "@/framework/engines";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { confirmed } from "@/archetypes/shared";
import { type Rental, type RentalUnit } from "./model";
import { cancelRental, rentalsQuery } from "./queries";

const STATUS_MAP = Object.fromEntries(
  rentalEngine.RENTAL_STATUSES.map((s) => [s, { label: rentalEngine.RENTAL_LABEL[s] }]),
) as Record<RentalStatus, { label: string }>;

const STATUS_TONE: Partial<Record<RentalStatus, BadgeTone>> = { reserved: "blue", active: "green", "no-show": "amber" };

// Hand-over and return open on a click: their code comes once the page is idle, or when first opened.
const HandOver = lazyDialog(() => import("./RentalFlows").then((m) => m.HandOver));
const ReturnFlow = lazyDialog(() => import("./RentalFlows").then((m) => m.ReturnFlow));

export function RentalsCard({ units }: { units: RentalUnit[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>("reserved");
  const [handing, setHanding] = useState<Rental | null>(null);
  const [returning, setReturning] = useState<Rental | null>(null);
  const list = useQuery(rentalsQuery(status));
  const unitOf = (r: Rental) => units.find((u) => String(u.id) === String(r.unitId));
  usePreloadWhenIdle(HandOver, ReturnFlow);

  const cancel = (r: Rental, noShow: boolean) => {
    if (!noShow && !confirmed("رزرو لغو شود؟")) return;
    return run(`cancel-${r.id}`, async () => {
      await cancelRental(qc, r.id, noShow ? { noShow: true, reason: "عدم مراجعه" } : { noShow: false, reason: "لغو توسط مشتری" });
      toast("ذخیره شد", "success");
    });
  };

  const span = (r: Rental) => `${formatJalali(r.startsAt, "d MMM HH:mm")} تا ${formatJalali(r.endsAt, "d MMM HH:mm")}`;

  return (
    <Card
      title="رزروها و اجاره‌ها"
      actions={<StatusFilter label="وضعیت رزرو" map={STATUS_MAP} value={status} onChange={setStatus} />}
    >
      <ListView query={list} items={list.data} empty={{ title: "موردی نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "واحد", "مشتری", "بازه", "مبلغ", "وضعیت", ""]} />
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)}>
                  <Td>
                    {toPersianDigits(r.number)}
                    {r.source === "online" && (
                      <span className="ms-1">
                        <Badge tone="blue">آنلاین</Badge>
                      </span>
                    )}
                  </Td>
                  <Td>{r.unit}</Td>
                  <Td>{r.customerName}</Td>
                  <Td>{span(r)}</Td>
                  <Td>
                    <Money value={r.amount} />
                  </Td>
                  <Td>
                    <Badge tone={STATUS_TONE[r.status] ?? "neutral"}>{STATUS_MAP[r.status]?.label ?? r.status}</Badge>
                  </Td>
                  <Td>
                    <span className="flex gap-1">
                      {r.status === "reserved" && (
                        <>
                          <Button size="sm" onClick={() => setHanding(r)}>
                            تحویل
                          </Button>
                          {can("sales.void") && (
                            <>
                              <Button
                                size="sm"
                                variant="outline"
                                loading={busy === `cancel-${r.id}`}
                                onClick={() => void cancel(r, false)}
                              >
                                لغو
                              </Button>
                              <Button size="sm" variant="outline" onClick={() => void cancel(r, true)}>
                                عدم مراجعه
                              </Button>
                            </>
                          )}
                        </>
                      )}
                      {r.status === "active" && (
                        <Button size="sm" onClick={() => setReturning(r)}>
                          بازگشت
                        </Button>
                      )}
                    </span>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {handing && <HandOver rental={handing} unit={unitOf(handing)} onClose={() => setHanding(null)} />}
      {returning && <ReturnFlow rental={returning} unit={unitOf(returning)} onClose={() => setReturning(null)} />}
    </Card>
  );
}
