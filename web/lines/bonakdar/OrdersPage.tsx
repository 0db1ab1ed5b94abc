"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  LineGate,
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
import { groupedCount as count, type CartonItem, type WholesalePreview } from "./model";
import { bonakdarItemsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.BONAKDAR_LINE);

const muted = "text-gray-600 dark:text-gray-400";

export type { WholesalePreview };

// The dialogs come once the page is idle, or when first opened.
const NewItemDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.NewItemDialog));
const TiersDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.TiersDialog));
const SaleDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.SaleDialog));

export function OrdersPage() {
  return (
    <LineGate line={loadLine}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const items = useQuery(bonakdarItemsQuery());
  const [creating, setCreating] = useState(false);
  const [selling, setSelling] = useState(false);
  const [editing, setEditing] = useState<CartonItem | null>(null);
  const managing = can("inventory.items.manage");
  usePreloadWhenIdle(NewItemDialog, TiersDialog, SaleDialog);
  const newButton = managing && (
    <Button onClick={() => setCreating(true)}>
      <Plus className="size-4" aria-hidden />
      کالای کارتنی
    </Button>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title="فروش عمده و قیمت پلکانی"
        description="کالاهای کارتنی، پله‌های قیمت کارتن بر اساس تعداد و فروش عمده با قیمت پله خودکار"
        actions={
          <>
            {newButton}
            {can("sales.invoice.create") && (
              <PageAction disabled={!items.data?.length} onClick={() => setSelling(true)}>
                فروش عمده
              </PageAction>
            )}
          </>
        }
      />
      <Card title="کالاهای کارتنی">
        <ListView query={items} items={items.data} empty={{ title: "کالای کارتنی تعریف نشده", action: newButton || undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["کالا", "در کارتن", "موجودی", "قیمت تکی", "پله‌های قیمت کارتن", managing ? "پله‌ها" : ""]} />
              <tbody>
                {rows.map((item) => (
                  <tr key={item.id}>
                    <Td>
                      <div className="font-medium">{item.name}</div>
                      {item.code && (
                        <div className={`text-xs ${muted}`}>
                          <Code>{item.code}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>{count(item.perCarton)}</Td>
                    <Td>
                      <div>{`${count(item.stockCartons)} کارتن`}</div>
                      <div className={`text-xs ${muted}`}>{`${count(item.stockPieces)} عدد`}</div>
                    </Td>
                    <Td>
                      <Money value={item.piecePrice} />
                    </Td>
                    <Td>
                      {item.tiers.length === 0 ? (
                        <span className={muted}>بدون پله</span>
                      ) : (
                        <div className="flex flex-wrap gap-1">
                          {item.tiers.map((t) => (
                            <Badge key={t.minCartons} tone="blue">
                              {`از ${count(t.minCartons)}: `}
                              <Money value={t.cartonPrice} />
                            </Badge>
                          ))}
                        </div>
                      )}
                    </Td>
                    <Td>
                      {managing && (
                        <Button size="sm" variant="outline" context={item.name} onClick={() => setEditing(item)}>
                          پله‌ها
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
      {creating && <NewItemDialog onClose={() => setCreating(false)} />}
      {editing && <TiersDialog item={editing} onClose={() => setEditing(null)} />}
      {selling && items.data && <SaleDialog items={items.data} onClose={() => setSelling(false)} />}
    </div>
  );
}

