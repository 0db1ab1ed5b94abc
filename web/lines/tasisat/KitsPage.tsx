"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, Money, PageHeader, lazyDialog, usePreloadWhenIdle, PageAction } from "@/frame/ui";
import { formatMeasure } from "@/framework/value";
import { TASISAT_KITS_KEY, tasisatKitsQuery } from "./queries";
import type { InstallKit } from "./model";

// The dialogs come once the page is idle, or when first opened.
const KitQuoteDialog = lazyDialog(() => import("./KitDialogs").then((m) => m.KitQuoteDialog));
const NewKitDialog = lazyDialog(() => import("./KitDialogs").then((m) => m.NewKitDialog));

export { TASISAT_KITS_KEY } from "./queries";
export type { InstallKit, KitDocument } from "./model";

export function KitsPage() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [quoting, setQuoting] = useState<InstallKit | null>(null);
  usePreloadWhenIdle(KitQuoteDialog, NewKitDialog);
  const list = useQuery(tasisatKitsQuery());
  const selling = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="کیت نصب و پیش‌فاکتور"
        description="مصالح و اجرت هر واحد؛ پیش‌فاکتور یا فاکتور برای چند واحد"
        actions={can("inventory.items.manage") && <PageAction onClick={() => setCreating(true)}>کیت جدید</PageAction>}
      />
      <ListView query={list} items={list.data} empty={{ title: "کیتی تعریف نشده", action: can("inventory.items.manage") ? { label: "کیت جدید", onClick: () => setCreating(true) } : undefined }}>
        {(kits) => (
          <div className="grid gap-4 md:grid-cols-2">
            {kits.map((kit) => (
              <Card
                key={kit.id}
                title={kit.name}
                actions={
                  selling && (
                    <Button size="sm" aria-label={`پیش‌فاکتور ${kit.name}`} onClick={() => setQuoting(kit)}>
                      پیش‌فاکتور
                    </Button>
                  )
                }
              >
                <div className="flex flex-wrap gap-1">
                  {kit.lines.map((line) => (
                    <Badge key={line.itemId}>{`${line.name} × ${formatMeasure(line.qty, { maxDecimals: 3, grouped: true })}`}</Badge>
                  ))}
                </div>
                <p className="mt-2 text-sm">
                  {`هر ${kit.unitLabel}: اجرت `}
                  <Money value={kit.labor} />
                  {"، برآورد کل "}
                  <Money value={kit.estimate} />
                </p>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewKitDialog onClose={() => setCreating(false)} />}
      {quoting && <KitQuoteDialog kit={quoting} onClose={() => setQuoting(null)} />}
    </div>
  );
}
