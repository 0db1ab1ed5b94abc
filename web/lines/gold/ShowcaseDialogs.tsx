"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Printer } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Code,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  Select,
  code128Svg,
  useToast,
  ViewDialog,
  NumberInput,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import {
  PIECE_SOURCE_LABELS,
  WAGE_KIND_LABELS,
  GOLD_WEIGHT_RULE,
  isValidGoldWeight,
  normalizeGoldDigits,
} from "./vocabulary";
import { GOLD_PIECES_KEY } from "./model";
import { tagCode } from "./sale";
import { bpPercent, typedBp, type GoldPiece } from "./showcase";

export function NewPieceDialog({ onClose, onSaved }: { onClose: () => void; onSaved: (p: GoldPiece) => void }) {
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
      missing={[kind.trim() === "" && "نوع", weight.trim() === "" && "وزن (گرم)", consignment && consignor === null && "امانت‌دهنده (همکار/سازنده)"]}
      submitDisabledReason={
        kind.trim().length === 1
          ? { text: "«نوع» دست‌کم دو حرف است", field: "نوع" }
          : weight.trim() !== "" && !isValidGoldWeight(weight)
            ? { text: "«وزن (گرم)» را اصلاح کنید", field: "وزن (گرم)" }
            : !/^\d+$/.test(karatText)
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
          <Input kind="code" value={tag} onChange={(e) => setTag(e.target.value)} />
        </Field>
        <Field label="وزن (گرم)">
          <NumberInput rule={GOLD_WEIGHT_RULE} placeholder="5.250" text={weight} onTextChange={(t) => setWeight(t)} />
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
            <NumberInput rule="linePercentBp" placeholder="15" text={wagePercent} onTextChange={(t) => setWagePercent(t)} />
          </Field>
        ) : (
          <Field label={wageKind === "per-gram" ? "اجرت هر گرم" : "اجرت کل"}>
            <MoneyInput value={wageAmount} onValueChange={setWageAmount} />
          </Field>
        )}
        <Field label="سود (درصد)">
          <NumberInput rule="linePercentBp" text={profit} onTextChange={(t) => setProfit(t)} />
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

export function MeltDialog({ onClose }: { onClose: () => void }) {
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
      missing={[weightIn.trim() === "" && "وزن طلای مستعمل (گرم ۱۸ عیار)", weightOut.trim() === "" && "وزن آب‌شده تحویلی (گرم)"]}
      submitDisabledReason={
        (weightIn.trim() !== "" && !isValidGoldWeight(weightIn)) || (weightOut.trim() !== "" && !isValidGoldWeight(weightOut))
          ? "وزن‌ها را اصلاح کنید"
          : undefined
      }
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
        <NumberInput rule={GOLD_WEIGHT_RULE} data-autofocus text={weightIn} onTextChange={(t) => setWeightIn(t)} />
      </Field>
      <Field label="وزن آب‌شده تحویلی (گرم)">
        <NumberInput rule={GOLD_WEIGHT_RULE} text={weightOut} onTextChange={(t) => setWeightOut(t)} />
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
