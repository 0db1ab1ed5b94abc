"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { AsyncCombobox, Card, useBusyAction, useToast, lazyDialog } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { type Item } from "@/shared/lookups";
import { vehicleWords } from "./model";
import { partFitmentQuery, removeFitmentOrCode, yadakKeys } from "./queries";
import { goods, useLink } from "./FitmentPieces";
import { CodesCard, FitmentCard } from "./PartFitmentCards";

// The group dialog comes once the page is idle (the page preloads it), or when first opened.
export const GroupDialog = lazyDialog(() => import("./VehicleDialogs").then((m) => m.GroupDialog));

export function ByPart() {
  const [item, setItem] = useState<Item | null>(null);
  return (
    <div className="grid gap-4 lg:grid-cols-2">
      <Card title="قطعه">
        <AsyncCombobox<Item>
          aria-label="قطعه"
          placeholder="نام، کد یا کد فنی قطعه…"
          fetcher={goods}
          value={item}
          onChange={setItem}
          getKey={(i) => String(i.id)}
          getLabel={(i) => i.name}
          getCode={(i) => i.code}
        />
      </Card>
      {item && <PartCards key={String(item.id)} itemId={String(item.id)} />}
    </div>
  );
}

function PartCards({ itemId }: { itemId: string }) {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const link = useLink();
  const { vehicle } = vehicleWords();
  const actions = useBusyAction();
  const { busy, run } = actions;
  const [grouping, setGrouping] = useState(false);
  const key = yadakKeys.item(itemId);
  const fitment = useQuery(partFitmentQuery(itemId));

  const linkVehicles = (ids: string[]) =>
    run("link", async () => {
      const added = await link([itemId], ids, key);
      toast(`${toPersianDigits(added)} ${vehicle} اضافه شد`, "success");
      setGrouping(false);
    });
  const remove = (path: string) =>
    run("remove", async () => {
      await removeFitmentOrCode(qc, path, key);
    });

  return (
    <>
      <FitmentCard fitment={fitment} manage={manage} onLink={linkVehicles} onGroup={() => setGrouping(true)} onRemove={remove} />
      <CodesCard itemId={itemId} fitment={fitment} manage={manage} actions={actions} onRemove={remove} />
      {grouping && <GroupDialog onClose={() => setGrouping(false)} onLink={(ids) => void linkVehicles(ids)} busy={busy === "link"} />}
    </>
  );
}
