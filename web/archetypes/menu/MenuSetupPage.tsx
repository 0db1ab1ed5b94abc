"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import {
  Badge,
  Button,
  Card,
  ListView,
  PageHeader,
  Table,
  TableHead,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { useItemCategories } from "@/shared/lookups";
import type { ModifierGroup } from "@/archetypes/table";
import { appliesText, choiceText, optionsText } from "./model";
import { menuModifiersQuery } from "./queries";

// The group editor comes once the page is idle, or when first opened.
const GroupEditor = lazyDialog(() => import("./MenuDialogs").then((m) => m.GroupEditor));

export function MenuSetupPage() {
  const list = useQuery(menuModifiersQuery());
  const categories = useItemCategories();
  // undefined: closed; null: a new group; a group: its editor.
  const [editing, setEditing] = useState<ModifierGroup | null | undefined>(undefined);
  usePreloadWhenIdle(GroupEditor);

  return (
    <div className="space-y-4">
      <PageHeader
        title="منو، افزودنی و رسپی"
        description="گروه‌های افزودنی هنگام سفارش برای اقلام مربوط پرسیده می‌شوند؛ رسپی هر غذا (و کمبو از اقلام دیگر منو) در «سالن، میز و سفارش ← تنظیمات» است"
        actions={
          <PageAction onClick={() => setEditing(null)}>
            <Plus className="h-4 w-4" /> گروه افزودنی
          </PageAction>
        }
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "گروه افزودنی تعریف نشده",
            description: "مثلاً «نوع نان» (اجباری، یکی) یا «سس اضافه» (اختیاری، تا دو مورد با قیمت).",
            action: { label: "گروه افزودنی", onClick: () => setEditing(null) },
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["گروه", "انتخاب", "گزینه‌ها", "برای", "وضعیت"]} />
              <tbody>
                {rows.map((g) => (
                  <tr key={String(g.id)} className="cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800" onClick={() => setEditing(g)}>
                    <Td>
                      <button type="button" className="text-start" onClick={() => setEditing(g)}>
                        {g.name}
                      </button>
                    </Td>
                    <Td>{choiceText(g)}</Td>
                    <Td>{optionsText(g.options)}</Td>
                    <Td>{appliesText(g, categories.data)}</Td>
                    <Td>{g.isActive === false ? <Badge>غیرفعال</Badge> : <Badge tone="green">فعال</Badge>}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {editing !== undefined && <GroupEditor key={editing?.id ?? "new"} group={editing} onClose={() => setEditing(undefined)} />}
    </div>
  );
}
