"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { openDuesTotal, type FarmerFile } from "./model";
import { farmersQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const FarmerDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.FarmerDialog));

export function SeasonPage() {
  const { can } = useSession();
  const [editing, setEditing] = useState<FarmerFile | "new" | null>(null);
  usePreloadWhenIdle(FarmerDialog);
  const list = useQuery(farmersQuery());
  // The total is said only once the farmers are read: a list loading or failed is no total of 0.
  const dues = list.data ? `، مجموع سررسیدهای باز: ${formatMoney(openDuesTotal(list.data))} ریال` : "";

  return (
    <div className="space-y-4">
      <PageHeader
        title="کشاورزان و سر خرمن"
        description={`سقف اعتبار فصل = سطح زیر کشت × سقف هر هکتار${dues}`}
        actions={
          can("persons.create") && (
            <PageAction onClick={() => setEditing("new")}>
              <Plus className="size-4" aria-hidden />
              پرونده کشاورز
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پرونده کشاورزی ثبت نشده", action: can("persons.create") ? { label: "پرونده کشاورز", onClick: () => setEditing("new") } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["کشاورز", "روستا / محصول", "سطح", "برداشت", "سقف فصل", "مانده", "قابل اعتبار", "سررسیدها", null]} />
              <tbody>
                {rows.map((f) => (
                  <tr key={f.id}>
                    <Td>
                      <div>{f.name}</div>
                      {f.mobile && <div className="text-xs text-gray-500 dark:text-gray-400"><Code kind="phone">{f.mobile}</Code></div>}
                    </Td>
                    <Td>
                      <div>{f.village}</div>
                      {f.crops && <div className="text-xs text-gray-500 dark:text-gray-400">{f.crops}</div>}
                    </Td>
                    <Td>{`${toPersianDecimal(f.areaHa)} هکتار`}</Td>
                    <Td>{f.harvestAt ? formatJalali(f.harvestAt, "d MMMM yyyy") : "—"}</Td>
                    <Td>
                      <Money value={f.limit} />
                    </Td>
                    <Td>
                      <Money value={f.balance} />
                    </Td>
                    <Td>
                      <Money value={f.available} />
                    </Td>
                    <Td>
                      {f.dues.length === 0
                        ? "—"
                        : f.dues.map((d, i) => (
                            <div key={i} className="whitespace-nowrap">
                              {joinParts([
                                formatJalali(d.dueDate, "d MMMM"),
                                `فاکتور ${toPersianDigits(d.invoice)}`,
                                /^-?\d+$/.test(String(d.amount)) ? formatMoney(BigInt(d.amount)) : toPersianDigits(d.amount),
                              ])}
                            </div>
                          ))}
                    </Td>
                    <Td>
                      {can("persons.create") && (
                        <Button size="sm" variant="secondary" aria-label={`ویرایش ${f.name}`} onClick={() => setEditing(f)}>
                          ویرایش
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {editing && <FarmerDialog file={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
    </div>
  );
}
