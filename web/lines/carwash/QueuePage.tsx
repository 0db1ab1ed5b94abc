"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  Money,
  PageHeader,
  RecordView,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { CARWASH_QUEUE_KEY, carwashQueueQuery } from "./queries";
import { SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { joinParts, toPersianDigits, toggleInList } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

export type WashStatus = "waiting" | "washing" | "ready" | "done" | "cancelled";

export interface WashTicket {
  id: EntityId;
  number: string | number;
  plate: string;
  car: string;
  services: string[];
  /** Decimal text of whole rials. */
  total: string;
  status: WashStatus;
  waitMinutes: number | null;
  bay: string;
}

export interface WashQueue {
  tickets: WashTicket[];
  freeBays: string[];
  services: Array<{ id: EntityId; name: string }>;
}

export const CARWASH_REFRESH_MS = 20_000;
const WRITE_KEYS = [CARWASH_QUEUE_KEY, DASHBOARD_KEY];

/** The board's columns, in order. */
export const BOARD_COLUMNS: Array<{ status: WashStatus; title: string }> = [
  { status: "waiting", title: "در صف" },
  { status: "washing", title: "در حال شست‌وشو" },
  { status: "ready", title: "آماده تحویل" },
];

const statusPath = (id: EntityId) => `/carwash/tickets/${encodeURIComponent(String(id))}/status`;

function NewTicketDialog({ open, onClose, services }: { open: boolean; onClose: () => void; services: WashQueue["services"] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [plate, setPlate] = useState("");
  const [car, setCar] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  const [chosen, setChosen] = useState<EntityId[]>([]);
  const submit = async () => {
    const { number } = await apiRequest<{ number: string | number }>("/carwash/tickets", {
      method: "POST",
      body: { plate: plate.trim(), car: car.trim(), personId: person?.id ?? null, services: chosen },
    });
    toast(`نوبت ${toPersianDigits(number)} ثبت شد`, "success");
    setPlate("");
    setCar("");
    setPerson(null);
    setChosen([]);
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="ورود خودرو"
      submitLabel="ثبت در صف"
      submitDisabled={plate.trim().length < 2 || chosen.length === 0}
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <Field label="پلاک">
          <Input data-autofocus value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="خودرو">
          <Input value={car} onChange={(e) => setCar(e.target.value)} />
        </Field>
        <Field label="مشتری (برای پیامک)">
          <PersonPicker label="مشتری (برای پیامک)" placeholder="اختیاری…" value={person} onChange={setPerson} />
        </Field>
        <div className="flex flex-wrap gap-3" role="group" aria-label="خدمات">
          {services.map((s) => (
            <label key={String(s.id)} className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={chosen.some((c) => String(c) === String(s.id))}
                onChange={() => setChosen(toggleInList(chosen, s.id))}
              />
              {s.name}
            </label>
          ))}
        </div>
      </div>
    </FormDialog>
  );
}

/** The wash queue: cars in order of arrival, started in a free bay, marked ready and handed over against payment. */
export function QueuePage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const queue = useQuery({ ...carwashQueueQuery(), refetchInterval: CARWASH_REFRESH_MS });
  const [adding, setAdding] = useState(false);
  const [handing, setHanding] = useState<WashTicket | null>(null);
  const acts = can("sales.invoice.create");

  const move = (ticket: WashTicket, to: WashStatus, bay?: string) =>
    run("status", async () => {
      await apiRequest(statusPath(ticket.id), { method: "POST", body: bay ? { to, bay } : { to } });
      toast("وضعیت به‌روز شد", "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });

  const data = queue.data;
  return (
    <div className="space-y-4">
      <PageHeader
        title="صف کارواش"
        description="خودروها به ترتیب ورود، جایگاه‌ها و تحویل"
        actions={acts ? <Button onClick={() => setAdding(true)}>+ ورود خودرو</Button> : null}
      />
      <RecordView query={queue}>
        {(data) => (
          <div className="grid gap-4 md:grid-cols-3">
            {BOARD_COLUMNS.map((col) => {
              const tickets = data.tickets.filter((t) => t.status === col.status);
              return (
                <Card key={col.status} title={`${col.title} (${toPersianDigits(tickets.length)})`}>
                  {tickets.length === 0 ? (
                    <p className="text-sm text-gray-500">خالی</p>
                  ) : (
                    <ul className="space-y-3">
                      {tickets.map((t) => (
                        <li key={String(t.id)} className="space-y-1 rounded-lg border border-gray-200 p-2 text-sm dark:border-gray-700">
                          <div className="flex items-center gap-2">
                            <b>{t.plate}</b> <Badge tone="blue">{toPersianDigits(t.number)}</Badge>
                          </div>
                          <div>{joinParts([t.car, joinParts(t.services)].filter(Boolean))}</div>
                          <Money value={t.total} />
                          {t.status === "waiting" && t.waitMinutes != null && <div>≈ {toPersianDigits(t.waitMinutes)} دقیقه</div>}
                          {t.bay && <div className="text-gray-500">{t.bay}</div>}
                          {acts && (
                            <div className="flex flex-wrap gap-1">
                              {t.status === "waiting" &&
                                data.freeBays.map((bay) => (
                                  <Button key={bay} size="sm" loading={busy === "status"} disabled={busy !== null} onClick={() => void move(t, "washing", bay)}>
                                    شروع در {bay}
                                  </Button>
                                ))}
                              {t.status === "waiting" && (
                                <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => void move(t, "cancelled")}>
                                  لغو
                                </Button>
                              )}
                              {t.status === "washing" && (
                                <Button size="sm" loading={busy === "status"} disabled={busy !== null} onClick={() => void move(t, "ready")}>
                                  آماده
                                </Button>
                              )}
                              {t.status === "ready" && (
                                <Button size="sm" onClick={() => setHanding(t)}>
                                  تحویل و تسویه
                                </Button>
                              )}
                            </div>
                          )}
                        </li>
                      ))}
                    </ul>
                  )}
                </Card>
              );
            })}
          </div>
        )}
      </RecordView>
      {data && <NewTicketDialog open={adding} onClose={() => setAdding(false)} services={data.services} />}
      {handing && (
        <SettleAndPost
          key={String(handing.id)}
          open
          onClose={() => setHanding(null)}
          total={BigInt(handing.total || "0")}
          allowCredit
          title={`تحویل ${handing.plate}`}
          path={statusPath(handing.id)}
          body={{ to: "done" }}
          member="payments"
          success="وضعیت به‌روز شد"
          invalidate={WRITE_KEYS}
        />
      )}
    </div>
  );
}
