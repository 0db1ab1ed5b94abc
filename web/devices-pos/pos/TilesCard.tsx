"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Button, Card, ListView, Money, QueryError } from "@/frame/ui";
import { useItemCategories } from "@/shared/lookups";
import type { PosItem } from "./cart";
import { posTilesQuery } from "./queries";

/** The tiles layout: category buttons and a grid of item tiles. */
export function TilesCard({ onPick }: { onPick: (item: PosItem) => void }) {
  const [category, setCategory] = useState<string | null>(null);
  const categories = useItemCategories();
  const tiles = useQuery(posTilesQuery(category));
  const list = (categories.data ?? []) as { id: string; name: string }[];
  return (
    <Card>
      <div className="mb-3 flex flex-wrap gap-2">
        <Button size="sm" variant={category === null ? "primary" : "outline"} onClick={() => setCategory(null)}>
          همه
        </Button>
        {list.map((c) => (
          <Button key={c.id} size="sm" variant={category === c.id ? "primary" : "outline"} onClick={() => setCategory(c.id)}>
            {c.name}
          </Button>
        ))}
      </div>
      <QueryError query={categories} />
      <ListView query={tiles} items={tiles.data} empty={{ title: "کالایی در این گروه نیست" }}>
        {(items) => (
          <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
            {items.map((item) => (
              <button
                key={item.id}
                type="button"
                onClick={() => onPick(item)}
                className="rounded-lg border border-gray-200 p-2 text-right text-sm hover:bg-gray-50 dark:border-gray-700"
              >
                <span className="block font-medium">{item.name}</span>
                <Money value={String(item.salePrice ?? "0")} />
              </button>
            ))}
          </div>
        )}
      </ListView>
    </Card>
  );
}
