"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { groupedNumber } from "@/framework/value";
import { ATTARI_BLENDS_KEY, type Blend, type BlendPart } from "./model";
import { attariBlendsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ATTARI_LINE);

export { ATTARI_BLENDS_KEY, type Blend, type BlendPart };

export function BlendsPage() {
  return (
    <LineGate line={loadLine}>
      <Blends />
    </LineGate>
  );
}

// The dialogs come once the page is idle, or when first opened.
const RecipeDialog = lazyDialog(() => import("./BlendDialogs").then((m) => m.RecipeDialog));
const MakeDialog = lazyDialog(() => import("./BlendDialogs").then((m) => m.MakeDialog));

function Blends() {
  usePreloadWhenIdle(RecipeDialog, MakeDialog);
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [making, setMaking] = useState<Blend | null>(null);
  const list = useQuery(attariBlendsQuery());
  const canMake = can("inventory.docs.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="ترکیب‌ها و دمنوش‌ها"
        description="نسخه هر ترکیب با درصد اجزا؛ ساخت به وزن دلخواه با کسر اجزا از انبار و بهای تمام‌شده"
        actions={can("inventory.items.manage") && <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              نسخه جدید
            </PageAction>}
      />
      <ListView query={list} items={list.data} empty={{ title: "نسخه‌ای ثبت نشده", action: can("inventory.items.manage") ? { label: "نسخه جدید", onClick: () => setCreating(true) } : undefined }}>
        {(blends) => (
          <div className="grid gap-4 md:grid-cols-2">
            {blends.map((blend) => (
              <Card
                key={blend.id}
                title={blend.name}
                actions={
                  canMake && (
                    <Button size="sm" aria-label={`ساخت ${blend.name}`} onClick={() => setMaking(blend)}>
                      ساخت
                    </Button>
                  )
                }
              >
                <div className="flex flex-wrap gap-1">
                  {blend.parts.map((part) => (
                    <Badge key={part.itemId}>{`${part.name} ${groupedNumber(part.pct)}٪`}</Badge>
                  ))}
                </div>
                <p className="mt-2 text-sm">
                  {"بهای تخمینی هر کیلو "}
                  <Money value={blend.estCostPerKg} />
                  {"، قیمت فروش "}
                  <Money value={blend.price} />
                </p>
                {blend.usage && <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{blend.usage}</p>}
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <RecipeDialog onClose={() => setCreating(false)} />}
      {making && <MakeDialog blend={making} onClose={() => setMaking(null)} />}
    </div>
  );
}

