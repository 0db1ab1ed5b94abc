"use client";

import Link from "next/link";
import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Check,
  Button,
  Card,
  Code,
  CodeInput,
  Field,
  ListView,
  Money,
  PageHeader,
  RecordView,
  Select,
  StatusBadge,
  Table,
  Td,
  Textarea,
  Th,
  jalaliText,
  useBusyAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import type { StatusLabel } from "@/shared/vocabulary";
import {
  moadianKeys,
  moadianRecordsQuery,
  moadianSettingsQuery,
  processMoadianQueue,
  saveMoadianSettings,
  type MoadianSettings,
  type MoadianSubject,
} from "./queries";

export const MOADIAN_SUBJECT_LABELS: Readonly<Record<MoadianSubject, string>> = Object.freeze({
  1: "اصلی",
  2: "اصلاحی",
  3: "ابطالی",
  4: "برگشتی",
});

export const MOADIAN_RECORD_STATUS: Readonly<Record<string, StatusLabel>> = Object.freeze({
  queued: { label: "در صف", tone: "amber" },
  sent: { label: "ارسال‌شده", tone: "blue" },
  accepted: { label: "پذیرفته", tone: "green" },
  rejected: { label: "رد شده", tone: "red" },
  failed: { label: "ناموفق", tone: "red" },
  invalid: { label: "نامعتبر", tone: "red" },
  cancelled: { label: "ابطال شده", tone: "neutral" },
});

/** The statuses the list can be filtered by. */
const FILTER_STATUSES = ["queued", "sent", "accepted", "rejected", "failed"] as const;

export const MOADIAN_SETTINGS_KEY = moadianKeys.settings;
export const MOADIAN_RECORDS_KEY = moadianKeys.records;
export const MEMORY_ID_LENGTH = 6;

/** The memory id as typed: upper case, at most six characters. */
export function memoryIdText(typed: string): string {
  return typed.toUpperCase().slice(0, MEMORY_ID_LENGTH);
}

function SettingsForm({ settings, manage }: { settings: MoadianSettings; manage: boolean }) {
  const write = useBusyAction();
  const qc = useQueryClient();
  const [mode, setMode] = useState(settings.mode);
  const [memoryId, setMemoryId] = useState(settings.memoryId ?? "");
  const [autoSend, setAutoSend] = useState(settings.autoSend);
  // The key is never read from the service; only what is pasted here is sent.
  const [key, setKey] = useState("");

  useEffect(() => {
    setMode(settings.mode);
    setMemoryId(settings.memoryId ?? "");
    setAutoSend(settings.autoSend);
  }, [settings]);

  const save = () =>
    write.run("write", async () => {
      await saveMoadianSettings(qc, {
        mode,
        ...(memoryId !== "" ? { memoryId } : {}),
        autoSend,
        ...(key.trim() !== "" ? { privateKeyPem: key } : {}),
      });
      setKey("");
      return "ذخیره شد";
    });

  return (
    <div className="flex flex-col gap-3">
      <Field label="حالت">
        <Select disabled={!manage} value={mode} onChange={(e) => setMode(e.target.value === "live" ? "live" : "mock")}>
          <option value="mock">آزمایشی (بدون ارسال واقعی)</option>
          <option value="live">اتصال واقعی</option>
        </Select>
      </Field>
      <Field label="شناسه یکتای حافظه مالیاتی">
        <CodeInput disabled={!manage} maxLength={MEMORY_ID_LENGTH} value={memoryId} onChange={(e) => setMemoryId(memoryIdText(e.target.value))} />
      </Field>
      <Field
        label="کلید خصوصی (PEM)"
        hint={settings.hasKey ? "کلید ذخیره شده (رمزنگاری‌شده)؛ برای تعویض جدید وارد کنید" : "از پرتال مودیان دریافت کنید"}
      >
        <Textarea
          dir="ltr"
          rows={3}
          spellCheck={false}
          autoComplete="off"
          className="code-text"
          disabled={!manage}
          placeholder="-----BEGIN PRIVATE KEY-----"
          value={key}
          onChange={(e) => setKey(e.target.value)}
        />
      </Field>
      <Check disabled={!manage} label="ارسال خودکار پس از ثبت فاکتور فروش" checked={autoSend} onCheckedChange={setAutoSend} />
      {manage && (
        <div>
          <Button loading={write.busy !== null} onClick={() => void save()}>
            ذخیره
          </Button>
        </div>
      )}
      <p className="text-xs text-gray-500 dark:text-gray-400">
        کد اقتصادی فروشنده از «تنظیمات» و شناسه ۱۳ رقمی کالا/خدمت از فرم کالا خوانده می‌شود.
      </p>
    </div>
  );
}

export function MoadianPage() {
  const { can } = useSession();
  const sending = useBusyAction();
  const qc = useQueryClient();
  const [status, setStatus] = useState("");
  const settings = useQuery(moadianSettingsQuery());
  const records = useQuery(moadianRecordsQuery(status));

  const pass = () =>
    sending.run("sending", async () => {
      const r = await processMoadianQueue(qc);
      return `ارسال ${toPersianDigits(r.sent)}، پذیرفته ${toPersianDigits(r.accepted)}، رد ${toPersianDigits(r.rejected)}`;
    });

  return (
    <div>
      <PageHeader
        title="سامانه مودیان"
        description="ارسال صورت‌حساب الکترونیکی، اصلاحی، ابطالی و برگشتی با پیگیری وضعیت"
        actions={
          can("tax.send") ? (
            <Button loading={sending.busy !== null} onClick={() => void pass()}>
              ارسال صف و استعلام
            </Button>
          ) : undefined
        }
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <Card title="تنظیمات اتصال">
          <RecordView query={settings}>{(data) => <SettingsForm settings={data} manage={can("tax.manage")} />}</RecordView>
        </Card>
        <Card title="صورت‌حساب‌های ارسالی" className="lg:col-span-2">
          <div className="mb-3 max-w-48">
            <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value)}>
              <option value="">همه</option>
              {FILTER_STATUSES.map((s) => (
                <option key={s} value={s}>
                  {MOADIAN_RECORD_STATUS[s].label}
                </option>
              ))}
            </Select>
          </div>
          <ListView
            query={records}
            items={records.data}
            empty={{
              title: "صورت‌حسابی در صف نیست",
              description: "از صفحه فاکتور فروش «ارسال به مودیان» را بزنید یا ارسال خودکار را فعال کنید.",
            }}
          >
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>فاکتور</Th>
                    <Th>نوع</Th>
                    <Th>شماره مالیاتی</Th>
                    <Th className="text-left">مبلغ</Th>
                    <Th>وضعیت</Th>
                  </tr>
                </thead>
                <tbody>
                  {rows.map((r) => (
                    <tr key={r.id}>
                      <Td>
                        {r.invoice && (
                          <Link className="text-[var(--kelvaro-primary-text)] underline" href={`/invoice?id=${encodeURIComponent(r.invoice.id)}`}>
                            {toPersianDigits(r.invoice.number)}، {jalaliText(r.invoice.date)}
                          </Link>
                        )}
                      </Td>
                      <Td>{MOADIAN_SUBJECT_LABELS[r.subject] ?? ""}</Td>
                      <Td className="text-xs">{r.taxId && <Code>{r.taxId}</Code>}</Td>
                      <Td className="text-left">{r.invoice && <Money value={r.invoice.total} />}</Td>
                      <Td>
                        <StatusBadge map={MOADIAN_RECORD_STATUS} value={r.status} />
                        {r.errors && r.errors.length > 0 && (
                          <div className="mt-1 text-xs text-red-600 dark:text-red-400">{r.errors.map((e) => e.message).join("؛ ")}</div>
                        )}
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
      </div>
    </div>
  );
}
