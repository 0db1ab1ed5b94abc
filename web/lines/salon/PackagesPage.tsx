"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { type SalonPackage } from "./model";
import { salonPackagesQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const PackageDialog = lazyDialog(() => import("./PackageDialogs").then((m) => m.PackageDialog));
const SellDialog = lazyDialog(() => import("./PackageDialogs").then((m) => m.SellDialog));

export function PackagesPage() {
  const { can } = useSession();
  const list = useQuery(salonPackagesQuery());
  const [editing, setEditing] = useState<SalonPackage | "new" | null>(null);
  const [selling, setSelling] = useState<SalonPackage | null>(null);
  usePreloadWhenIdle(PackageDialog, SellDialog);
  const manages = can("settings.manage");
  const sells = can("sales.invoice.create");
  const newButton = manages && <Button onClick={() => setEditing("new")}>پکیج جدید</Button>;

  return (
    <div className="space-y-4">
      <PageHeader
        title="پکیج‌ها"
        description="پکیج چندجلسه‌ای با قیمت یکجا؛ هر نوبت انجام‌شده مشتری یک جلسه از پکیج کم می‌کند"
        actions={newButton}
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{ title: "پکیجی تعریف نشده", description: "مثلاً «۱۰ جلسه لیزر» یا «پکیج مانیکور ماهانه».", action: newButton || undefined }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["پکیج", "خدمات", "جلسات", "قیمت", "صرفه", "اعتبار", "فروش", ""]} />
              <tbody>
                {rows.map((p) => (
                  <tr key={p.id}>
                    <Td>
                      <span className="me-2">{p.name}</span>
                      {!p.isActive && <Badge>غیرفعال</Badge>}
                    </Td>
                    <Td>{p.items.map((i) => i.name).join("، ")}</Td>
                    <Td>{toPersianDigits(p.sessions)}</Td>
                    <Td>
                      <Money value={p.price} />
                    </Td>
                    <Td>{p.savingPct > 0 ? <Badge tone="green">{`${toPersianDecimal(p.savingPct)}٪`}</Badge> : "—"}</Td>
                    <Td>{`${toPersianDigits(p.validDays)} روز`}</Td>
                    <Td>{toPersianDigits(p.sold)}</Td>
                    <Td>
                      <div className="flex gap-2">
                        {sells && p.isActive && (
                          <Button size="sm" variant="outline" aria-label={`فروش ${p.name}`} onClick={() => setSelling(p)}>
                            فروش
                          </Button>
                        )}
                        {manages && (
                          <Button size="sm" variant="ghost" aria-label={`ویرایش ${p.name}`} onClick={() => setEditing(p)}>
                            ویرایش
                          </Button>
                        )}
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {editing && <PackageDialog pkg={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
      {selling && <SellDialog pkg={selling} onClose={() => setSelling(null)} />}
    </div>
  );
}
