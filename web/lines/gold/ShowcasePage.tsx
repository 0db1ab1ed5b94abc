"use client";

import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus, Printer } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Input,
  ListView,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { toPersianDecimal, toPersianDigits, toggleInList } from "@/framework/value";
import { PIECE_SOURCE_LABELS, PIECE_STATUS_LABELS } from "./vocabulary";
import { GOLD_PIECES_KEY } from "./model";
import { goldPiecesQuery } from "./queries";
import { bpPercent, totalWeightText, wageText, type GoldPiece } from "./showcase";

// The dialogs come once the page is idle, or when first opened.
const NewPieceDialog = lazyDialog(() => import("./ShowcaseDialogs").then((m) => m.NewPieceDialog));
const MeltDialog = lazyDialog(() => import("./ShowcaseDialogs").then((m) => m.MeltDialog));
const TagSheet = lazyDialog(() => import("./ShowcaseDialogs").then((m) => m.TagSheet));

export function ShowcasePage() {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState("in-stock");
  const [selected, setSelected] = useState<string[]>([]);
  const [sheet, setSheet] = useState<GoldPiece[] | null>(null);
  const [dialog, setDialog] = useState<"new" | "melt" | null>(null);

  const pieces = useQuery(goldPiecesQuery(status, search));
  usePreloadWhenIdle(NewPieceDialog, MeltDialog, TagSheet);
  const listed = useMemo(() => pieces.data ?? [], [pieces.data]);
  const picked = listed.filter((p) => selected.includes(String(p.id)));
  const allTicked = listed.length > 0 && selected.length === listed.length;

  const toggle = (id: string) => setSelected((s) => toggleInList(s, id));

  const giveBack = (p: GoldPiece) =>
    void run(`return-${p.id}`, async () => {
      await apiRequest(`/gold/pieces/${encodeURIComponent(String(p.id))}/return`, { method: "POST" });
      toast("قطعه به امانت‌دهنده برگشت", "success");
      await invalidateAfterWrite(qc, GOLD_PIECES_KEY);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="قطعه‌ها و اتیکت"
        description="هر قطعه با اتیکت یکتا، وزن، عیار، اجرت و سود؛ قیمت فروش همیشه از نرخ روز محاسبه می‌شود"
        actions={
          manage && (
            <>
              <Button variant="outline" onClick={() => setDialog("melt")}>
                ذوب طلای مستعمل
              </Button>
              <Button onClick={() => setDialog("new")}>
                <Plus className="size-4" aria-hidden />
                قطعه جدید
              </Button>
            </>
          )
        }
      />
      <Card
        title={`${toPersianDigits(listed.length)} قطعه، ${totalWeightText(listed)} گرم`}
        actions={
          <>
            <Input aria-label="جستجو" placeholder="اتیکت، نوع یا عنوان" value={search} onChange={(e) => setSearch(e.target.value)} className="w-56" />
            <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value)} className="w-36">
              <option value="">همه</option>
              {Object.entries(PIECE_STATUS_LABELS).map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </Select>
            <Button variant="secondary" disabled={selected.length === 0} onClick={() => setSheet(picked)}>
              <Printer className="size-4" aria-hidden />
              {`چاپ اتیکت (${toPersianDigits(selected.length)})`}
            </Button>
          </>
        }
      >
        <ListView
          query={pieces}
          items={pieces.data}
          empty={{
            title: "قطعه‌ای نیست",
            description: "قطعه‌های ویترین را با وزن، عیار و اجرت وارد کنید؛ اتیکت خودکار ساخته و چاپ می‌شود.",
            action: manage ? { label: "قطعه جدید", onClick: () => setDialog("new") } : undefined,
          }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>
                    <input
                      type="checkbox"
                      aria-label="انتخاب همه"
                      checked={allTicked}
                      onChange={() => setSelected(allTicked ? [] : rows.map((p) => String(p.id)))}
                    />
                  </Th>
                  <Th>اتیکت</Th>
                  <Th>قطعه</Th>
                  <Th>وزن (گرم)</Th>
                  <Th>عیار</Th>
                  <Th>اجرت</Th>
                  <Th>سود</Th>
                  <Th>منبع</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((p) => (
                  <tr key={String(p.id)}>
                    <Td>
                      <input type="checkbox" aria-label={`انتخاب ${p.tag}`} checked={selected.includes(String(p.id))} onChange={() => toggle(String(p.id))} />
                    </Td>
                    <Td>
                      <Code>{p.tag}</Code>
                    </Td>
                    <Td>
                      <div>{p.kind}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">{p.title}</div>
                    </Td>
                    <Td>{toPersianDecimal(p.weight)}</Td>
                    <Td>{toPersianDigits(p.karat)}</Td>
                    <Td>{wageText(p)}</Td>
                    <Td>{bpPercent(p.profitBp)}</Td>
                    <Td>
                      <div>{PIECE_SOURCE_LABELS[p.source] ?? p.source}</div>
                      {p.consignor && <div className="text-xs text-gray-500 dark:text-gray-400">{p.consignor}</div>}
                    </Td>
                    <Td>
                      <Badge tone={p.status === "in-stock" ? "green" : "neutral"}>{PIECE_STATUS_LABELS[p.status] ?? p.status}</Badge>
                    </Td>
                    <Td>
                      {manage && p.source === "consignment" && p.status === "in-stock" && (
                        <Button size="sm" variant="secondary" loading={busy === `return-${p.id}`} onClick={() => giveBack(p)}>
                          برگشت امانی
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
      {dialog === "new" && <NewPieceDialog onClose={() => setDialog(null)} onSaved={(p) => setSheet([p])} />}
      {dialog === "melt" && <MeltDialog onClose={() => setDialog(null)} />}
      {sheet && <TagSheet pieces={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}
