"use client";

import { useState } from "react";
import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Input,
  ListView,
  PageHeader,
  useSettledValue,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { RANG_FORMULAS_KEY, formulasQuery } from "./queries";
import { type TintFormula, volume } from "./model";

// The dialogs come once the page is idle, or when first opened.
const MixDialog = lazyDialog(() => import("./TintDialogs").then((m) => m.MixDialog));
const NewFormulaDialog = lazyDialog(() => import("./TintDialogs").then((m) => m.NewFormulaDialog));

export { RANG_FORMULAS_KEY };
export type { MixDocument, TintFormula } from "./model";

export function TintPage() {
  const { can } = useSession();
  const [search, setSearch] = useState("");
  const [creating, setCreating] = useState(false);
  const [mixing, setMixing] = useState<TintFormula | null>(null);
  usePreloadWhenIdle(MixDialog, NewFormulaDialog);
  const searched = useSettledValue(search.trim());
  const list = useQuery({ ...formulasQuery(searched), placeholderData: keepPreviousData });
  const selling = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="فرمول تینت"
        description="فرمول رنگ‌های ساخته‌شده برای مشتریان و ساخت دوباره با هر حجم قوطی"
        actions={can("inventory.items.manage") && <PageAction onClick={() => setCreating(true)}>فرمول جدید</PageAction>}
      />
      <Input
        type="search"
        aria-label="جستجوی فرمول"
        placeholder="کد رنگ، نام یا موبایل مشتری…"
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      <ListView
        query={list}
        items={list.data}
        empty={{
          title: "فرمولی پیدا نشد",
          action: !searched && can("inventory.items.manage") ? <Button onClick={() => setCreating(true)}>فرمول جدید</Button> : undefined,
        }}
      >
        {(formulas) => (
          <div className="grid gap-4 md:grid-cols-2">
            {formulas.map((f) => (
              <Card
                key={f.id}
                title={
                  <>
                    {`${f.name} — `}
                    <Code>{f.code}</Code>
                  </>
                }
                actions={
                  selling && (
                    <Button size="sm" aria-label={`ساخت ${f.name}`} onClick={() => setMixing(f)}>
                      ساخت
                    </Button>
                  )
                }
              >
                <p className="text-sm">
                  {joinParts([f.customer || "بدون مشتری", `پایه ${f.base}`, `مرجع ${volume(f.liters)} لیتر`])}
                  {f.uses > 0 && (
                    <span className="ms-2">
                      <Badge>{`${toPersianDigits(f.uses)} بار`}</Badge>
                    </span>
                  )}
                </p>
                <div className="mt-2 flex flex-wrap gap-1">
                  {f.colorants.map((c) => (
                    <Badge key={c.itemId} tone="blue">{`${c.name}: ${volume(c.ml)} میلی`}</Badge>
                  ))}
                </div>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewFormulaDialog onClose={() => setCreating(false)} />}
      {mixing && <MixDialog formula={mixing} onClose={() => setMixing(null)} />}
    </div>
  );
}
