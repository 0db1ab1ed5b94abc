"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, Money, PageHeader, lazyDialog, usePreloadWhenIdle } from "@/frame/ui";
import { bpToPercentText } from "@/framework/value";
import { classesQuery } from "./queries";
import {
  FEE_MODE_LABEL,
  fa,
  attendanceTone,
  type ClassTeacher,
  type FeeMode,
  type InstituteClass,
  type RosterRow,
} from "./model";

export { FEE_MODE_LABEL, attendanceTone, type ClassTeacher, type FeeMode, type InstituteClass, type RosterRow };

// The dialogs come once the page is idle, or when first opened.
const TeacherDialog = lazyDialog(() => import("./ClassDialogs").then((m) => m.TeacherDialog));
const RosterDialog = lazyDialog(() => import("./ClassDialogs").then((m) => m.RosterDialog));

export function ClassesPage() {
  usePreloadWhenIdle(TeacherDialog, RosterDialog);
  const { can } = useSession();
  const list = useQuery(classesQuery());
  const [teacherOf, setTeacherOf] = useState<InstituteClass | null>(null);
  const [rosterOf, setRosterOf] = useState<InstituteClass | null>(null);
  return (
    <div>
      <PageHeader title="کلاس‌ها، حضور و گواهی" />
      <ListView query={list} items={list.data} empty={{ title: "کلاسی تعریف نشده", description: "کلاس‌ها دوره‌های «اعضا و دوره‌ها» هستند؛ دوره را در «پلن یا دوره جدید» تعریف کنید.", action: { label: "اعضا و دوره‌ها", href: "/x/members" } }}>
        {(classes) => (
          <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
            {classes.map((c) => (
              <ClassCard
                key={String(c.id)}
                item={c}
                canTeacher={can("settings.manage")}
                onTeacher={() => setTeacherOf(c)}
                onRoster={() => setRosterOf(c)}
              />
            ))}
          </div>
        )}
      </ListView>
      {teacherOf && <TeacherDialog key={String(teacherOf.id)} item={teacherOf} onClose={() => setTeacherOf(null)} />}
      {rosterOf && (
        <RosterDialog
          key={String(rosterOf.id)}
          item={list.data?.find((c) => c.id === rosterOf.id) ?? rosterOf}
          canRecord={can("sales.invoice.create")}
          onClose={() => setRosterOf(null)}
        />
      )}
    </div>
  );
}

function ClassCard({
  item: c,
  canTeacher,
  onTeacher,
  onRoster,
}: {
  item: InstituteClass;
  canTeacher: boolean;
  onTeacher: () => void;
  onRoster: () => void;
}) {
  return (
    <Card
      title={c.name}
      actions={
        <Badge tone="blue">
          {fa(c.enrolled)}
          {c.capacity ? ` از ${fa(c.capacity)}` : ""} هنرجو
        </Badge>
      }
    >
      <div className="flex flex-col gap-1 text-sm">
        {c.schedule && <p>{c.schedule}</p>}
        <p>
          جلسات برگزارشده {fa(c.held)}
          {c.sessions ? ` از ${fa(c.sessions)}` : ""}، شهریه <Money value={c.tuition} />
        </p>
        <p>
          مدرس:{" "}
          {c.teacher ? (
            <>
              {c.teacher.name}{" "}
              {c.teacher.feeMode === "percent" ? (
                <>({fa(bpToPercentText(c.teacher.feeBp))}٪ شهریه)</>
              ) : (
                <>
                  (هر جلسه <Money value={c.teacher.fee} />)
                </>
              )}
            </>
          ) : (
            <Badge tone="amber">تعیین نشده</Badge>
          )}
          ، حق‌التدریس ثبت‌شده <Money value={c.fees} />
        </p>
        <div className="mt-2 flex gap-2">
          <Button size="sm" onClick={onRoster}>
            جلسه و هنرجویان
          </Button>
          {canTeacher && (
            <Button size="sm" variant="outline" onClick={onTeacher}>
              مدرس
            </Button>
          )}
        </div>
      </div>
    </Card>
  );
}

