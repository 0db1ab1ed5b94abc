"use client";

import Link from "next/link";
import { useSession } from "@/frame/session";
import { KeptDraftNotice } from "@/frame/drafts";
import { Button, PageHeader, QueryError, lazyDialog, usePreloadWhenIdle } from "@/frame/ui";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { HallSettings } from "./HallSettings";
import { useHallState } from "./useHallState";
import { useHallWrites } from "./useHallWrites";
import { HallFloor } from "./HallFloor";
import { OrderCard } from "./OrderCard";
import { CheckoutDialog } from "./CheckoutDialog";

// The options dialog comes once the page is idle, or when first opened.
const ModifierDialog = lazyDialog(() => import("./ModifierDialog").then((m) => m.ModifierDialog));

/** The hall: the floor of tables, the chosen order with its cart and bill, the kitchen's moves and the settlement. */
export function TablePage() {
  const { can, tenantId } = useSession();
  const hall = useHallState();
  const writes = useHallWrites(hall);
  const { current, choosing, select } = hall;
  usePreloadWhenIdle(ModifierDialog, SettleAndPost);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سالن و سفارش‌ها"
        description="میز را انتخاب کنید، اقلام را به آشپزخانه بفرستید و در پایان تسویه کنید"
        actions={
          <div className="flex flex-wrap gap-2">
            <Button variant="outline" onClick={() => select({ kind: "new", type: "takeaway" })}>
              بیرون‌بر
            </Button>
            <Button variant="outline" onClick={() => select({ kind: "new", type: "delivery" })}>
              پیک
            </Button>
            <Link
              href="/x/kitchen"
              className="inline-flex items-center rounded-lg border border-gray-300 px-3 py-2 text-sm dark:border-gray-600"
            >
              نمایشگر آشپزخانه
            </Link>
          </div>
        }
      />
      <KeptDraftNotice draft={hall.kept} className="mb-0" />
      {/* The service charge and the delivery zones price the orders: a failure is said (the settings card says it to a manager). */}
      {!can("settings.manage") && <QueryError query={hall.settings} />}
      <div className="grid gap-4 lg:grid-cols-2">
        <HallFloor hall={hall} />
        <OrderCard hall={hall} writes={writes} />
      </div>

      {current && !current.prepaid && <CheckoutDialog hall={hall} order={current} />}

      {choosing && (
        <ModifierDialog
          itemName={choosing.item.name}
          groups={choosing.groups}
          onClose={() => hall.setChoosing(null)}
          onAdd={(chosen) => {
            hall.putInCart(choosing.item, chosen);
            hall.setChoosing(null);
          }}
        />
      )}

      {can("settings.manage") && <HallSettings settings={hall.settings} tenantId={tenantId} />}
    </div>
  );
}
