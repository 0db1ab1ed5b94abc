"use client";

import { useState } from "react";
import { Card, EmptyState, PageHeader, RecordView } from "@/frame/ui";
import { ItemPicker, type Item } from "@/shared/lookups";
import { useMatrix } from "./queries";
import { DimsCard } from "./DimsCard";
import { StockCard } from "./StockCard";

/** Size-and-colour variants of an item: dimensions, price rules and stock per combination. */
export function MatrixPage() {
  const [parent, setParent] = useState<Item | null>(null);
  const itemId = parent ? String(parent.id) : null;
  const setup = useMatrix(itemId);

  return (
    <div className="flex flex-col gap-4">
      <PageHeader
        title="ماتریس ویژگی (سایز و رنگ)"
        description="برای هر ترکیب ابعاد یک کالای جدا با کد، بارکد و موجودی مستقل ساخته می‌شود"
      />
      <Card title="کالای مادر">
        <ItemPicker label="کالای مادر" value={parent} onChange={setParent} />
      </Card>
      <RecordView
        query={setup}
        idle={
          <Card>
            <EmptyState
              title="کالای مادر را انتخاب کنید"
              description="مثلاً «پیراهن مردانه مدل ۱۲۰»؛ ترکیب‌ها زیر همین کالا ساخته می‌شوند."
            />
          </Card>
        }
      >
        {(data) =>
          itemId && (
            <>
              <DimsCard key={itemId} itemId={itemId} setup={data} />
              {data.variants.length > 0 && <StockCard key={`stock-${itemId}`} itemId={itemId} setup={data} />}
            </>
          )
        }
      </RecordView>
    </div>
  );
}
