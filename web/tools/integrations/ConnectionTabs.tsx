"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, toPersianDigits, toggleInList } from "@/framework/value";
import { Button, Card, Check, Code, EmptyState, Input, ListView, Select, StatusBadge, TableHead, cn, useBusyAction } from "@/frame/ui";
import type { Connection } from "./IntegrationsPage";
import { confirmMatches, connectionDifferences, fixDifferences, matchCandidates, resendLogEntry, syncLogQuery } from "./queries";
import type { DiffReport, MatchCandidate } from "./model";
export type { SyncLogEntry } from "./model";


export const LOG_STATUS = {
  ok: { label: "موفق", tone: "green" },
  dead: { label: "ناموفق", tone: "red" },
  error: { label: "خطا", tone: "red" },
  skipped: { label: "بدون تغییر", tone: "neutral" },
} as const;
const MATCH_BY: Record<string, string> = { sku: "SKU", barcode: "بارکد", name: "نام (مشکوک)" };
export const LOGS_REFRESH_MS = 15_000;

export function LogTab({ connection: c }: { connection: Connection }) {
  const { run } = useBusyAction();
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState("");
  const logs = useQuery({
    ...syncLogQuery(c.id, search, status),
    refetchInterval: LOGS_REFRESH_MS,
  });
  return (
    <Card className="space-y-3">
      <div className="flex gap-2">
        <Input aria-label="جستجو در پیام یا شناسه" placeholder="جستجو در پیام یا شناسه" value={search} onChange={(e) => setSearch(e.target.value)} />
        <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value)}>
          <option value="">همه</option>
          <option value="ok">موفق</option>
          <option value="dead">ناموفق</option>
          <option value="error">خطا</option>
        </Select>
      </div>
      <ListView query={logs} items={logs.data} empty={{ title: "لاگی نیست" }}>
        {(rows) => (
          <table className="w-full text-sm">
          <TableHead columns={["زمان", "جهت", "شرح", "وضعیت", ""]} />
          <tbody>
            {rows.map((l) => (
              <tr key={l.id} className="border-t">
                <td className="p-2">{formatJalali(l.createdAt, "MM/dd HH:mm:ss")}</td>
                <td className="p-2">{l.direction === "out" ? "به سایت" : "از سایت"}</td>
                <td className="p-2">
                  {l.message ?? l.action}
                  {l.attempts > 1 && ` (تلاش ${toPersianDigits(l.attempts)})`}
                </td>
                <td className="p-2">
                  <StatusBadge value={l.status} map={LOG_STATUS} />
                </td>
                <td className="p-2">
                  {(l.status === "dead" || l.status === "error") && l.entityId && (
                    <Button size="sm" variant="outline" onClick={() => void run("resend", async () => {
                        await resendLogEntry(l.id);
                        return "دوباره در صف قرار گرفت";
                      })}>
                      ارسال مجدد
                    </Button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        )}
      </ListView>
    </Card>
  );
}

const raw = (v: string | number | null) => (v === null ? "—" : toPersianDigits(String(v)));

export function DiffTab({ connectionId }: { connectionId: string }) {
  const { run } = useBusyAction();
  const [report, setReport] = useState<DiffReport | null>(null);
  const [ticked, setTicked] = useState<string[]>([]);
  const ask = () =>
    run("diff", async () => {
      const r = await connectionDifferences(connectionId);
      setReport(r);
      setTicked([]);
    });
  const fix = () => {
    const itemIds = ticked.length > 0 ? ticked : (report?.mismatches ?? []).map((m) => m.itemId);
    void run("fix", async () => {
      await fixDifferences(connectionId, itemIds);
      return "اصلاح در صف قرار گرفت";
    });
  };
  return (
    <Card className="space-y-3">
      <Button variant="outline" onClick={() => void ask()}>
        بررسی اختلاف
      </Button>
      {report &&
        (report.mismatches.length === 0 ? (
          <EmptyState title={`${toPersianDigits(report.checked)} کالا بررسی شد؛ اختلافی نیست`} />
        ) : (
          <>
            <table className="w-full text-sm">
              <TableHead columns={["", "کالا", "قیمت نرم‌افزار", "قیمت سایت", "موجودی نرم‌افزار", "موجودی سایت"]} />
              <tbody>
                {report.mismatches.map((m) => (
                  <tr key={m.itemId} className="border-t">
                    <td className="p-2">
                      <Check aria-label={`انتخاب ${m.name}`} checked={ticked.includes(m.itemId)} onCheckedChange={() => setTicked((t) => toggleInList(t, m.itemId))} />
                    </td>
                    <td className="p-2">
                      {m.name} <Code>{m.sku}</Code>
                    </td>
                    <td className="p-2">{raw(m.localPrice)}</td>
                    <td className={cn("p-2", String(m.remotePrice) !== String(m.localPrice) && "text-red-600")}>{raw(m.remotePrice)}</td>
                    <td className="p-2">{raw(m.localStock)}</td>
                    <td className={cn("p-2", String(m.remoteStock) !== String(m.localStock) && "text-red-600")}>{raw(m.remoteStock)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            <Button onClick={fix}>{ticked.length > 0 ? `اصلاح ${toPersianDigits(ticked.length)} مورد` : "اصلاح همه"}</Button>
          </>
        ))}
    </Card>
  );
}

export function MatchTab({ connectionId }: { connectionId: string }) {
  const { run } = useBusyAction();
  const [candidates, setCandidates] = useState<MatchCandidate[] | null>(null);
  // site product id → item id
  const [pairs, setPairs] = useState<Record<string, string>>({});
  const ask = () =>
    run("match", async () => {
      const r = await matchCandidates(connectionId);
      setCandidates(r);
      setPairs(Object.fromEntries(r.filter((m) => m.item && m.confident).map((m) => [m.remote.remoteId, m.item!.id])));
    });
  const confirm = async () => {
    const body = { pairs: Object.entries(pairs).map(([remoteId, itemId]) => ({ remoteId, itemId })) };
    const matched = await run("confirm", async () => {
      const r = await confirmMatches(connectionId, body);
      return `${toPersianDigits(r.matched)} کالا متصل شد`;
    });
    if (matched) await ask();
  };
  const count = Object.keys(pairs).length;
  return (
    <Card className="space-y-3">
      <p className="text-sm">کالاهای فعلی سایت با SKU، بارکد یا نام به کالاهای نرم‌افزار تطبیق داده می‌شوند. موارد «مشکوک» را بررسی و تأیید کنید.</p>
      <div className="flex gap-2">
        <Button variant="outline" onClick={() => void ask()}>
          دریافت کالاهای سایت
        </Button>
        {count > 0 && <Button onClick={() => void confirm()}>{`تأیید ${toPersianDigits(count)} تطبیق`}</Button>}
      </div>
      {candidates &&
        (candidates.length === 0 ? (
          <EmptyState title="همه کالاهای سایت تطبیق داده شده‌اند" />
        ) : (
          <table className="w-full text-sm">
            <TableHead columns={["", "کالای سایت", "کالای نرم‌افزار", "روش"]} />
            <tbody>
              {candidates.map((m) => (
                <tr key={m.remote.remoteId} className="border-t" data-testid={`match-${m.remote.remoteId}`}>
                  <td className="p-2">
                    {m.item && (
                      <Check
                        aria-label="تأیید"
                        checked={m.remote.remoteId in pairs}
                        onCheckedChange={() =>
                          setPairs((p) => {
                            const next = { ...p };
                            if (m.remote.remoteId in next) delete next[m.remote.remoteId];
                            else next[m.remote.remoteId] = m.item!.id;
                            return next;
                          })
                        }
                      />
                    )}
                  </td>
                  <td className="p-2">
                    {m.remote.name} <Code>{m.remote.sku}</Code>
                  </td>
                  <td className="p-2">
                    {m.item ? (
                      <>
                        {m.item.name} <Code>{m.item.code}</Code>
                      </>
                    ) : (
                      "بدون تطابق"
                    )}
                  </td>
                  <td className="p-2">
                    {m.by ? (
                      <StatusBadge value={m.by} map={{ [m.by]: { label: MATCH_BY[m.by] ?? m.by, tone: m.confident ? "green" : "amber" } }} />
                    ) : (
                      "—"
                    )}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        ))}
    </Card>
  );
}
