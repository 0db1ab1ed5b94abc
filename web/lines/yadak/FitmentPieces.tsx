"use client";

import { Trash2 } from "lucide-react";
import { useQueryClient, type QueryKey } from "@tanstack/react-query";
import { Button, Td } from "@/frame/ui";
import { lookupItems } from "@/shared/lookups";
import { linkFitments } from "./queries";

/** The trash button of a row: removes the row's link or code at once. */
export function DeleteCell({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Td>
      <Button size="sm" variant="ghost" aria-label={label} onClick={onClick}>
        <Trash2 className="size-4" aria-hidden />
      </Button>
    </Td>
  );
}

export const goods = (text: string) => lookupItems(text, { kind: "goods" });

export function useLink() {
  const qc = useQueryClient();
  return (itemIds: string[], vehicleIds: string[], stale: QueryKey) => linkFitments(qc, { itemIds, vehicleIds }, stale);
}
