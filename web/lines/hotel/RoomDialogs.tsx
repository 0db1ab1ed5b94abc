"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  addDaysAtNoon,
  Button,
  cn,
  DateInput,
  Dialog,
  Field,
  FormDialog,
  Input,
  localNoonTimestamp,
  Money,
  MoneyInput,
  NumberInput,
  RecordView,
  RefusalScope,
  Select,
  Table,
  TableHead,
  Td,
  todayIso,
  useBusyAction,
  useFormState,
  useToast,
  ViewDialog,
} from "@/frame/ui";
import { SettleAndPost, sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { GuestFields, NO_GUEST, guestMembers, guestNamed, type StayGuest } from "@/archetypes/shared/GuestFields";
import { joinParts, previewLineAmount, readCount, toPersianDigits, type IsoDate } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import {
  addRoomCharge,
  checkIn,
  type CheckInBody,
  checkOutRequest,
  checkOutSettlement,
  createReservation,
  extendStay,
  folioQuery,
  hotelWritten,
  setHousekeeping,
  voidCharge,
  checkInSettlement,
} from "./queries";
import {
  CHANNELS,
  CHARGE_SOURCES,
  HK,
  checkInGuest,
  day,
  dayTime,
  type CheckInGuestRow,
  type HotelRoom,
  type Housekeeping,
} from "./model";

const HK_ORDER: Housekeeping[] = ["clean", "dirty", "inspected", "ooo"];
const SOURCE_LABEL: Record<string, string> = Object.fromEntries(CHARGE_SOURCES);

const VOID_REASON = "ابطال توسط پذیرش";
const NO_CAPACITY_LIMIT = 20;
const localDay = (iso: string): IsoDate => {
  const d = new Date(iso);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
};

type View = "room" | "folio" | "reserve" | "checkin";

export function RoomDialog({ room, onClose }: { room: HotelRoom; onClose: () => void }) {
  const [view, setView] = useState<View>(room.stay ? "folio" : "room");
  if (view === "reserve") return <ReserveDialog room={room} onClose={() => setView("room")} />;
  if (view === "checkin" && room.next) return <CheckInDialog room={room} next={room.next} onClose={() => setView("room")} onDone={onClose} />;
  if (view === "folio" && room.stay) return <FolioDialog room={room} stayId={room.stay.id} onRoom={() => setView("room")} onClose={onClose} />;
  return <RoomView room={room} onClose={onClose} onView={setView} />;
}

function RoomView({ room, onClose, onView }: { room: HotelRoom; onClose: () => void; onView: (v: View) => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { can } = useSession();
  const { busy, run } = useBusyAction();
  const setHk = (hk: Housekeeping) =>
    run(hk, async () => {
      await setHousekeeping(room.id, hk);
      toast("وضعیت خانه‌داری ثبت شد", "success");
      await hotelWritten(qc);
    });
  const selling = can("sales.invoice.create");
  return (
    <Dialog open onClose={onClose} title={`اتاق ${toPersianDigits(room.name)} — ${room.type}`}>
      <div className="space-y-3 text-sm">
        <p>
          نرخ شب <Money value={room.rate} />
          {room.capacity !== null && `، ظرفیت ${toPersianDigits(room.capacity)} نفر`}
        </p>
        {room.next && (
          <div className="rounded border border-gray-200 p-2 dark:border-gray-700">
            <div>
              رزرو بعدی: {room.next.customerName} از {day(room.next.startsAt)} تا {day(room.next.endsAt)}
            </div>
            {room.next.note && <div className="text-xs text-gray-500 dark:text-gray-400">{room.next.note}</div>}
          </div>
        )}
        {selling && (
          <div className="flex flex-wrap gap-2">
            {room.next?.arrivesToday && !room.stay && <Button onClick={() => onView("checkin")}>پذیرش</Button>}
            {room.stay ? (
              <Button onClick={() => onView("folio")}>صورت‌حساب مهمان</Button>
            ) : (
              <Button variant="secondary" onClick={() => onView("reserve")}>
                رزرو
              </Button>
            )}
          </div>
        )}
        <fieldset>
          <legend className="mb-1 font-medium">خانه‌داری</legend>
          <div className="flex flex-wrap gap-2">
            {HK_ORDER.map((hk) => (
              <Button
                key={hk}
                size="sm"
                variant={room.hk === hk ? "primary" : "outline"}
                aria-pressed={room.hk === hk}
                disabled={busy !== null}
                onClick={() => void setHk(hk)}
              >
                {HK[hk].label}
              </Button>
            ))}
          </div>
        </fieldset>
      </div>
    </Dialog>
  );
}

function ReserveDialog({ room, onClose }: { room: HotelRoom; onClose: () => void }) {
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
  const guests = readCount(guestsText, { min: 1, max: room.capacity ?? NO_CAPACITY_LIMIT, empty: 1 });
  const ready = checkIn !== null && checkOut !== null && guests.ok && guestNamed(guest);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`رزرو اتاق ${toPersianDigits(room.name)}`}
      submitLabel="ثبت رزرو"
      submitDisabled={!ready}
      missing={[checkIn === null && "ورود", checkOut === null && "خروج", !guestNamed(guest) && { label: "مهمان", field: "مهمان ثبت‌شده" }]}
      submitDisabledReason={!guests.ok ? { text: "«تعداد نفر» را اصلاح کنید", field: "تعداد نفر" } : undefined}
      successMessage={null}
      onSubmit={async () => {
        if (!ready || !guests.ok) return false;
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

function CheckInDialog({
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

function FolioDialog({ room, stayId, onRoom, onClose }: { room: HotelRoom; stayId: EntityId; onRoom: () => void; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { can } = useSession();
  const submission = useMoneySubmission();
  const [settling, setSettling] = useState(false);
  const { busy, run } = useBusyAction();
  const folio = useQuery(folioQuery(stayId));
  const f = folio.data;
  const name = toPersianDigits(room.name);
  const due = f ? BigInt(f.due) : 0n;
  const checkedOut = (answer: unknown) => `خروج ثبت شد — فاکتور ${toPersianDigits((answer as { invoice: { number: string | number } }).invoice.number)}`;
  const selling = can("sales.invoice.create");

  const write = async (send: () => Promise<unknown>, success?: string) => {
    await send();
    if (success) toast(success, "success");
    await hotelWritten(qc);
  };

  const voidLine = (id: EntityId) => run(`void-${String(id)}`, () => write(() => voidCharge(id, VOID_REASON)));

  const checkOut = async () => {
    if (!f || busy !== null) return;
    if (due !== 0n) {
      setSettling(true);
      return;
    }
    await run("check-out", async () => {
      const answer = await submission.attempt(checkOutRequest(stayId), sendKeyed);
      toast(checkedOut(answer), "success");
      onClose();
      await hotelWritten(qc);
    });
  };

  return (
    <>
      <ViewDialog
        open={!settling}
        onClose={onClose}
        wide
        title={`صورت‌حساب اتاق ${name}${f ? ` — ${f.customerName}` : ""}`}
        actions={[
          selling && f && { label: "خروج و تسویه", loading: busy === "check-out", disabled: busy !== null, onClick: () => void checkOut() },
          { label: "خانه‌داری", onClick: onRoom },
          { label: "چاپ", onClick: () => window.print() },
        ]}
      >
        <RecordView query={folio}>
          {(f) => (
            <div className="space-y-3 text-sm">
              <p>
                {joinParts([
                  `ورود ${dayTime(f.startsAt)}`,
                  `خروج ${dayTime(f.endsAt)}`,
                  `${toPersianDigits(f.nights)} شب`,
                  `مهمانان: ${f.guests.length ? f.guests.map((g) => g.name).join("، ") : "—"}`,
                ])}
              </p>
              <Table>
                <TableHead columns={["شرح", "نوع", "تعداد", "مبلغ", null]} />
                <tbody>
                  <tr>
                    <Td>اقامت {toPersianDigits(f.nights)} شب</Td>
                    <Td>اقامت</Td>
                    <Td>{toPersianDigits(1)}</Td>
                    <Td>
                      <Money value={f.stay} />
                    </Td>
                    <Td />
                  </tr>
                  {f.lines.map((l) => (
                    <tr key={String(l.id)} className={cn(l.voided && "text-gray-500 line-through dark:text-gray-400")}>
                      <Td>{l.description}</Td>
                      <Td>{SOURCE_LABEL[l.source] ?? l.source}</Td>
                      <Td>{toPersianDigits(l.qty)}</Td>
                      <Td>
                        <Money value={previewLineAmount(l.qty, BigInt(l.unitPrice))} />
                      </Td>
                      <Td>
                        {!l.voided && can("sales.void") && (
                          <Button size="sm" variant="ghost" aria-label={`ابطال ${l.description}`} onClick={() => void voidLine(l.id)}>
                            ابطال
                          </Button>
                        )}
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
              <dl className="grid grid-cols-2 gap-1">
                <dt>جمع</dt>
                <dd>
                  <Money value={f.total} />
                </dd>
                <dt>ودیعه</dt>
                <dd>
                  <Money value={f.deposit} />
                </dd>
                <dt className="font-bold">{due >= 0n ? "قابل پرداخت" : "قابل استرداد"}</dt>
                <dd className="font-bold">
                  <Money value={due >= 0n ? due : -due} />
                </dd>
              </dl>
              {selling && (
                // Enter in a charge or a new date stays there: it never checks the guest out.
                <div
                  className="space-y-3"
                  onKeyDown={(e) => {
                    if (e.key === "Enter" && (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement)) e.preventDefault();
                  }}
                >
                  <ChargeCard stayId={stayId} write={write} />
                  <ExtendCard stayId={stayId} endsAt={f.endsAt} write={write} />
                </div>
              )}
            </div>
          )}
        </RecordView>
      </ViewDialog>
      {f && due !== 0n && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={due > 0n ? due : -due}
          allowCredit={due > 0n && f.personId !== null}
          title={due > 0n ? `تسویه اتاق ${name}` : `استرداد مازاد ودیعه اتاق ${name}`}
          write={checkOutSettlement(stayId, due < 0n)}
          omitEmpty
          success={checkedOut}
          onDone={onClose}
        />
      )}
    </>
  );
}

type Write = (send: () => Promise<unknown>, success?: string) => Promise<void>;

function ChargeCard({ stayId, write }: { stayId: EntityId; write: Write }) {
  const { busy, run } = useBusyAction();
  const [source, setSource] = useState("minibar");
  const [item, setItem] = useState<Item | null>(null);
  const [description, setDescription] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [qtyText, setQtyText] = useState("1");
  const qty = readCount(qtyText, { min: 1, max: 100, empty: 1 });
  const ready = qty.ok && (item !== null || (description.trim() !== "" && price !== null && price > 0n)) && busy === null;
  const submit = async () => {
    if (!ready || !qty.ok) return;
    const body: Parameters<typeof addRoomCharge>[1] = {
      itemId: item?.id ?? null,
      qty: qty.value,
      unitPrice: item ? null : price!.toString(),
      source,
    };
    if (!item && description.trim()) body.description = description.trim();
    await run("charge", async () => {
      await write(() => addRoomCharge(stayId, body));
      setItem(null);
      setDescription("");
      setPrice(null);
      setQtyText("1");
    });
  };
  // Its own scope: a refused price or count here stops this charge, not the check-out.
  return (
    <RefusalScope>
      <fieldset className="rounded border border-gray-200 p-2 dark:border-gray-700">
        <legend className="font-medium">ثبت روی اتاق</legend>
        <div className="grid gap-2 md:grid-cols-3">
          <Field label="نوع">
            <Select value={source} onChange={(e) => setSource(e.target.value)}>
              {CHARGE_SOURCES.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="کالا/خدمت">
            <ItemPicker label="کالا/خدمت" value={item} onChange={setItem} />
          </Field>
          {!item && (
            <>
              <Field label="یا شرح">
                <Input value={description} onChange={(e) => setDescription(e.target.value)} />
              </Field>
              <Field label="مبلغ واحد">
                <MoneyInput value={price} onValueChange={setPrice} />
              </Field>
            </>
          )}
          <Field label="تعداد">
            <NumberInput text={qtyText} onTextChange={setQtyText} />
          </Field>
        </div>
        <Button className="mt-2" size="sm" disabled={!ready} loading={busy !== null} onClick={() => void submit()}>
          ثبت
        </Button>
      </fieldset>
    </RefusalScope>
  );
}

function ExtendCard({ stayId, endsAt, write }: { stayId: EntityId; endsAt: string; write: Write }) {
  const { busy, run } = useBusyAction();
  const current = localDay(endsAt);
  const [date, setDate] = useState<IsoDate | null>(current);
  const apply = () =>
    run("extend", async () => {
      if (!date || date === current) return;
      await write(() => extendStay(stayId, localNoonTimestamp(date)), "تاریخ خروج تغییر کرد");
    });
  return (
    <div className="flex items-end gap-2">
      <Field label="تغییر تاریخ خروج">
        <DateInput value={date} onValueChange={setDate} />
      </Field>
      <Button size="sm" variant="secondary" disabled={!date || date === current || busy !== null} loading={busy !== null} onClick={() => void apply()}>
        اعمال
      </Button>
    </div>
  );
}
