"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Printer } from "lucide-react";
import { Code, code128Svg, FormDialog, useFormState, useToast, ViewDialog } from "@/frame/ui";
import { type Person, personField } from "@/shared/lookups";
import { toPersianDecimal, toPersianDigits, typedNumberOr } from "@/framework/value";
import {
  DEFAULT_FINENESS,
  PIECE_SOURCE_LABELS,
  WAGE_KIND_LABELS,
  GOLD_WEIGHT_RULE,
  isValidGoldWeight,
  normalizeGoldDigits,
} from "./vocabulary";
import { tagCode } from "./sale";
import { bpPercent, typedBp, type GoldPiece } from "./showcase";
import { createGoldPiece, meltGold, piecesWritten } from "./queries";

export function NewPieceDialog({ onClose, onSaved }: { onClose: () => void; onSaved: (p: GoldPiece) => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({
    kind: "",
    title: "",
    tag: "",
    weight: "",
    karat: "750",
    source: "new",
    wageKind: "percent",
    wagePercent: "",
    wageAmount: null as bigint | null,
    profit: "7",
    stone: null as bigint | null,
    consignor: null as Person | null,
    makerWage: null as bigint | null,
  });
  const { kind, title, tag, weight, karat, source, wageKind, wagePercent, wageAmount, profit, stone, consignor, makerWage } = form.values;

  const consignment = source === "consignment";
  const wageBp = typedBp(wagePercent);
  const profitBp = typedBp(profit);
  // Thousandths; an empty box is the usual 750, a text that is no whole number is refused by the box.
  const fineness = typedNumberOr(karat, "plainCount", DEFAULT_FINENESS);
  const ready =
    kind.trim().length >= 2 &&
    isValidGoldWeight(weight) &&
    (!consignment || consignor !== null) &&
    profitBp !== null &&
    (wageKind !== "percent" || wageBp !== null) &&
    fineness !== undefined;

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="قطعه جدید"
      submitLabel="ثبت و چاپ اتیکت"
      submitDisabled={!ready}
      missing={[kind.trim() === "" && "نوع", weight.trim() === "" && "وزن (گرم)", consignment && consignor === null && "امانت‌دهنده (همکار/سازنده)"]}
      submitDisabledReason={
        kind.trim().length === 1
          ? { text: "«نوع» دست‌کم دو حرف است", field: "نوع" }
          : weight.trim() !== "" && !isValidGoldWeight(weight)
            ? { text: "«وزن (گرم)» را اصلاح کنید", field: "وزن (گرم)" }
            : fineness === undefined
              ? { text: "«عیار (در هزار)» را اصلاح کنید", field: "عیار (در هزار)" }
              : wageKind === "percent" && wageBp === null
                ? { text: "«اجرت (درصد)» را اصلاح کنید", field: "اجرت (درصد)" }
                : profitBp === null
                  ? { text: "«سود (درصد)» را اصلاح کنید", field: "سود (درصد)" }
                  : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        const body: Record<string, unknown> = {
          kind: kind.trim(),
          title: title.trim(),
          source,
          weight: normalizeGoldDigits(weight),
          karat: fineness,
          wageKind,
          wageValue: wageKind === "percent" ? String(wageBp) : String(wageAmount ?? 0n),
          profitBp,
          stone: String(stone ?? 0n),
          consignorId: consignment ? consignor!.id : null,
          makerWage: String(consignment ? (makerWage ?? 0n) : 0n),
        };
        const typedTag = tagCode(tag);
        if (typedTag !== "") body.tag = typedTag;
        const created = await createGoldPiece(body);
        toast(`قطعه با اتیکت ${created.tag} ثبت شد`, "success");
        await piecesWritten(qc);
        onSaved(created);
      }}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "kind", label: "نوع", placeholder: "انگشتر، النگو، گردنبند…", autoFocus: true },
        { kind: "text", name: "title", label: "عنوان/مدل" },
        { kind: "code", name: "tag", label: "اتیکت (خالی = خودکار)" },
        { kind: "number", name: "weight", label: "وزن (گرم)", rule: GOLD_WEIGHT_RULE, placeholder: "5.250" },
        { kind: "number", name: "karat", label: "عیار (در هزار)", rule: "plainCount", placeholder: String(DEFAULT_FINENESS) },
        { kind: "select", name: "source", label: "منبع", options: Object.entries(PIECE_SOURCE_LABELS).map(([value, label]) => ({ value, label })) },
        { kind: "select", name: "wageKind", label: "نوع اجرت", options: Object.entries(WAGE_KIND_LABELS).map(([value, label]) => ({ value, label })) },
        { kind: "number", name: "wagePercent", label: "اجرت (درصد)", rule: "linePercentBp", placeholder: "15", hidden: wageKind !== "percent" },
        { kind: "money", name: "wageAmount", label: wageKind === "per-gram" ? "اجرت هر گرم" : "اجرت کل", hidden: wageKind === "percent" },
        { kind: "number", name: "profit", label: "سود (درصد)", rule: "linePercentBp" },
        { kind: "money", name: "stone", label: "سنگ/نگین" },
        personField<typeof form.values>("consignor", { label: "امانت‌دهنده (همکار/سازنده)", hidden: !consignment }),
        { kind: "money", name: "makerWage", label: "اجرت سازنده (پرداختنی هنگام فروش)", hidden: !consignment },
      ]}
    />
  );
}

export function MeltDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const form = useFormState({ weightIn: "", weightOut: "", note: "" });
  const { weightIn, weightOut, note } = form.values;
  const ready = isValidGoldWeight(weightIn) && isValidGoldWeight(weightOut);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ذوب طلای مستعمل"
      submitLabel="ثبت ذوب"
      submitDisabled={!ready}
      missing={[weightIn.trim() === "" && "وزن طلای مستعمل (گرم ۱۸ عیار)", weightOut.trim() === "" && "وزن آب‌شده تحویلی (گرم)"]}
      submitDisabledReason={
        (weightIn.trim() !== "" && !isValidGoldWeight(weightIn)) || (weightOut.trim() !== "" && !isValidGoldWeight(weightOut))
          ? "وزن‌ها را اصلاح کنید"
          : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        const answer = await meltGold({ weightIn: normalizeGoldDigits(weightIn), weightOut: normalizeGoldDigits(weightOut), note: note.trim() });
        toast(`ذوب ثبت شد؛ افت ${toPersianDecimal(answer.lossGrams)} گرم`, "success");
      }}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "about",
          render: () => (
            <p className="text-sm text-gray-600 dark:text-gray-400">
              از موجودی «طلای مستعمل» (معادل ۱۸ عیار) کم و به «طلای آب‌شده» اضافه می‌شود؛ اختلاف وزن به حساب «افت ذوب طلا» می‌رود.
            </p>
          ),
        },
        { kind: "number", name: "weightIn", label: "وزن طلای مستعمل (گرم ۱۸ عیار)", rule: GOLD_WEIGHT_RULE, autoFocus: true },
        { kind: "number", name: "weightOut", label: "وزن آب‌شده تحویلی (گرم)", rule: GOLD_WEIGHT_RULE },
        { kind: "text", name: "note", label: "توضیح (آب‌شده‌گری، ری‌گیری)" },
      ]}
    />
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
    return <span className="text-[8px] text-red-700 dark:text-red-400">{error instanceof Error ? error.message : String(error)}</span>;
  }
}

export function TagSheet({ pieces, onClose }: { pieces: GoldPiece[]; onClose: () => void }) {
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title="چاپ اتیکت"
      actions={[
        {
          label: (
            <>
              <Printer className="size-4" aria-hidden />
              چاپ
            </>
          ),
          onClick: () => window.print(),
        },
      ]}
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
            <div className="text-[8px]">
              <Code>{p.tag}</Code>
            </div>
            <div className="text-[9px]">{`${toPersianDecimal(p.weight)} گرم، عیار ${toPersianDigits(p.karat)}`}</div>
            <div className="text-[8px]">
              {`اجرت ${p.wageKind === "percent" ? bpPercent(p.wageValue) : (WAGE_KIND_LABELS[p.wageKind] ?? p.wageKind)}`}
            </div>
          </div>
        ))}
      </div>
    </ViewDialog>
  );
}
