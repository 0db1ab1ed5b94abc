"use client";

import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  ScopeAction,
  Card,
  Field,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RecordView,
  Select,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
  RefusalScope,
  useRefusalScope,
  type RecordQuery,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readCount, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import {
  computerCheckQuery,
  partsQuery,
  quoteBuild,
  type BuildBody,
  type BuildCheck,
  type BuildPart,
  type PartGroup,
  type PartItem,
  type PartType,
  buildSaleSettlement,
} from "./queries";

export type { BuildCheck, PartGroup };
import { LazySettleAndPost } from "@/shared/settlement";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.COMPUTER_LINE);

export const PART_LABEL: Record<PartType, string> = {
  cpu: "پردازنده",
  board: "مادربرد",
  ram: "رم",
  gpu: "کارت گرافیک",
  storage: "حافظه",
  psu: "منبع تغذیه",
  case: "کیس",
};

const DEFAULT_FEE = 5_000_000n;

const filled = (v: string | number | null | undefined) => v !== null && v !== undefined && String(v).trim() !== "";

/** How a part is offered in its type's list. */
export function partLabel(item: PartItem): string {
  let text = item.name;
  if (filled(item.socket)) text += ` (${item.socket})`;
  if (filled(item.ramType)) text += ` [${item.ramType}]`;
  if (filled(item.watts)) text += ` ${item.watts}W`;
  if (item.stock <= 0) text += " — ناموجود";
  return text;
}

export function BuildPage() {
  return (
    <LineGate line={loadLine}>
      <Build />
    </LineGate>
  );
}

function Build() {
  const { can } = useSession();
  const groups = useQuery(partsQuery());
  return (
    <div>
      <PageHeader title="اسمبل سیستم" />
      <ListView query={groups} items={groups.data} empty={{ title: "قطعه‌ای تعریف نشده", description: "برای هر قطعه در کالاها «نوع قطعه» را تعیین کنید.", action: { label: "کالای جدید", href: "/inventory/item" } }}>
        {(list) => <Builder groups={list} canIssue={can("sales.invoice.create")} />}
      </ListView>
    </div>
  );
}

// The sale's settlement comes once the page is idle, or when first opened.
const BuildSettle = LazySettleAndPost;

function Builder({ groups, canIssue }: { groups: readonly PartGroup[]; canIssue: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [chosen, setChosen] = useState<Partial<Record<PartType, string>>>({});
  const [ramText, setRamText] = useState("2");
  const [fee, setFee] = useState<bigint | null>(DEFAULT_FEE);
  const [customer, setCustomer] = useState<Person | null>(null);
  const [selling, setSelling] = useState(false);
  usePreloadWhenIdle(BuildSettle);
  // The quote and the sale send the parts chosen in the other card, the memory count with them.
  const partsRefusals = useRefusalScope();

  const ram = readCount(ramText, { min: 1, empty: 1 });
  const ramQty = ram.ok ? ram.value : null;
  const pick = (type: PartType) => {
    const id = chosen[type];
    return id ? groups.find((g) => g.type === type)?.items.find((i) => String(i.id) === id) : undefined;
  };

  /** The chosen parts as the service takes them; null while the memory count cannot be read. */
  const parts = useMemo<BuildPart[] | null>(() => {
    const list: BuildPart[] = [];
    for (const g of groups) {
      const item = g.items.find((i) => String(i.id) === chosen[g.type]);
      if (!item) continue;
      if (g.type !== "ram") list.push({ itemId: item.id, qty: 1 });
      else if (ramQty === null) return null;
      else list.push({ itemId: item.id, qty: ramQty });
    }
    return list;
  }, [groups, chosen, ramQty]);

  const check = useQuery({
    ...computerCheckQuery(parts),
    enabled: parts !== null && parts.length > 0,
    retry: false,
    gcTime: 0,
  });

  let total = fee ?? 0n;
  for (const g of groups) {
    const item = pick(g.type);
    if (!item) continue;
    const qty = g.type === "ram" && ramQty !== null ? BigInt(ramQty) : 1n;
    total += serviceRialOrZero(item.price) * qty;
  }

  const checked = parts !== null && parts.length > 0 && check.isSuccess && !check.isFetching ? check.data : undefined;
  const ready = customer !== null && checked !== undefined && checked.errors.length === 0 && !busy;
  const build: BuildBody = { personId: customer?.id, parts, assemblyFee: String(fee ?? 0n) };
  const issued = (answer: unknown) => {
    const a = answer as { type?: string; number?: string | number };
    return a?.type === "quote" ? `پیش‌فاکتور ${a.number ?? "—"} صادر شد` : `فاکتور ${a?.number ?? "—"} صادر شد`;
  };

  const quote = () =>
    run("quote", async () => {
      const answer = await quoteBuild(qc, build);
      toast(issued(answer), "success");
    });

  return (
    <div className="grid gap-4 lg:grid-cols-3">
      <RefusalScope scope={partsRefusals}>
        <Card title="قطعات" className="lg:col-span-2">
          <div className="grid gap-3 sm:grid-cols-2">
            {groups.map((g) => (
              <Field key={g.type} label={PART_LABEL[g.type] ?? g.type}>
                <Select
                  value={chosen[g.type] ?? ""}
                  onChange={(e) => setChosen((c) => ({ ...c, [g.type]: e.target.value }))}
                >
                  <option value="">{g.type === "gpu" ? "بدون کارت گرافیک" : "انتخاب…"}</option>
                  {g.items.map((i) => (
                    <option key={String(i.id)} value={String(i.id)} disabled={i.stock <= 0}>
                      {partLabel(i)}
                    </option>
                  ))}
                </Select>
              </Field>
            ))}
            <Field label="تعداد رم">
              <NumberInput text={ramText} onTextChange={(t) => setRamText(t)} />
            </Field>
          </div>
        </Card>
      </RefusalScope>
      <Card title="بررسی و صدور">
        <div className="flex flex-col gap-3 text-sm">
          <CheckView parts={parts} check={check} checked={checked} />
          <Field label="اجرت اسمبل">
            <MoneyInput value={fee} onValueChange={setFee} />
          </Field>
          <p className="font-bold">
            جمع: <Money value={total} />
          </p>
          {canIssue && (
            <>
              <PersonPicker label="مشتری" value={customer} onChange={setCustomer} />
              <div className="flex gap-2">
                <ScopeAction notice={false} variant="outline" disabled={!ready} sends={partsRefusals} onClick={quote}>
                  پیش‌فاکتور
                </ScopeAction>
                <ScopeAction disabled={!ready} sends={partsRefusals} onClick={() => setSelling(true)}>
                  فاکتور فروش
                </ScopeAction>
              </div>
            </>
          )}
        </div>
      </Card>
      {canIssue && (
        <BuildSettle
          open={selling}
          onClose={() => setSelling(false)}
          total={total}
          allowCredit
          title="فروش سیستم اسمبل‌شده"
          write={buildSaleSettlement(build)}
          success={issued}
          closeOnFailure
        />
      )}
    </div>
  );
}

function CheckView({
  parts,
  check,
  checked,
}: {
  parts: BuildPart[] | null;
  check: Omit<RecordQuery<unknown>, "data">;
  checked: BuildCheck | undefined;
}) {
  if (parts === null || parts.length === 0) return null;
  // The verdict shown is the one for the parts as they stand: none while a check runs.
  return (
    <RecordView query={{ ...check, data: checked }} loadingLabel="در حال بررسی سازگاری…">
      {(checked) => <Verdict checked={checked} />}
    </RecordView>
  );
}

function Verdict({ checked }: { checked: BuildCheck }) {
  return (
    <div className="flex flex-col gap-1">
      <p>
        مصرف تقریبی {toPersianDigits(String(checked.watts))} وات، منبع حداقل {toPersianDigits(String(checked.minPsu))} وات
      </p>
      {checked.errors.map((t) => (
        <p key={t} className="text-red-600">
          ✗ {t}
        </p>
      ))}
      {checked.warnings.map((t) => (
        <p key={t} className="text-amber-700 dark:text-amber-400">
          ⚠ {t}
        </p>
      ))}
      {checked.errors.length === 0 && <p className="text-green-700 dark:text-green-400">✓ قطعات سازگارند</p>}
    </div>
  );
}
