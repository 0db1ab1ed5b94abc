"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import {
  addDaysAtNoon,
  Button,
  Field,
  FormDialog,
  Input,
  localNoonTimestamp,
  Select,
  todayIso,
  useBusyAction,
  useFormState,
  useToast,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { GuestFields, NO_GUEST, guestMembers, guestNamed, type StayGuest } from "@/archetypes/shared/GuestFields";
import { readCount, toPersianDigits, type IsoDate } from "@/framework/value";
import { checkIn, type CheckInBody, checkInSettlement, createReservation, hotelWritten } from "./queries";
import { CHANNELS, checkInGuest, type CheckInGuestRow, type HotelRoom } from "./model";


const NO_CAPACITY_LIMIT = 20;

export function ReserveDialog({ room, onClose }: { room: HotelRoom; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({
    checkIn: todayIso() as IsoDate | null,
    checkOut: addDaysAtNoon(todayIso(), 1) as IsoDate | null,
    guest: NO_GUEST as StayGuest,
    guestsText: "1",
    channel: "direct",
    ref: "",
  });
  const { checkIn, checkOut, guest, guestsText, channel, ref } = form.values;
  // Empty or 0 is one guest; more than the room holds is refused with the
  // bound, never booked as the capacity while the user typed more.
  const most = room.capacity ?? NO_CAPACITY_LIMIT;
  const typedGuests = readCount(guestsText, { min: 0, empty: 1 });
  const guests = typedGuests.ok && typedGuests.value === 0 ? { ok: true as const, value: 1 } : typedGuests;
  const tooMany = guests.ok && guests.value > most;
  const ready = checkIn !== null && checkOut !== null && guests.ok && !tooMany && guestNamed(guest);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`رزرو اتاق ${toPersianDigits(room.name)}`}
      submitLabel="ثبت رزرو"
      submitDisabled={!ready}
      missing={[checkIn === null && "ورود", checkOut === null && "خروج", !guestNamed(guest) && { label: "مهمان", field: "مهمان ثبت‌شده" }]}
      submitDisabledReason={
        !guests.ok
          ? { text: "«تعداد نفر» را اصلاح کنید", field: "تعداد نفر" }
          : tooMany
            ? { text: `«تعداد نفر» حداکثر ${toPersianDigits(most)} است`, field: "تعداد نفر" }
            : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        if (!ready || !guests.ok || tooMany) return false;
        const body: Parameters<typeof createReservation>[0] = {
          roomId: room.id,
          checkIn: localNoonTimestamp(checkIn),
          checkOut: localNoonTimestamp(checkOut),
          ...guestMembers(guest),
          guests: guests.value,
          channel,
        };
        if (channel !== "direct" && ref.trim()) body.ref = ref.trim();
        const { number } = await createReservation(body);
        toast(`رزرو ${toPersianDigits(number)} ثبت شد`, "success");
        await hotelWritten(qc);
      }}
      form={form}
      columns={2}
      fields={[
        { kind: "date", name: "checkIn", label: "ورود", autoFocus: true },
        { kind: "date", name: "checkOut", label: "خروج" },
        { kind: "custom", key: "guest", render: ({ values, set }) => <GuestFields value={values.guest} onChange={(g) => set("guest", g)} /> },
        { kind: "number", name: "guestsText", label: "تعداد نفر", rule: {} },
        { kind: "select", name: "channel", label: "کانال", options: CHANNELS.map(([value, label]) => ({ value, label })) },
        { kind: "code", name: "ref", label: "شماره مرجع کانال", hidden: channel === "direct" },
      ]}
    />
  );
}

export function CheckInDialog({
  room,
  next,
  onClose,
  onDone,
}: {
  room: HotelRoom;
  next: NonNullable<HotelRoom["next"]>;
  onClose: () => void;
  onDone: () => void;
}) {
  const qc = useQueryClient();
  const toast = useToast();
  const [rows, setRows] = useState<CheckInGuestRow[]>([
    { name: next.customerName, foreign: false, nationalId: "", country: "", passportNo: "" },
  ]);
  const form = useFormState({ deposit: null as bigint | null });
  const { deposit } = form.values;
  const { busy, run } = useBusyAction();
  const limit = room.capacity ?? NO_CAPACITY_LIMIT;
  const ready = rows.every((r) => r.name.trim() !== "") && busy === null;
  const done = `پذیرش اتاق ${toPersianDigits(room.name)} انجام شد`;
  const body: CheckInBody = { guests: rows.map(checkInGuest) };
  const edit = (i: number, patch: Partial<CheckInGuestRow>) => setRows((rs) => rs.map((r, j) => (j === i ? { ...r, ...patch } : r)));

  // Without a deposit the guests are checked in at once; a deposit goes through the settlement.
  const withoutDeposit = () => {
    if (deposit !== null && deposit > 0n) return false;
    void run("check-in", async () => {
      await checkIn(next.id, body);
      toast(done, "success");
      onDone();
      await hotelWritten(qc);
    });
    return true;
  };

  return (
    <SettleFormDialog
      title={`پذیرش اتاق ${toPersianDigits(room.name)} — ${next.customerName}`}
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      missing={rows.map((r, i) => r.name.trim() === "" && `مهمان ${toPersianDigits(i + 1)}`)}
      busy={busy !== null}
      instead={withoutDeposit}
      onClose={onClose}
      wide
      onDone={onDone}
      settle={{
        title: `ودیعه اتاق ${toPersianDigits(room.name)}`,
        total: deposit ?? 0n,
        allowCredit: false,
        write: checkInSettlement(next.id, body),
        success: done,
      }}
      form={form}
      fields={[
        {
          // A row per guest: a name, and a national code or a passport with its country.
          kind: "custom",
          key: "guests",
          render: () => (
            <div className="space-y-3">
              {rows.map((g, i) => {
                const n = toPersianDigits(i + 1);
                return (
                  <div key={i} className="grid gap-2 md:grid-cols-4">
                    <Field label={`مهمان ${n}`}>
                      <Input value={g.name} onChange={(e) => edit(i, { name: e.target.value })} />
                    </Field>
                    <Field label={`ملیت مهمان ${n}`}>
                      <Select
                        value={g.foreign ? "foreign" : "ir"}
                        onChange={(e) => edit(i, { foreign: e.target.value === "foreign", country: "" })}
                      >
                        <option value="ir">ایرانی</option>
                        <option value="foreign">خارجی</option>
                      </Select>
                    </Field>
                    {g.foreign ? (
                      <>
                        <Field label={`کد کشور مهمان ${n}`}>
                          <Input kind="code" maxLength={2} value={g.country} onChange={(e) => edit(i, { country: e.target.value.toUpperCase() })} />
                        </Field>
                        <Field label={`گذرنامه مهمان ${n}`}>
                          <Input kind="code" value={g.passportNo} onChange={(e) => edit(i, { passportNo: e.target.value })} />
                        </Field>
                      </>
                    ) : (
                      <Field label={`کد ملی مهمان ${n}`}>
                        <Input kind="code" maxLength={10} value={g.nationalId} onChange={(e) => edit(i, { nationalId: e.target.value })} />
                      </Field>
                    )}
                  </div>
                );
              })}
              <div className="flex gap-2">
                {rows.length < limit && (
                  <Button
                    size="sm"
                    variant="secondary"
                    onClick={() => setRows((rs) => [...rs, { name: "", foreign: false, nationalId: "", country: "", passportNo: "" }])}
                  >
                    + مهمان
                  </Button>
                )}
                {rows.length > 1 && (
                  <Button size="sm" variant="ghost" onClick={() => setRows((rs) => rs.slice(0, -1))}>
                    حذف آخرین
                  </Button>
                )}
              </div>
            </div>
          ),
        },
        { kind: "money", name: "deposit", label: "ودیعه (اختیاری)" },
      ]}
    />
  );
}
