"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  PageHeader,
  ScanBox,
  Table,
  Td,
  useAnswerFor,
  useBusyAction,
  useToast,
  type BadgeTone,
  TableHead,
} from "@/frame/ui";
import { jalaliText } from "@/frame/inputs";
import { complianceSettingsQuery, productsQuery, saveComplianceSettings, type ComplianceSettings, type ComplianceStatus } from "./queries";

export const COMPLIANCE_TONES: Record<ComplianceStatus, BadgeTone> = {
  expired: "red",
  "no-irc": "red",
  expiring: "amber",
  ok: "green",
};

export function CompliancePage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const toast = useToast();
  const products = useQuery(productsQuery());
  const settings = useQuery({ ...complianceSettingsQuery(), enabled: can("settings.manage") });

  const toggle = (current: ComplianceSettings) =>
    run("toggle", async () => {
      await saveComplianceSettings(qc, { enforceIrc: !current.enforceIrc, soonDays: current.soonDays });
      toast("تنظیمات ذخیره شد", "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="اصالت و انقضا"
        description="کد IRC بهداشت، برند و نزدیک‌ترین تاریخ انقضای هر محصول؛ موارد غیرمجاز بالای فهرست"
        actions={
          can("settings.manage") &&
          settings.data && (
            <Button variant="secondary" loading={busy === "toggle"} onClick={() => void toggle(settings.data!)}>
              {settings.data.enforceIrc ? "الزام IRC: روشن" : "الزام IRC: خاموش"}
            </Button>
          )
        }
      />
      <Verify />
      <Card>
        <ListView query={products} items={products.data} empty={{ title: "محصولی نیست", action: { label: "کالای جدید", href: "/inventory/item" } }}>
          {(rows) => (
            <Table>
              <TableHead columns={["محصول", "برند / سازنده", "IRC", "نزدیک‌ترین انقضا", "وضعیت"]} />
              <tbody>
                {rows.map((p) => (
                  <tr key={String(p.id)}>
                    <Td>
                      <div className="font-medium">{p.name}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">
                        <Code>{p.code}</Code>
                      </div>
                    </Td>
                    <Td>
                      <div>{p.brand}</div>
                      {p.origin && <div className="text-xs text-gray-500 dark:text-gray-400">{p.origin}</div>}
                    </Td>
                    <Td>{p.irc ? <Code>{p.irc}</Code> : "—"}</Td>
                    <Td>{p.nearestExpiry ? jalaliText(p.nearestExpiry) : "—"}</Td>
                    <Td>
                      <Badge tone={COMPLIANCE_TONES[p.status] ?? "neutral"}>{p.statusLabel}</Badge>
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
}

function Verify() {
  // Each code scanned is checked in turn; the answer shown is the last one's, cleared as a new code is
  // typed, and an answer that comes once the next code was begun is not shown.
  const [typing, setTyping] = useState(0);
  const verified = useAnswerFor<number, { name: string; brand?: string | null }>(typing);
  const found = verified.answer;
  const check = async (code: string) => {
    verified.drop();
    await verified.ask(typing, () => apiRequest<{ name: string; brand?: string | null }>("/arayeshi/verify", { query: { code } }));
  };
  return (
    <Card title="استعلام کد روی بسته">
      <ScanBox
        label="کد IRC"
        hint="کد ۱۶ رقمی روی بسته؛ ۱۶ رقم"
        inputMode="numeric"
        className="max-w-md"
        action="استعلام"
        actionVariant="primary"
        keepRefused
        onInput={() => setTyping((n) => n + 1)}
        onScan={check}
      />
      {found && (
        <div className="mt-3 rounded bg-green-50 p-3 text-green-800 dark:bg-green-900/30 dark:text-green-200">
          {`مجاز: ${found.name}${found.brand ? ` (${found.brand})` : ""}`}
        </div>
      )}
    </Card>
  );
}
