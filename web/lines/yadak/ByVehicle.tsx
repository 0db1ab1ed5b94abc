"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { TableHead, Button, Card, EmptyState, Input, RecordView, Table, Td, cn, useBusyAction, useToast, lazyDialog } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { vehicleWords, yearRange, type VehicleModel } from "./model";
import { seedVehicles, vehiclesQuery } from "./queries";
import { VehicleCard } from "./VehicleCard";

// The model dialog comes once the page is idle (the page preloads it), or when first opened.
export const ModelDialog = lazyDialog(() => import("./VehicleDialogs").then((m) => m.ModelDialog));

export function ByVehicle() {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const { vehicle, vehicles } = vehicleWords();
  const { busy, run } = useBusyAction();
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<string | null>(null);
  const [editing, setEditing] = useState<VehicleModel | Omit<VehicleModel, "parts"> | "new" | null>(null);
  const list = useQuery(vehiclesQuery(search));

  const seed = () =>
    run("seed", async () => {
      const answer = await seedVehicles(qc);
      toast(`${toPersianDigits(answer?.added ?? 0)} ${vehicle} اضافه شد`, "success");
    });

  return (
    <div className="grid gap-4 lg:grid-cols-2">
      <Card
        title={vehicles}
        actions={
          manage && (
            <>
              <Button size="sm" variant="secondary" loading={busy === "seed"} onClick={() => void seed()}>
                {`${vehicles}ی رایج`}
              </Button>
              <Button size="sm" onClick={() => setEditing("new")}>
                <Plus className="size-4" aria-hidden />
                {vehicle}
              </Button>
            </>
          )
        }
      >
        <Input
          aria-label={`جستجوی ${vehicle}`}
          placeholder={vehicle === "خودرو" ? "۲۰۶، پراید، EF7، سمند ۱۳۹۵…" : "نام یا مدل…"}
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          className="code-placeholder mb-3"
        />
        <RecordView query={list}>
          {(rows) =>
            rows.length === 0 ? (
              <EmptyState
                title={`${vehicle}ی تعریف نشده`}
                description={`با «${vehicles}ی رایج» فهرست رایج بازار را بارگذاری کنید یا ${vehicle} اضافه کنید.`}
              />
            ) : (
              <Table>
                <TableHead columns={["سازنده", vehicle, "سال", "قطعات"]} />
                <tbody>
                  {rows.map((v) => (
                    <tr
                      key={v.id}
                      aria-selected={selected === v.id}
                      onClick={() => setSelected(v.id)}
                      className={cn(
                        "cursor-pointer",
                        selected === v.id && "bg-blue-50 dark:bg-blue-950",
                        !v.isActive && "text-gray-500 dark:text-gray-400",
                      )}
                    >
                      <Td>{v.make}</Td>
                      <Td>{v.title}</Td>
                      <Td>{yearRange(v.yearFrom, v.yearTo)}</Td>
                      <Td>{toPersianDigits(v.parts)}</Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )
          }
        </RecordView>
      </Card>
      {selected ? (
        <VehicleCard id={selected} onEdit={setEditing} />
      ) : (
        <Card>
          <EmptyState title={`${vehicle}ی انتخاب نشده`} description={`یک ${vehicle} را انتخاب کنید تا قطعات سازگار و موجودی آن‌ها را ببینید.`} />
        </Card>
      )}
      {editing && <ModelDialog model={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
    </div>
  );
}
