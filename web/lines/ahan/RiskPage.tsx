"use client";

import { useState } from "react";
import { Settings } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  LoadingState,
  ErrorState,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  Td,
  Th,
  type BadgeTone,
} from "@/frame/ui";
import { errorText } from "@/frame/api";
import { toLatinDigits, toPersianDigits } from "@/framework/value";
import { AHAN_RISK_KEY, AHAN_SETTINGS_KEY, SteelLine, rials } from "./shared";
import { ahanRiskQuery, ahanSettingsQuery } from "./queries";

export type RiskLevel = "low" | "medium" | "high" | "blocked";

export interface CustomerRisk {
  person: { id: string; displayName: string; mobile: string | null };
  level: RiskLevel;
  levelLabel: string;
  reasons: string[];
  balance: string;
  chequesInHand: string;
  exposure: string;
  ratio: number | null;
  limit: string | null;
  available: string | null;
  bounced: number;
  overdueDays: number | null;
}

export interface SteelSettings {
  risk: { blockBounced: number; blockOverdueDays: number; includeCheques: boolean };
  cutFee: string;
  [member: string]: unknown;
}

const LEVEL_TONE: Readonly<Record<RiskLevel, BadgeTone>> = { low: "green", medium: "neutral", high: "amber", blocked: "red" };

/** A rule count as typed: Persian digits read, and never below 1 (empty, 0 or no number reads 1). */
export function atLeastOne(text: string): number {
  const n = Number(toLatinDigits(text).trim());
  if (text.trim() === "" || !Number.isFinite(n)) return 1;
  return Math.max(1, Math.trunc(n));
}

export function RiskPage() {
  return (
    <SteelLine>
      <Risk />
    </SteelLine>
  );
}

function Risk() {
  const { can } = useSession();
  const [editing, setEditing] = useState(false);
  const list = useQuery(ahanRiskQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="ریسک اعتباری مشتریان"
        description="تعهد کل = مانده حساب + چک‌های وصول‌نشده؛ مشتری مسدود فقط با تأیید مدیر خرید نسیه دارد"
        actions={
          can("settings.manage") && (
            <Button variant="secondary" onClick={() => setEditing(true)}>
              <Settings className="size-4" aria-hidden />
              تنظیمات ریسک
            </Button>
          )
        }
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "مشتری با تعهد باز نیست",
            description: "مشتریانی که مانده، چک وصول‌نشده، چک برگشتی یا سقف اعتبار دارند اینجا نمایش داده می‌شوند.",
          }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>مشتری</Th>
                  <Th>ریسک</Th>
                  <Th>مانده حساب</Th>
                  <Th>چک وصول‌نشده</Th>
                  <Th>تعهد کل</Th>
                  <Th>سقف / باقی‌مانده</Th>
                  <Th>چک برگشتی</Th>
                  <Th>معوق</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <RiskRow key={r.person.id} row={r} />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {editing && <SettingsDialog onClose={() => setEditing(false)} />}
    </div>
  );
}

function RiskRow({ row }: { row: CustomerRisk }) {
  const available = rials(row.available) ?? 0n;
  return (
    <tr>
      <Td>
        <div>{row.person.displayName}</div>
        {row.person.mobile && <div className="text-xs text-gray-600 dark:text-gray-400"><Code kind="phone">{row.person.mobile}</Code></div>}
      </Td>
      <Td>
        <Badge tone={LEVEL_TONE[row.level] ?? "neutral"}>{row.levelLabel}</Badge>
        {row.reasons.length > 0 && (
          <div className="text-xs text-red-700 dark:text-red-400">{toPersianDigits(row.reasons.join("، "))}</div>
        )}
      </Td>
      <Td>
        <Money value={row.balance} />
      </Td>
      <Td>
        <Money value={row.chequesInHand} />
      </Td>
      <Td>
        <Money value={row.exposure} className="font-bold" />
        {row.ratio !== null && row.ratio !== undefined && (
          <div className="text-xs text-gray-600 dark:text-gray-400">{`${toPersianDigits(row.ratio)}٪ سقف`}</div>
        )}
      </Td>
      <Td>
        {row.limit !== null && row.limit !== undefined ? (
          <>
            <Money value={row.limit} />
            <div className={available < 0n ? "text-xs text-red-700 dark:text-red-400" : "text-xs text-gray-600 dark:text-gray-400"}>
              باقی <Money value={available} />
            </div>
          </>
        ) : (
          "بدون سقف"
        )}
      </Td>
      <Td>{toPersianDigits(row.bounced)}</Td>
      <Td>{row.overdueDays ? `${toPersianDigits(row.overdueDays)} روز` : "—"}</Td>
    </tr>
  );
}

function SettingsDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const settings = useQuery(ahanSettingsQuery());
  const [edits, setEdits] = useState<SteelSettings | null>(null);
  const current = edits ?? settings.data ?? null;
  const edit = (change: (s: SteelSettings) => SteelSettings) => {
    if (current) setEdits(change(current));
  };
  const [bouncedText, setBouncedText] = useState<string | null>(null);
  const [overdueText, setOverdueText] = useState<string | null>(null);

  const save = async () => {
    if (!current) return false;
    await apiRequest("/ahan/settings", { method: "PUT", body: current });
    await invalidateAfterWrite(qc, AHAN_RISK_KEY, AHAN_SETTINGS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات ریسک و برش"
      submitLabel="ذخیره"
      submitDisabled={!current}
      successMessage="تنظیمات ذخیره شد"
      onSubmit={save}
    >
      {!current ? (
        settings.isError ? (
          <ErrorState message={errorText(settings.error)} onRetry={() => void settings.refetch()} />
        ) : (
          <LoadingState />
        )
      ) : (
        <div className="grid gap-3">
          <Field label="مسدود با این تعداد چک برگشتی در ۱۲ ماه">
            <Input
              dir="ltr"
              inputMode="numeric"
              value={bouncedText ?? String(current.risk.blockBounced)}
              onChange={(e) => {
                setBouncedText(e.target.value);
                const blockBounced = atLeastOne(e.target.value);
                edit((s) => ({ ...s, risk: { ...s.risk, blockBounced } }));
              }}
            />
          </Field>
          <Field label="مسدود با معوق بیش از (روز)">
            <Input
              dir="ltr"
              inputMode="numeric"
              value={overdueText ?? String(current.risk.blockOverdueDays)}
              onChange={(e) => {
                setOverdueText(e.target.value);
                const blockOverdueDays = atLeastOne(e.target.value);
                edit((s) => ({ ...s, risk: { ...s.risk, blockOverdueDays } }));
              }}
            />
          </Field>
          <label className="flex items-center gap-2 text-sm">
            <input
              type="checkbox"
              checked={current.risk.includeCheques}
              onChange={(e) => {
                const includeCheques = e.target.checked;
                edit((s) => ({ ...s, risk: { ...s.risk, includeCheques } }));
              }}
            />
            چک‌های وصول‌نشده جزو تعهد مشتری حساب شود
          </label>
          <Field label="اجرت هر برش">
            <MoneyInput
              value={rials(current.cutFee)}
              onValueChange={(v) => edit((s) => ({ ...s, cutFee: v === null ? "0" : v.toString() }))}
            />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}
