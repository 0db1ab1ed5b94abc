"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, MoneyInput, NumberInput, Select, useToast } from "@/frame/ui";
import { lineDecimal, readTypedNumber } from "@/framework/value";
import { TILE_GRADES } from "./config";
import { kashiLotKeys } from "./queries";
import { area3, tileAreas, type TileStock } from "./model";

export function NewTileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [name, setName] = useState("");
  const [grade, setGrade] = useState<string>(TILE_GRADES[0]);
  const [width, setWidth] = useState("60");
  const [length, setLength] = useState("60");
  const [pieces, setPieces] = useState("4");
  const [price, setPrice] = useState<bigint | null>(null);
  const w = lineDecimal(width);
  const l = lineDecimal(length);
  const p = lineDecimal(pieces);
  const preview = w !== null && l !== null && p !== null ? tileAreas(w, l, p) : null;
  const ready = name.trim().length >= 2 && preview !== null && price !== null && price !== 0n;

  const save = async () => {
    if (!ready || w === null || l === null || p === null || price === null) return false;
    await apiRequest("/kashi/tiles", {
      method: "POST",
      body: { name, widthCm: w, heightCm: l, piecesPerCarton: p, grade, pricePerM2: price.toString() },
    });
    toast("کاشی با واحدهای کارتن و عدد ساخته شد", "success");
    await invalidateAfterWrite(qc, kashiLotKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="کاشی جدید"
      submitLabel="ساخت"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام", price === null && "قیمت هر متر مربع"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : preview === null
            ? "عرض، طول و تعداد در کارتن را اصلاح کنید"
            : price === 0n
              ? { text: "«قیمت هر متر مربع» باید بیشتر از صفر باشد", field: "قیمت هر متر مربع" }
              : undefined
      }
      successMessage={null}
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="درجه">
          <Select value={grade} onChange={(e) => setGrade(e.target.value)}>
            {TILE_GRADES.map((g) => (
              <option key={g} value={g}>
                {g}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="عرض (سانتی‌متر)">
          <NumberInput rule="lineMeasure" text={width} onTextChange={setWidth} />
        </Field>
        <Field label="طول (سانتی‌متر)">
          <NumberInput rule="lineMeasure" text={length} onTextChange={setLength} />
        </Field>
        <Field label="تعداد در کارتن">
          <NumberInput rule="lineMeasure" text={pieces} onTextChange={setPieces} />
        </Field>
        <Field label="قیمت هر متر مربع">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
      {preview && (
        <p className="mt-3 text-sm" data-testid="tile-preview">
          {`هر عدد ${area3(preview.pieceM2)} متر، هر کارتن ${area3(preview.cartonM2)} متر مربع`}
        </p>
      )}
    </FormDialog>
  );
}

export function BreakageDialog({ tile, lot, onClose }: { tile: TileStock; lot: string; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [qty, setQty] = useState(tile.cartonM2 ? String(tile.cartonM2) : "");
  const [reason, setReason] = useState("");
  const read = readTypedNumber(qty, "lineMeasure");
  const amount = read.ok && read.value !== null ? Number(read.text) : 0;
  const ready = read.ok && amount > 0 && reason.trim().length >= 2;

  const save = async () => {
    if (!ready || !read.ok) return false;
    await apiRequest("/kashi/breakage", { method: "POST", body: { itemId: tile.itemId, lot, qtyM2: read.text, reason } });
    toast("شکستگی ثبت شد", "success");
    await invalidateAfterWrite(qc, kashiLotKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`شکستگی ${tile.name} — لات ${lot}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[qty.trim() === "" && "متراژ شکسته (متر مربع)", reason.trim() === "" && "علت"]}
      submitDisabledReason={
        qty.trim() !== "" && !(read.ok && amount > 0)
          ? { text: "«متراژ شکسته» باید بیشتر از صفر باشد", field: "متراژ شکسته (متر مربع)" }
          : reason.trim().length === 1
            ? { text: "«علت» دست‌کم دو حرف است", field: "علت" }
            : undefined
      }
      successMessage={null}
      onSubmit={save}
    >
      <div className="space-y-3">
        <Field label="متراژ شکسته (متر مربع)">
          <NumberInput rule="lineMeasure" text={qty} onTextChange={setQty} />
        </Field>
        <Field label="علت">
          <Input value={reason} onChange={(e) => setReason(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
