"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { ghassabiBreakdownsQuery, ghassabiTemplatesQuery } from "./queries";
import { kgText, type Breakdown } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.GHASSABI_LINE);

export { CutsTable } from "./CutsTable";

export { PROCESSING_NOTE, sharesSum } from "./model";

// The dialogs come once the page is idle, or when first opened.
const BreakdownDialog = lazyDialog(() => import("./BreakdownDialogs").then((m) => m.BreakdownDialog));
const TemplateDialog = lazyDialog(() => import("./BreakdownDialogs").then((m) => m.TemplateDialog));
const BreakdownView = lazyDialog(() => import("./BreakdownDialogs").then((m) => m.BreakdownView));

export function BreakdownPage() {
  return (
    <LineGate line={loadLine}>
      <Breakdowns />
    </LineGate>
  );
}

function Breakdowns() {
  const { can } = useSession();
  const templates = useQuery(ghassabiTemplatesQuery());
  const list = useQuery(ghassabiBreakdownsQuery());
  const [dialog, setDialog] = useState<"breakdown" | "template" | null>(null);
  const [shown, setShown] = useState<Breakdown | null>(null);
  usePreloadWhenIdle(BreakdownDialog, TemplateDialog, BreakdownView);

  return (
    <div className="space-y-4">
      <PageHeader
        title="تفکیک لاشه"
        description="تفکیک لاشه به قطعات و آماده‌سازی چرخ‌کرده؛ بهای لاشه به نسبت ارزش فروش بین قطعات تسهیم می‌شود"
        actions={
          <>
            {can("inventory.items.manage") && (
              <Button variant="secondary" onClick={() => setDialog("template")}>
                <Plus className="size-4" aria-hidden /> الگوی تفکیک
              </Button>
            )}
            {can("inventory.docs.create") && <Button onClick={() => setDialog("breakdown")}>تفکیک جدید</Button>}
          </>
        }
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <Card title="تفکیک‌ها" className="lg:col-span-2">
          <ListView query={list} items={list.data} empty={{ title: "تفکیکی ثبت نشده", action: can("inventory.docs.create") ? { label: "تفکیک جدید", onClick: () => setDialog("breakdown") } : undefined }}>
            {(rows) => (
              <Table>
                <TableHead columns={["شماره", "مبدأ", "وزن", "بها", "افت", ""]} />
                <tbody>
                  {rows.map((b) => (
                    <tr key={b.id}>
                      <Td>
                        <div>{toPersianDigits(b.number)}</div>
                        <div className="text-xs text-gray-500 dark:text-gray-400">{formatJalali(new Date(b.createdAt), "MM/dd HH:mm")}</div>
                      </Td>
                      <Td>
                        <div>{b.source}</div>
                        {b.note && <div className="text-xs text-gray-500 dark:text-gray-400">{b.note}</div>}
                      </Td>
                      <Td>{kgText(b.sourceKg)} کیلو</Td>
                      <Td>
                        <Money value={b.sourceCost} />
                      </Td>
                      <Td>{kgText(b.wasteKg)}</Td>
                      <Td>
                        <Button variant="ghost" size="sm" context={`جزئیات تفکیک ${toPersianDigits(b.number)}`} onClick={() => setShown(b)}>
                          قطعات
                        </Button>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
        <Card title="الگوها">
          <ListView query={templates} items={templates.data} empty={{ title: "الگویی نیست", action: can("inventory.items.manage") ? { label: "الگوی تفکیک", onClick: () => setDialog("template") } : undefined }}>
            {(rows) => (
              <ul className="space-y-3">
                {rows.map((t) => (
                  <li key={t.id}>
                    <span className="font-bold">{t.name}</span> ({t.source})
                    <div className="mt-1 flex flex-wrap gap-1">
                      {t.cuts.map((c, i) => (
                        <Badge key={i} tone="neutral">
                          {c.name} {kgText(c.sharePct)}٪
                        </Badge>
                      ))}
                    </div>
                  </li>
                ))}
              </ul>
            )}
          </ListView>
        </Card>
      </div>
      {shown && <BreakdownView breakdown={shown} onClose={() => setShown(null)} />}
      {dialog === "breakdown" && <BreakdownDialog templates={templates.data ?? []} onClose={() => setDialog(null)} />}
      {dialog === "template" && <TemplateDialog onClose={() => setDialog(null)} />}
    </div>
  );
}
