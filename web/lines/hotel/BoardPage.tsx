"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  cn,
  Code,
  EmptyState,
  lazyDialog,
  LineGate,
  PageHeader,
  RecordView,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { guestsQuery, hotelBoardQuery } from "./queries";
import { HK, day, dayTime, type HotelRoom } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.HOTEL_LINE);

// The dialogs come once the page is idle, or when first opened.
const RoomDialog = lazyDialog(() => import("./RoomDialogs").then((m) => m.RoomDialog));

/** The board's header counts; a room leaving today that is also overdue counts once. */
export function boardCounts(rooms: readonly HotelRoom[]) {
  return {
    inHouse: rooms.filter((r) => r.stay).length,
    arriving: rooms.filter((r) => r.next?.arrivesToday).length,
    departing: rooms.filter((r) => r.stay && (r.stay.departsToday || r.stay.overdue)).length,
    dirty: rooms.filter((r) => r.hk === "dirty").length,
  };
}

export function BoardPage() {
  return (
    <LineGate line={loadLine}>
      <Board />
    </LineGate>
  );
}

function Board() {
  const { can } = useSession();
  const board = useQuery({ ...hotelBoardQuery(), refetchInterval: 60_000 });
  const [openId, setOpenId] = useState<EntityId | null>(null);
  const rooms = board.data ?? [];
  const counts = boardCounts(rooms);
  const floors: Array<HotelRoom["floor"]> = [];
  for (const r of rooms) if (!floors.includes(r.floor)) floors.push(r.floor);
  const open = rooms.find((r) => r.id === openId) ?? null;
  usePreloadWhenIdle(RoomDialog);
  return (
    <div className="space-y-4">
      <PageHeader
        title="تابلوی اتاق‌ها"
        description={joinParts([
          `مقیم ${toPersianDigits(counts.inHouse)}`,
          `ورود امروز ${toPersianDigits(counts.arriving)}`,
          `خروج امروز ${toPersianDigits(counts.departing)}`,
          `نیاز به نظافت ${toPersianDigits(counts.dirty)}`,
        ])}
      />
      <RecordView query={board}>
        {() =>
          rooms.length === 0 ? (
            <Card>
              <EmptyState
                title="هنوز اتاقی تعریف نشده"
                description="اتاق‌ها در «رزروها و تقویم»، بخش «واحد جدید» تعریف می‌شوند."
                action={
                  can("settings.manage") ? (
                    <Link
                      href="/x/rentals"
                      className="inline-flex h-11 items-center rounded-lg bg-[var(--kelvaro-primary)] px-4 text-[var(--kelvaro-primary-fg)] hover:opacity-90"
                    >
                      تعریف اتاق
                    </Link>
                  ) : undefined
                }
              />
            </Card>
          ) : (
            floors.map((floor) => (
              <Card key={String(floor)} title={`طبقه ${toPersianDigits(floor)}`}>
                <div className="grid grid-cols-2 gap-2 md:grid-cols-4 xl:grid-cols-6">
                  {rooms
                    .filter((r) => r.floor === floor)
                    .map((r) => (
                      <RoomTile key={String(r.id)} room={r} onOpen={() => setOpenId(r.id)} />
                    ))}
                </div>
              </Card>
            ))
          )
        }
      </RecordView>
      <GuestsCard />
      {open && <RoomDialog key={String(open.id)} room={open} onClose={() => setOpenId(null)} />}
    </div>
  );
}

function RoomTile({ room, onOpen }: { room: HotelRoom; onOpen: () => void }) {
  const tone = room.stay?.overdue
    ? "border-red-500 bg-red-50 dark:bg-red-950"
    : room.stay
      ? "border-[var(--kelvaro-primary)] bg-[color-mix(in_srgb,var(--kelvaro-primary)_12%,transparent)]"
      : room.hk === "ooo"
        ? "border-gray-400 bg-gray-100 dark:bg-gray-800"
        : "border-gray-200 dark:border-gray-700";
  return (
    <button
      type="button"
      onClick={onOpen}
      className={cn("flex flex-col items-start gap-1 rounded-lg border-2 p-2 text-right text-sm", tone)}
    >
      <span className="flex w-full items-center justify-between gap-1">
        {/* read «اتاق <name>», then what the tile shows */}
        <span className="sr-only">{`اتاق ${toPersianDigits(room.name)}`}</span>
        <span aria-hidden className="text-lg font-bold">
          {toPersianDigits(room.name)}
        </span>
        <Badge tone={HK[room.hk]?.tone ?? "neutral"}>{room.hkLabel}</Badge>
      </span>
      <span className="text-xs text-gray-600 dark:text-gray-400">{room.type}</span>
      {room.stay ? (
        <>
          <span>{room.stay.customerName}</span>
          {room.stay.departsToday ? (
            <span className="font-bold text-red-700 dark:text-red-400">خروج امروز</span>
          ) : room.stay.overdue ? (
            <span className="font-bold text-red-700 dark:text-red-400">تأخیر خروج</span>
          ) : (
            <span>تا {day(room.stay.endsAt)}</span>
          )}
        </>
      ) : room.next?.arrivesToday ? (
        <span className="font-bold text-blue-700 dark:text-blue-300">ورود امروز: {room.next.customerName}</span>
      ) : (
        <span className="text-green-700 dark:text-green-400">خالی</span>
      )}
    </button>
  );
}

function GuestsCard() {
  const guests = useQuery(guestsQuery());
  return (
    <Card
      title="مهمانان مقیم (گزارش اماکن)"
      actions={
        <Button size="sm" variant="secondary" onClick={() => window.print()}>
          چاپ
        </Button>
      }
    >
      <RecordView query={guests}>
        {(list) =>
          list.length === 0 ? (
            <p className="text-sm text-gray-500 dark:text-gray-400">مهمان مقیمی ثبت نشده</p>
          ) : (
            <Table>
              <TableHead columns={["اتاق", "نام", "ملیت", "کد ملی / گذرنامه", "ورود", "خروج"]} />
              <tbody>
                {list.map((g) => (
                  <tr key={String(g.id)}>
                    <Td>{toPersianDigits(g.room)}</Td>
                    <Td>{g.name}</Td>
                    <Td>{g.nationality === "IR" ? "ایرانی" : <Code>{g.nationality}</Code>}</Td>
                    <Td>
                      <Code>{g.nationalId ?? g.passportNo ?? ""}</Code>
                    </Td>
                    <Td>{dayTime(g.checkIn)}</Td>
                    <Td>{day(g.checkOut)}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )
        }
      </RecordView>
    </Card>
  );
}
