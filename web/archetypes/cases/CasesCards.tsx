"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  Table,
  TableHead,
  Td,
  lazyDialog,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { formatJalali, formatMoney, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import {
  type InsuranceClaim,
} from "./model";
import { addPresetTemplate, caseClaimsQuery, caseTemplatesQuery, caseClaimsSettlement } from "./queries";

export { customFormReady } from "./model";

/** The custom form dialog comes once the page is idle, or when first opened. */
export const CustomFormDialog = lazyDialog(() => import("./CasesDialogs").then((m) => m.CustomFormDialog));

interface ClaimGroup {
  insurerId: EntityId;
  insurer: string;
  claims: InsuranceClaim[];
  sum: bigint;
}

/** Pending claims grouped by insurer, in the order the insurers first occur. */
export function groupClaims(claims: readonly InsuranceClaim[]): ClaimGroup[] {
  const groups = new Map<string, ClaimGroup>();
  for (const c of claims) {
    const key = String(c.insurerId);
    let g = groups.get(key);
    if (!g) {
      g = { insurerId: c.insurerId, insurer: c.insurer, claims: [], sum: 0n };
      groups.set(key, g);
    }
    g.claims.push(c);
    g.sum += BigInt(c.share);
  }
  return [...groups.values()];
}

export function ClaimsCard() {
  usePreloadWhenIdle(SettleAndPost);
  const claims = useQuery(caseClaimsQuery());
  const [settling, setSettling] = useState<ClaimGroup | null>(null);
  return (
    <Card title="مطالبات بیمه">
      <ListView query={claims} items={claims.data} empty={{ title: "مطالبه بازی نیست" }}>
        {(rows) => (
          <div className="space-y-4">
            {groupClaims(rows).map((g) => (
              <section key={String(g.insurerId)} className="space-y-2">
                <div className="flex items-center gap-2">
                  <h3 className="font-medium">{g.insurer}</h3>
                  <span className="text-sm text-gray-500 dark:text-gray-400">
                    ({toPersianDigits(g.claims.length)} مورد، {formatMoney(g.sum)})
                  </span>
                  <Button size="sm" onClick={() => setSettling(g)}>
                    تسویه
                  </Button>
                </div>
                <Table>
                  <TableHead columns={["تاریخ", "پرونده", "بیمار", "کد", "سهم بیمه"]} />
                  <tbody>
                    {g.claims.map((c) => (
                      <tr key={String(c.id)}>
                        <Td>{formatJalali(c.at)}</Td>
                        <Td>{toPersianDigits(c.fileNumber)}</Td>
                        <Td>{c.patient}</Td>
                        <Td>{c.approvalCode ? <Code>{c.approvalCode}</Code> : "—"}</Td>
                        <Td>
                          <Money value={c.share} />
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </section>
            ))}
          </div>
        )}
      </ListView>
      {settling && (
        <SettleAndPost
          key={String(settling.insurerId)}
          open
          onClose={() => setSettling(null)}
          total={settling.sum}
          allowCredit
          title={`دریافت از ${settling.insurer} (کمتر از مطالبه = کسورات بیمه)`}
          write={caseClaimsSettlement(settling.insurerId, settling.claims.map((c) => c.id))}
          positiveOnly
          success={(answer) => {
            const deduction = (answer as { deduction?: string } | null)?.deduction;
            return deduction && deduction !== "0" ? "تسویه ثبت شد؛ کسورات بیمه به تخفیفات رفت" : "تسویه بیمه ثبت شد";
          }}
        />
      )}
    </Card>
  );
}

export function FormsCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const templates = useQuery(caseTemplatesQuery());
  const [custom, setCustom] = useState(false);

  const addPreset = (key: string) =>
    run("preset-" + key, async () => {
      await addPresetTemplate(qc, key);
      toast("فرم ذخیره شد", "success");
    });

  const forms = templates.data?.templates;
  return (
    <Card title="فرم‌های پرونده" actions={<Button variant="secondary" onClick={() => setCustom(true)}>فرم دلخواه</Button>}>
      <ListView query={templates} items={forms === undefined ? undefined : [templates.data!]} empty={{ title: "" }}>
        {([data]) => {
          const names = new Set(data.templates.map((t) => t.name));
          return (
            <div className="flex flex-wrap items-center gap-2">
              {data.templates.map((t) => (
                <Badge key={String(t.id)} tone="green">
                  {t.name} ({toPersianDigits(t.fields.length)} فیلد)
                </Badge>
              ))}
              {data.presets
                .filter((p) => !names.has(p.name))
                .map((p) => (
                  <Button key={p.key} size="sm" variant="outline" loading={busy === "preset-" + p.key} onClick={() => void addPreset(p.key)}>
                    + {p.name}
                  </Button>
                ))}
            </div>
          );
        }}
      </ListView>
      <CustomFormDialog open={custom} onClose={() => setCustom(false)} />
    </Card>
  );
}
