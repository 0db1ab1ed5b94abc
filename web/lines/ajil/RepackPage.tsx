"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatJalali, groupedNumber, toPersianDigits } from "@/framework/value";
import { ajilRepacksQuery } from "./queries";
import {
  AJIL_REPACKS_KEY,
  type Repack,
  type RepackKind,
  type RepackLine,
  type RepackPreview,
  type RepackRequest,
} from "./model";

const kg = (value: number) => groupedNumber(value);

export { AJIL_REPACKS_KEY, type Repack, type RepackKind, type RepackLine, type RepackPreview, type RepackRequest };

// The dialog comes once the page is idle, or when first opened.
const RepackDialog = lazyDialog(() => import("./RepackDialogs").then((m) => m.RepackDialog));

export function RepackPage() {
  usePreloadWhenIdle(RepackDialog);
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const list = useQuery(ajilRepacksQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="بسته‌بندی و بو دادن"
        description="تبدیل فله به بسته و خام به برشته؛ افت وزن و بهای تمام‌شده هر خروجی"
        actions={can("inventory.docs.create") && <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              ثبت جدید
            </PageAction>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "بسته‌بندی ثبت نشده", action: can("inventory.docs.create") ? { label: "ثبت جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "نوع", "مبدأ", "خروجی‌ها", "افت", "بها"]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id}>
                    <Td>
                      <div>{toPersianDigits(r.number)}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">{formatJalali(r.createdAt, "MM/dd HH:mm")}</div>
                    </Td>
                    <Td>{r.kind === "roast" ? <Badge tone="amber">بو دادن</Badge> : <Badge tone="blue">بسته‌بندی</Badge>}</Td>
                    <Td>{`${r.source}، ${kg(r.sourceKg)} کیلو`}</Td>
                    <Td>
                      {r.lines.map((line) => (
                        <div key={line.itemId}>
                          {`${line.name} × ${kg(line.count)} — هر واحد `}
                          <Money value={line.unitCost} />
                        </div>
                      ))}
                    </Td>
                    <Td>{`${kg(r.lossKg)} (${kg(r.lossPct)}٪)`}</Td>
                    <Td>
                      <Money value={r.cost} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {creating && <RepackDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

