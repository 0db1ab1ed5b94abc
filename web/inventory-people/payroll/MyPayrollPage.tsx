"use client";

import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { Button, Card, Code, EmptyState, ListView, Money, PageHeader, Table, Td, useBusyAction, TableHead, RecordView } from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { periodLabel, runKindLabel } from "./vocabulary";
import { myPayrollQuery, mySlipsQuery, recordPunch } from "./queries";
import type { Me, MySlip } from "./model";

export type { Me, MySlip };

/** Where the device is, high accuracy within 8 seconds; null without permission, support or in time. */
export function currentPosition(): Promise<{ lat: number; lng: number; accuracy: number } | null> {
  return new Promise((resolve) => {
    const geo = typeof navigator !== "undefined" ? navigator.geolocation : undefined;
    if (!geo) return resolve(null);
    geo.getCurrentPosition(
      (p) => resolve({ lat: p.coords.latitude, lng: p.coords.longitude, accuracy: p.coords.accuracy }),
      () => resolve(null),
      { enableHighAccuracy: true, timeout: 8000 },
    );
  });
}

export function MyPayrollPage() {
  const { busy, run } = useBusyAction();
  const me = useQuery({ ...myPayrollQuery(), retry: false });
  const linked = !!me.data?.employee;
  const slips = useQuery({ ...mySlipsQuery(), enabled: linked });

  const punch = (kind: "in" | "out") =>
    void run("punch", async () => {
      const pos = await currentPosition();
      await recordPunch(pos ? { kind, ...pos } : { kind });
      await me.refetch();
      return kind === "in" ? "ورود ثبت شد" : "خروج ثبت شد";
    });

  return (
    <RecordView query={me} title="فیش حقوقی و تردد من">
      {(data) => {
        const employee = data.employee;
        if (!employee)
          return (
            <div>
              <PageHeader title="فیش حقوقی و تردد من" />
              <EmptyState
                title="حساب شما به پرونده پرسنلی متصل نیست"
                description="برای ثبت ورود و خروج و دیدن فیش حقوقی، مدیر باید در «حقوق و دستمزد» برای شما پرونده پرسنلی با همین شماره موبایل بسازد."
              />
            </div>
          );
        const last = data.punches[0];
        return (
          <div>
            <PageHeader
              title="فیش حقوقی و تردد من"
              description={
                <>
                  {employee.name}، کد <Code>{employee.code}</Code>
                </>
              }
            />
            <Card title="ثبت تردد" className="mb-4">
              <div className="flex gap-3">
                <Button size="lg" disabled={busy !== null || last?.kind === "in"} onClick={() => punch("in")}>
                  ثبت ورود
                </Button>
                <Button size="lg" variant="ghost" disabled={busy !== null || !last || last.kind === "out"} onClick={() => punch("out")}>
                  ثبت خروج
                </Button>
              </div>
              {last && (
                <p className="mt-3 text-sm">
                  آخرین تردد: {last.kind === "in" ? "ورود" : "خروج"} در {formatJalali(last.at, "yyyy/MM/dd HH:mm")}
                  {last.lat != null ? " (با موقعیت)" : ""}
                </p>
              )}
            </Card>
            <Card title="فیش‌های حقوقی">
              <ListView query={slips} items={slips.data} empty={{ title: "هنوز فیشی برای شما صادر نشده" }}>
                {(rows) => (
                  <Table>
                    <TableHead columns={["دوره", "نوع", "ناخالص", "کسورات", "خالص", ""]} />
                    <tbody>
                      {rows.map((s) => (
                        <tr key={s.id}>
                          <Td>{periodLabel(s.run.year, s.run.month)}</Td>
                          <Td>{runKindLabel(s.run.kind)}</Td>
                          <Td><Money value={s.gross} /></Td>
                          <Td><Money value={s.deductions} /></Td>
                          <Td className="font-bold"><Money value={s.net} /></Td>
                          <Td>
                            <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/print/payslip?id=${s.id}`} target="_blank">
                              مشاهده
                            </Link>
                          </Td>
                        </tr>
                      ))}
                    </tbody>
                  </Table>
                )}
              </ListView>
            </Card>
          </div>
        );
      }}
    </RecordView>
  );
}
