"use client";

import { Car } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  AsyncCombobox,
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  RecordView,
  Money,
  Table,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatQty, type Item } from "@/shared/lookups";
import { vehicleWords, yearRange, type VehicleModel } from "./model";
import { fitmentPath, removeFitmentOrCode, vehiclePartsQuery, yadakKeys } from "./queries";
import { DeleteCell, goods, useLink } from "./FitmentPieces";

export function VehicleCard({ id, onEdit }: { id: string; onEdit: (model: Omit<VehicleModel, "parts">) => void }) {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const link = useLink();
  const { vehicle } = vehicleWords();
  const { run } = useBusyAction();
  const parts = useQuery(vehiclePartsQuery(id));
  const v = parts.data?.vehicle;

  const add = (item: Item | null) =>
    item &&
    run("link", async () => {
      await link([String(item.id)], [id], yadakKeys.vehicle(id));
      toast(`قطعه به ${vehicle} وصل شد`, "success");
    });
  const unlink = (fitmentId: string) =>
    run("unlink", async () => {
      await removeFitmentOrCode(qc, fitmentPath(fitmentId), yadakKeys.vehicle(id));
    });

  return (
    <Card
      title={
        v && (
          <span className="flex items-center gap-2">
            <Car className="size-4" aria-hidden />
            {`${v.make} — ${v.title}`}
          </span>
        )
      }
      actions={
        v &&
        manage && (
          <Button size="sm" variant="secondary" onClick={() => onEdit(v)}>
            {`ویرایش ${vehicle}`}
          </Button>
        )
      }
    >
      <RecordView query={parts}>
        {(data) => (
          <div className="space-y-3">
            <div className="flex flex-wrap gap-2">
              {data.vehicle.engine && (
                <Badge>
                  موتور <Code>{data.vehicle.engine}</Code>
                </Badge>
              )}
              <Badge>{`سال ${yearRange(data.vehicle.yearFrom, data.vehicle.yearTo)}`}</Badge>
              {data.vehicle.aliases.map((a) => (
                <Badge key={a} tone="blue">
                  {a}
                </Badge>
              ))}
              {!data.vehicle.isActive && <Badge tone="red">غیرفعال</Badge>}
            </div>
            {manage && (
              <AsyncCombobox<Item>
                aria-label="افزودن قطعه سازگار"
                placeholder={`افزودن قطعه سازگار با این ${vehicle}…`}
                fetcher={goods}
                value={null}
                onChange={(item) => void add(item)}
                getKey={(i) => String(i.id)}
                getLabel={(i) => i.name}
                getHint={(i) => i.code}
                hintKind="code"
              />
            )}
            {data.parts.length === 0 ? (
              <EmptyState title="قطعه‌ای وصل نشده" description="قطعات سازگار را از کادر بالا اضافه کنید." />
            ) : (
              <Table>
                <TableHead columns={["کد", "قطعه", "برند", "موجودی", "قیمت", ...(manage ? [""] : [])]} />
                <tbody>
                  {data.parts.map((p) => (
                    <tr key={p.fitmentId}>
                      <Td>
                        <Code>{p.code}</Code>
                      </Td>
                      <Td>
                        <div>{p.name}</div>
                        {p.note && <div className="text-xs text-gray-500 dark:text-gray-400">{p.note}</div>}
                      </Td>
                      <Td>{p.brand || "—"}</Td>
                      <Td>{formatQty(p.stockQty)}</Td>
                      <Td>
                        <Money value={p.salePrice} />
                      </Td>
                      {manage && (
                        <DeleteCell label={`جدا کردن ${p.name}`} onClick={() => void unlink(p.fitmentId)} />
                      )}
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </div>
        )}
      </RecordView>
    </Card>
  );
}
