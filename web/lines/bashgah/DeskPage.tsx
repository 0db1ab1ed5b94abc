"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  ListView,
  PageHeader,
  ScanBox,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { enterGym, lockersQuery, programsQuery, releaseLocker, setUpLockers } from "./queries";
import {
  LOCKERS_KEY,
  PROGRAMS_KEY,
  fa,
  has,
  type Exercise,
  type GymEntryResult,
  type Locker,
  type ProgramDay,
  type TrainingProgram,
} from "./model";

export { LOCKERS_KEY, PROGRAMS_KEY, type Exercise, type GymEntryResult, type Locker, type ProgramDay, type TrainingProgram };

export function DeskPage() {
  const { can } = useSession();
  return (
    <div className="flex flex-col gap-4">
      <PageHeader title="پذیرش، کمد و برنامه" />
      {can("sales.invoice.create") && <CheckIn />}
      <Lockers canRelease={can("sales.invoice.create")} canSetUp={can("settings.manage")} />
      <Programs canCreate={can("persons.update")} />
    </div>
  );
}

function CheckIn() {
  const qc = useQueryClient();
  const [result, setResult] = useState<GymEntryResult | null>(null);

  // Each card or code scanned at the desk is let in turn; a refusal clears the last result.
  const enter = async (key: string) => {
    try {
      setResult(await enterGym(qc, key));
    } catch (e) {
      setResult(null);
      throw e;
    }
  };

  return (
    <Card title="پذیرش ورود">
      <ScanBox label="کد عضو، موبایل یا QR" autoFocus action="ورود" actionVariant="primary" keepRefused onScan={enter} />
      {result && (
        <div role="status" className="mt-3 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
          <p className="font-bold">{result.name}</p>
          {has(result.sessionsLeft) ? (
            <p>{fa(result.sessionsLeft)} جلسه باقی‌مانده</p>
          ) : (
            has(result.daysLeft) && <p>{fa(result.daysLeft)} روز اعتبار</p>
          )}
          {has(result.locker) ? (
            <p>
              کمد شماره <span className="text-3xl font-bold">{fa(result.locker)}</span>
            </p>
          ) : (
            result.lockerFull && <p className="text-red-600">کمد آزاد نیست</p>
          )}
        </div>
      )}
    </Card>
  );
}

function Lockers({ canRelease, canSetUp }: { canRelease: boolean; canSetUp: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(lockersQuery());
  const lockers = list.data ?? [];
  const occupied = lockers.filter((l) => l.member).length;

  const release = (l: Locker) =>
    run(`release-${l.number}`, async () => {
      await releaseLocker(qc, l.number);
      toast("کمد آزاد شد", "success");
    });

  const setUp = () =>
    run("setup", async () => {
      const answer = await setUpLockers(qc, { count: 30, section: "all" });
      toast(`${fa(answer.created)} کمد اضافه شد`, "success");
    });

  return (
    <Card title={`کمدها (${fa(occupied)} اشغال از ${fa(lockers.length)})`}>
      <ListView
        query={list}
        items={list.data}
        empty={{
          title: "کمدی تعریف نشده",
          action: canSetUp && (
            <Button disabled={busy !== null} onClick={setUp}>
              ایجاد ۳۰ کمد
            </Button>
          ),
        }}
      >
        {(items) => (
          <div className="grid grid-cols-5 gap-2 sm:grid-cols-8 lg:grid-cols-12">
            {items.map((l) => (
              <button
                key={l.number}
                type="button"
                title={l.member ? `${l.member} — ${l.since ? formatJalali(l.since, "HH:mm") : ""}` : "آزاد"}
                disabled={!l.member || !canRelease || busy !== null}
                onClick={() => release(l)}
                className={
                  l.member
                    ? "rounded-lg bg-red-600 p-2 text-center text-sm text-white"
                    : "rounded-lg bg-gray-100 p-2 text-center text-sm dark:bg-gray-800"
                }
              >
                <span className="block font-bold">{fa(l.number)}</span>
                {l.member && <span className="block truncate text-xs">{l.member.trim().split(/\s+/)[0]}</span>}
              </button>
            ))}
          </div>
        )}
      </ListView>
    </Card>
  );
}

// The dialogs come once the page is idle, or when first opened.
const ProgramView = lazyDialog(() => import("./DeskDialogs").then((m) => m.ProgramView));
const NewProgram = lazyDialog(() => import("./DeskDialogs").then((m) => m.NewProgram));

function Programs({ canCreate }: { canCreate: boolean }) {
  usePreloadWhenIdle(ProgramView, NewProgram);
  const list = useQuery(programsQuery());
  const [shown, setShown] = useState<TrainingProgram | null>(null);
  const [creating, setCreating] = useState(false);
  return (
    <Card
      title="برنامه‌های تمرینی فعال"
      actions={canCreate && <Button onClick={() => setCreating(true)}>برنامه تمرینی</Button>}
    >
      <ListView query={list} items={list.data} empty={{ title: "برنامه‌ای ثبت نشده", action: canCreate ? { label: "برنامه تمرینی", onClick: () => setCreating(true) } : undefined }}>
        {(programs) => (
          <Table>
            <TableHead columns={["عضو", "برنامه", "مربی", "تاریخ", ""]} />
            <tbody>
              {programs.map((p) => (
                <tr key={String(p.id)}>
                  <Td>{p.member}</Td>
                  <Td>
                    {p.title} ({fa(p.days.length)} روز)
                  </Td>
                  <Td>{p.coach}</Td>
                  <Td>{formatJalali(p.createdAt, "d MMMM")}</Td>
                  <Td>
                    <Button size="sm" variant="outline" onClick={() => setShown(p)}>
                      نمایش و چاپ
                    </Button>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {shown && <ProgramView program={shown} onClose={() => setShown(null)} />}
      {creating && <NewProgram onClose={() => setCreating(false)} />}
    </Card>
  );
}

