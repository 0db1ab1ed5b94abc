"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText, runInOrder } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  ScopeAction,
  Card,
  Field,
  LineGate,
  NumberInput,
  PageHeader,
  RecordView,
  Table,
  TableHead,
  Td,
  todayIso,
  useBusyAction,
  useToast,
  DateInput,
} from "@/frame/ui";
import { formatIsoJalali, readTypedNumber, toPersianDigits } from "@/framework/value";
import { weekdayOf, type CateringDay } from "./model";
import { cateringDayQuery, mealsWritten, recordMeals } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.CATERING_LINE);


/**
 * The posts a save sends, in row order: one for each field that holds a
 * number differing from the recorded meals; an empty field sends nothing
 * (a cleared one shuts the save: see `clearedMeals`).
 * Null when a field holds text that is not a whole number.
 */
export function changedMeals(rows: CateringDay["rows"], texts: Record<string, string>): { contractId: string; meals: number }[] | null {
  const changed: { contractId: string; meals: number }[] = [];
  for (const row of rows) {
    const read = readTypedNumber(texts[row.contractId] ?? "", "count");
    if (!read.ok) return null;
    if (read.value === null) continue;
    const meals = Number(read.value);
    if (meals !== row.meals) changed.push({ contractId: row.contractId, meals });
  }
  return changed;
}

/**
 * The first row whose recorded meals were cleared from its field. A save
 * sends no clearing, so it is shut while one stands, and says how to clear:
 * 0 is stored like any other number.
 */
export function clearedMeals(rows: CateringDay["rows"], texts: Record<string, string>): CateringDay["rows"][number] | null {
  return rows.find((row) => row.meals !== null && (texts[row.contractId] ?? "").trim() === "") ?? null;
}

export function DayPage() {
  return (
    <LineGate line={loadLine}>
      <Day />
    </LineGate>
  );
}

function Day() {
  const [date, setDate] = useState(() => todayIso());
  const day = useQuery({ ...cateringDayQuery(date), enabled: date !== "" });
  return (
    <div className="space-y-4">
      <PageHeader
        title="پرس روزانه و آشپزخانه"
        description="پرس سفارش‌داده‌شده هر قرارداد و برنامه پخت روز"
        actions={
          <Field label="تاریخ">
            <DateInput aria-label="تاریخ" value={date || null} onValueChange={(day) => setDate(day ?? "")} />
          </Field>
        }
      />
      {date !== "" && (
        <RecordView query={day}>{(d) => <DayCards key={d.date} day={d} />}</RecordView>
      )}
    </div>
  );
}

function DayCards({ day }: { day: CateringDay }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [texts, setTexts] = useState<Record<string, string>>(() =>
    Object.fromEntries(day.rows.map((r) => [r.contractId, r.meals === null ? "" : String(r.meals)])),
  );
  const changed = changedMeals(day.rows, texts);
  const cleared = clearedMeals(day.rows, texts);

  const save = () =>
    run("save", async () => {
      if (changed === null || cleared !== null) return;
      const steps = changed.map(
        ({ contractId, meals }) =>
          () =>
            recordMeals({ contractId, date: day.date, meals }),
      );
      const { passed, error } = await runInOrder(steps);
      if (passed > 0) await mealsWritten(qc);
      if (error !== null) toast(errorText(error), "error");
      else toast("پرس‌ها ثبت شد", "success");
    });

  return (
    <div className="space-y-4">
      <Card title={`${day.weekday || weekdayOf(day.date)} ${formatIsoJalali(day.date)}`}>
        {day.rows.length === 0 ? (
          <p className="py-6 text-center text-sm text-gray-500 dark:text-gray-400">قرارداد فعالی در این تاریخ نیست</p>
        ) : (
          <>
            <Table>
              <TableHead columns={["قرارداد", "غذای روز", "پرس"]} />
              <tbody>
                {day.rows.map((r) => (
                  <tr key={r.contractId}>
                    <Td>{r.title}</Td>
                    <Td>{r.dish.trim() === "" ? "تعطیل" : r.dish}</Td>
                    <Td>
                      <NumberInput
                        aria-label={`پرس ${r.title}`}
                        rule="count"
                        text={texts[r.contractId] ?? ""}
                        onTextChange={(t) => setTexts((all) => ({ ...all, [r.contractId]: t }))}
                      />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
            {can("sales.invoice.create") && (
              <div className="mt-3 flex flex-wrap items-center justify-end gap-2">
                {cleared !== null && (
                  <p className="text-sm text-red-700 dark:text-red-400">{`برای حذف پرس‌های «${cleared.title}» عدد ۰ را وارد کنید`}</p>
                )}
                <ScopeAction loading={busy !== null} disabled={changed === null || cleared !== null} onClick={() => void save()}>
                  ثبت پرس‌ها
                </ScopeAction>
              </div>
            )}
          </>
        )}
      </Card>
      <Card title="برنامه پخت">
        {day.kitchen.length === 0 ? (
          <p className="py-6 text-center text-sm text-gray-500 dark:text-gray-400">پرسی ثبت نشده</p>
        ) : (
          <ul className="space-y-1">
            {day.kitchen.map((k) => (
              <li key={k.dish} className="flex justify-between gap-4">
                <span>{k.dish}</span>
                <span>{`${toPersianDigits(k.meals)} پرس`}</span>
              </li>
            ))}
          </ul>
        )}
      </Card>
    </div>
  );
}
