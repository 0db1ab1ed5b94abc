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
  Dialog,
  Field,
  FormDialog,
  Input,
  ListView,
  MoneyInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  code128Svg,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDecimal, toPersianDigits, toggleInList } from "@/framework/value";
import { PIECE_SOURCE_LABELS, PIECE_STATUS_LABELS, WAGE_KIND_LABELS, isValidGoldWeight, normalizeGoldDigits } from "./vocabulary";
import { GOLD_PIECES_KEY } from "./model";
import { tagCode } from "./sale";
import { bpPercent, totalWeightText, typedBp, wageText, type GoldPiece } from "./showcase";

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

  const pieces = useQuery({
    queryKey: [...GOLD_PIECES_KEY, status, search],
    queryFn: () => {
      const query: Record<string, string> = {};
      if (status) query.status = status;
      if (search.trim()) query.search = search.trim();
      return apiRequest<GoldPiece[]>(`/gold/pieces?${new URLSearchParams(query)}`.replace(/\?$/, ""));
    },
  });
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
                      <span dir="ltr">{p.tag}</span>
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

function NewPieceDialog({ onClose, onSaved }: { onClose: () => void; onSaved: (p: GoldPiece) => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [kind, setKind] = useState("");
  const [title, setTitle] = useState("");
  const [tag, setTag] = useState("");
  const [weight, setWeight] = useState("");
  const [karat, setKarat] = useState("750");
  const [source, setSource] = useState("new");
  const [wageKind, setWageKind] = useState("percent");
  const [wagePercent, setWagePercent] = useState("");
  const [wageAmount, setWageAmount] = useState<bigint | null>(null);
  const [profit, setProfit] = useState("7");
  const [stone, setStone] = useState<bigint | null>(null);
  const [consignor, setConsignor] = useState<Person | null>(null);
  const [makerWage, setMakerWage] = useState<bigint | null>(null);

  const consignment = source === "consignment";
  const wageBp = typedBp(wagePercent);
  const profitBp = typedBp(profit);
  const karatText = normalizeGoldDigits(karat);
  const ready =
    kind.trim().length >= 2 &&
    isValidGoldWeight(weight) &&
    (!consignment || consignor !== null) &&
    profitBp !== null &&
    (wageKind !== "percent" || wageBp !== null) &&
    /^\d+$/.test(karatText);

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="قطعه جدید"
      submitLabel="ثبت و چاپ اتیکت"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        const body: Record<string, unknown> = {
          kind: kind.trim(),
          title: title.trim(),
          source,
          weight: normalizeGoldDigits(weight),
          karat: Number(karatText),
          wageKind,
          wageValue: wageKind === "percent" ? String(wageBp) : String(wageAmount ?? 0n),
          profitBp,
          stone: String(stone ?? 0n),
          consignorId: consignment ? consignor!.id : null,
          makerWage: String(consignment ? (makerWage ?? 0n) : 0n),
        };
        const typedTag = tagCode(tag);
        if (typedTag !== "") body.tag = typedTag;
        const created = await apiRequest<GoldPiece>("/gold/pieces", { method: "POST", body });
        toast(`قطعه با اتیکت ${created.tag} ثبت شد`, "success");
        await invalidateAfterWrite(qc, GOLD_PIECES_KEY);
        onSaved(created);
      }}
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="نوع">
          <Input data-autofocus placeholder="انگشتر، النگو، گردنبند…" value={kind} onChange={(e) => setKind(e.target.value)} />
        </Field>
        <Field label="عنوان/مدل">
          <Input value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="اتیکت (خالی = خودکار)">
          <Input dir="ltr" value={tag} onChange={(e) => setTag(e.target.value)} />
        </Field>
        <Field label="وزن (گرم)">
          <Input dir="ltr" inputMode="decimal" placeholder="5٫250" value={weight} onChange={(e) => setWeight(e.target.value)} />
        </Field>
        <Field label="عیار (در هزار)">
          <Input dir="ltr" inputMode="numeric" value={karat} onChange={(e) => setKarat(e.target.value)} />
        </Field>
        <Field label="منبع">
          <Select value={source} onChange={(e) => setSource(e.target.value)}>
            {Object.entries(PIECE_SOURCE_LABELS).map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="نوع اجرت">
          <Select value={wageKind} onChange={(e) => setWageKind(e.target.value)}>
            {Object.entries(WAGE_KIND_LABELS).map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        {wageKind === "percent" ? (
          <Field label="اجرت (درصد)">
            <Input dir="ltr" inputMode="decimal" placeholder="15" value={wagePercent} onChange={(e) => setWagePercent(e.target.value)} />
          </Field>
        ) : (
          <Field label={wageKind === "per-gram" ? "اجرت هر گرم" : "اجرت کل"}>
            <MoneyInput value={wageAmount} onValueChange={setWageAmount} />
          </Field>
        )}
        <Field label="سود (درصد)">
          <Input dir="ltr" inputMode="decimal" value={profit} onChange={(e) => setProfit(e.target.value)} />
        </Field>
        <Field label="سنگ/نگین">
          <MoneyInput value={stone} onValueChange={setStone} />
        </Field>
        {consignment && (
          <>
            <Field label="امانت‌دهنده (همکار/سازنده)">
              <PersonPicker label="امانت‌دهنده (همکار/سازنده)" value={consignor} onChange={setConsignor} />
            </Field>
            <Field label="اجرت سازنده (پرداختنی هنگام فروش)">
              <MoneyInput value={makerWage} onValueChange={setMakerWage} />
            </Field>
          </>
        )}
      </div>
    </FormDialog>
  );
}

function MeltDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const [weightIn, setWeightIn] = useState("");
  const [weightOut, setWeightOut] = useState("");
  const [note, setNote] = useState("");
  const ready = isValidGoldWeight(weightIn) && isValidGoldWeight(weightOut);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ذوب طلای مستعمل"
      submitLabel="ثبت ذوب"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        const answer = await apiRequest<{ lossGrams: string | number }>("/gold/melt", {
          method: "POST",
          body: { weightIn: normalizeGoldDigits(weightIn), weightOut: normalizeGoldDigits(weightOut), note: note.trim() },
        });
        toast(`ذوب ثبت شد؛ افت ${toPersianDecimal(answer.lossGrams)} گرم`, "success");
      }}
    >
      <p className="text-sm text-gray-600 dark:text-gray-400">
        از موجودی «طلای مستعمل» (معادل ۱۸ عیار) کم و به «طلای آب‌شده» اضافه می‌شود؛ اختلاف وزن به حساب «افت ذوب طلا» می‌رود.
      </p>
      <Field label="وزن طلای مستعمل (گرم ۱۸ عیار)">
        <Input data-autofocus dir="ltr" inputMode="decimal" value={weightIn} onChange={(e) => setWeightIn(e.target.value)} />
      </Field>
      <Field label="وزن آب‌شده تحویلی (گرم)">
        <Input dir="ltr" inputMode="decimal" value={weightOut} onChange={(e) => setWeightOut(e.target.value)} />
      </Field>
      <Field label="توضیح (آب‌شده‌گری، ری‌گیری)">
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

function TagBars({ tag }: { tag: string }) {
  try {
    const bars = code128Svg(tag, 30);
    return (
      <svg viewBox={`0 0 ${bars.width} 30`} preserveAspectRatio="none" style={{ width: "90%", height: "35%" }} role="img" aria-label={`بارکد ${tag}`}>
        <path d={bars.path} fill="currentColor" />
      </svg>
    );
  } catch (error) {
    return <span className="text-[8px] text-red-700">{error instanceof Error ? error.message : String(error)}</span>;
  }
}

function TagSheet({ pieces, onClose }: { pieces: GoldPiece[]; onClose: () => void }) {
  return (
    <Dialog
      open
      wide
      onClose={onClose}
      title="چاپ اتیکت"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            بستن
          </Button>
          <Button onClick={() => window.print()}>
            <Printer className="size-4" aria-hidden />
            چاپ
          </Button>
        </>
      }
    >
      <div className="print-area flex flex-wrap gap-2">
        {pieces.map((p) => (
          <div
            key={String(p.id)}
            data-testid="gold-tag"
            className="flex flex-col items-center justify-between overflow-hidden border border-dashed border-gray-400 p-0.5 text-center print:border-0"
            style={{ width: "40mm", height: "25mm", breakInside: "avoid" }}
          >
            <div className="w-full truncate text-[10px] font-bold">{[p.kind, p.title].filter(Boolean).join(" ")}</div>
            <TagBars tag={p.tag} />
            <div className="text-[8px]" dir="ltr">
              {p.tag}
            </div>
            <div className="text-[9px]">{`${toPersianDecimal(p.weight)} گرم، عیار ${toPersianDigits(p.karat)}`}</div>
            <div className="text-[8px]">
              {`اجرت ${p.wageKind === "percent" ? bpPercent(p.wageValue) : (WAGE_KIND_LABELS[p.wageKind] ?? p.wageKind)}`}
            </div>
          </div>
        ))}
      </div>
    </Dialog>
  );
}
