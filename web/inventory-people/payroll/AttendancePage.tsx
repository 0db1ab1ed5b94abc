"use client";

import { useState, type FormEvent } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, MoneyInput, NumberInput, PageHeader, Table, Td, Th, useToast, FileField, useBusyAction, Form } from "@/frame/ui";
import { readServiceRial, toPersianDigits, type NumberFieldRule, type NumberRule, typedNumberOr } from "@/framework/value";
import { importWithDryRun, readTable, type RowRecord } from "@/shared/spreadsheet";
import { currentPeriod, PeriodPicker, type Period } from "./vocabulary";
import { attendanceQuery, importAttendance, saveAttendance, summarizePunches } from "./queries";
import type { AttendanceNumberKey, AttendanceRow, Sheet } from "./model";

export const ATTENDANCE_KEY = "payroll-attendance";

/** Paid leave is taken in half days; no other box counts that way. */
const HALF_DAYS: NumberFieldRule = { decimals: 1, step: "0.5" };

/** The attendance boxes and their rules: whole days, half days of leave, quarter hours. */
const NUMBER_FIELDS = [
  { key: "workDays", label: "کارکرد (روز)", rule: "count" },
  { key: "absenceDays", label: "غیبت", rule: "count" },
  { key: "paidLeaveDays", label: "مرخصی", rule: HALF_DAYS },
  { key: "overtimeHours", label: "اضافه‌کار (ساعت)", rule: "quarterHours" },
  { key: "nightHours", label: "شبکاری", rule: "quarterHours" },
  { key: "fridayHours", label: "جمعه‌کاری", rule: "quarterHours" },
  { key: "missionDays", label: "مأموریت (روز)", rule: "count" },
] as const satisfies readonly { key: AttendanceNumberKey; label: string; rule: NumberRule }[];
type NumberKey = (typeof NUMBER_FIELDS)[number]["key"];

export const SOURCE_LABELS: Readonly<Record<string, string>> = Object.freeze({ manual: "دستی", import: "فایل دستگاه", punch: "تردد اپ" });

export type { Sheet };
type EditRow = Record<NumberKey, string> & { bonus: string; otherDeduction: string };

/** A money box's whole rials as sent ("0" when emptied); what the box refuses shuts the save and never reaches here. */
const rialsOf = (text: string) => (readServiceRial(text) ?? 0n).toString();

export function AttendancePage() {
  const { can } = useSession();
  const manage = can("payroll.manage");
  const toast = useToast();
  const [period, setPeriod] = useState<Period>(currentPeriod);
  const q = useQuery(attendanceQuery(period));
  const [edits, setEdits] = useState<Record<string, Partial<EditRow>>>({});
  const [errors, setErrors] = useState<string[]>([]);
  const { busy, run } = useBusyAction();

  const value = (r: AttendanceRow, key: keyof EditRow): string => edits[r.employeeId]?.[key] ?? String(r[key] ?? (key === "bonus" || key === "otherDeduction" ? "0" : ""));
  const edit = (id: string, key: keyof EditRow, text: string) => setEdits((e) => ({ ...e, [id]: { ...e[id], [key]: text } }));
  const reload = async () => {
    setEdits({});
    await q.refetch();
  };

  function importFile(file: File) {
    setErrors([]);
    void run("import", async () => {
      const rows = await readTable(file);
      const send = (r: RowRecord[], dryRun: boolean) =>
        importAttendance({ year: period.year, month: period.month, rows: r, dryRun });
      const outcome = await importWithDryRun(rows, send);
      if (outcome.errors.length > 0) setErrors(outcome.errors);
      else if (outcome.answer) {
        toast(`کارکرد ${toPersianDigits(outcome.answer.ok ?? 0)} نفر وارد شد`, "success");
        await reload();
      }
    });
  }

  function summarize() {
    void run("summarize", async () => {
      const a = await summarizePunches(period);
      if (a.saved > 0) toast(`کارکرد ${toPersianDigits(a.saved)} نفر از ترددهای اپ محاسبه شد`, "success");
      else toast("ترددی در این ماه ثبت نشده است", "info");
      await reload();
    });
  }

  function save(e: FormEvent<HTMLFormElement>) {
    e.preventDefault();
    const sheet = q.data;
    if (!sheet) return;
    void run("save", async () => {
      const rows = sheet.rows.map((r) => {
        const out: Record<string, unknown> = { employeeId: r.employeeId };
        for (const f of NUMBER_FIELDS) {
          out[f.key] = typedNumberOr(value(r, f.key), f.rule, 0) ?? 0;
        }
        out.bonus = rialsOf(value(r, "bonus"));
        out.otherDeduction = rialsOf(value(r, "otherDeduction"));
        return out;
      });
      await saveAttendance({ year: period.year, month: period.month, rows });
      toast("کارکرد ذخیره شد", "success");
      await reload();
    });
  }

  return (
    <div>
      <PageHeader
        title="کارکرد ماهانه"
        description="ورود دستی، فایل Excel دستگاه حضور و غیاب، یا جمع ترددهای ثبت‌شده با اپ موبایل"
        actions={<PeriodPicker {...period} onChange={(p) => { setPeriod(p); setEdits({}); setErrors([]); }} />}
      />
      {manage && (
        <AttendanceImportCard busy={busy} errors={errors} onFile={importFile} onSummarize={summarize} />
      )}
      <Card>
        <ListView query={q} items={q.data?.rows} empty={{ title: "کارمندی در این ماه شاغل نبوده است" }}>
          {(rows) => (
            <AttendanceTable
              rows={rows}
              monthDays={q.data!.monthDays}
              manage={manage}
              saving={busy === "save"}
              value={value}
              onEdit={edit}
              onSave={save}
            />
          )}
        </ListView>
      </Card>
    </div>
  );
}

/** The month's attendance from a device's file or from the punches made in the app; the file's refused rows listed. */
function AttendanceImportCard({
  busy,
  errors,
  onFile,
  onSummarize,
}: {
  busy: string | null;
  errors: readonly string[];
  onFile: (file: File) => void;
  onSummarize: () => void;
}) {
  return (
    <Card className="mb-4">
      <div className="flex flex-wrap items-center gap-3">
        <label className="text-sm">
          {busy === "import" ? "در حال خواندن…" : "ورود از فایل دستگاه (xlsx/csv)"}
          <FileField
            className="ms-2 mt-1"
            aria-label="ورود از فایل دستگاه (xlsx/csv)"
            accept=".xlsx,.csv,.txt"
            disabled={busy === "import"}
            onFiles={([f]) => {
              if (f) onFile(f);
            }}
          />
        </label>
        <Button variant="ghost" loading={busy === "summarize"} onClick={onSummarize}>
          محاسبه از ترددهای اپ
        </Button>
      </div>
      <p className="mt-2 text-xs text-gray-500 dark:text-gray-400">
        سرستون‌های قابل تشخیص: کد پرسنلی یا کد ملی، کارکرد، غیبت، مرخصی، اضافه‌کاری، شبکاری، جمعه‌کاری، مأموریت (ساعت به شکل ۸:۳۰ یا اعشاری)
      </p>
      {errors.length > 0 && (
        <ul className="mt-2 text-sm text-red-600 dark:text-red-400">
          {errors.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      )}
    </Card>
  );
}

/** The sheet: one row per employee, its day and hour boxes, bonus and other deductions, and where the row came from. */
function AttendanceTable({
  rows,
  monthDays,
  manage,
  saving,
  value,
  onEdit,
  onSave,
}: {
  rows: readonly AttendanceRow[];
  monthDays: number;
  manage: boolean;
  saving: boolean;
  value: (r: AttendanceRow, key: keyof EditRow) => string;
  onEdit: (id: string, key: keyof EditRow, text: string) => void;
  onSave: (e: FormEvent<HTMLFormElement>) => void;
}) {
  return (
    <Form onSubmit={onSave}>
      <p className="mb-2 text-sm">این ماه {toPersianDigits(monthDays)} روز است.</p>
      <Table>
        <thead>
          <tr>
            <Th>کد</Th>
            <Th>نام</Th>
            {NUMBER_FIELDS.map((f) => (
              <Th key={f.key}>{f.label}</Th>
            ))}
            <Th>پاداش (ریال)</Th>
            <Th>سایر کسور</Th>
            <Th>منبع</Th>
          </tr>
        </thead>
        <tbody>
          {rows.map((r) => (
            <tr key={r.employeeId}>
              <Td kind="code">{r.code}</Td>
              <Td>{r.name}</Td>
              {NUMBER_FIELDS.map((f) => (
                <Td key={f.key}>
                  <NumberInput
                    aria-label={`${f.label} ${r.name}`}
                    className="w-20"
                    disabled={!manage}
                    rule={f.rule}
                    text={value(r, f.key)}
                    onTextChange={(t) => onEdit(r.employeeId, f.key, t)}
                  />
                </Td>
              ))}
              {(["bonus", "otherDeduction"] as const).map((k) => (
                <Td key={k}>
                  <MoneyInput
                    aria-label={`${k === "bonus" ? "پاداش" : "سایر کسور"} ${r.name}`}
                    className="w-32"
                    disabled={!manage}
                    value={readServiceRial(value(r, k))}
                    onValueChange={(v) => onEdit(r.employeeId, k, v === null ? "" : v.toString())}
                  />
                </Td>
              ))}
              <Td>{r.saved ? (SOURCE_LABELS[r.source] ?? r.source) : <Badge tone="amber">پیش‌فرض</Badge>}</Td>
            </tr>
          ))}
        </tbody>
      </Table>
      {manage && (
        <Button type="submit" className="mt-3" loading={saving}>
          ذخیره کارکرد
        </Button>
      )}
    </Form>
  );
}
