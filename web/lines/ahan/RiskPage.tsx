"use client";

import { useState } from "react";
import { Settings } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  type BadgeTone,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { toPersianDigits, readServiceRial } from "@/framework/value";
import { SteelLine } from "./shared";
import { ahanRiskQuery, type CustomerRisk, type RiskLevel, type SteelSettings } from "./queries";

const LEVEL_TONE: Readonly<Record<RiskLevel, BadgeTone>> = { low: "green", medium: "neutral", high: "amber", blocked: "red" };

export { type CustomerRisk, type RiskLevel, type SteelSettings };

// The settings dialog comes once the page is idle, or when first opened.
const SettingsDialog = lazyDialog(() => import("./RiskDialogs").then((m) => m.SettingsDialog));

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
  usePreloadWhenIdle(SettingsDialog);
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
              <TableHead columns={["مشتری", "ریسک", "مانده حساب", "چک وصول‌نشده", "تعهد کل", "سقف / باقی‌مانده", "چک برگشتی", "معوق"]} />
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
  const available = readServiceRial(row.available) ?? 0n;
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

