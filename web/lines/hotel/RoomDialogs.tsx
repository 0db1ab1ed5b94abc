"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Dialog, Money, useBusyAction, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { hotelWritten, setHousekeeping } from "./queries";
import { HK, day, type HotelRoom, type Housekeeping } from "./model";
import { FolioDialog } from "./FolioDialog";
import { CheckInDialog, ReserveDialog } from "./StayDialogs";

const HK_ORDER: Housekeeping[] = ["clean", "dirty", "inspected", "ooo"];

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
