"use client";

import { useState } from "react";
import { useSession } from "@/frame/session";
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
              {data.variants.length > 0 ? <StockCard key={`stock-${itemId}`} itemId={itemId} setup={data} /> : <NoCombinations />}
            </>
          )
        }
      </RecordView>
    </div>
  );
}

/** An item with no combinations yet: they are made by storing its dimensions above. */
function NoCombinations() {
  const { can } = useSession();
  return (
    <Card title="جدول موجودی">
      <EmptyState
        title="ترکیبی ساخته نشده"
        description={
          can("inventory.items.manage")
            ? "مقادیر هر بعد را در کارت «ابعاد و قیمت» بنویسید و «ذخیره و ساخت ترکیب‌ها» را بزنید."
            : "ترکیب‌ها با ذخیره ابعاد این کالا ساخته می‌شوند."
        }
      />
    </Card>
  );
}
