"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, useFormState, useToast } from "@/frame/ui";
import { lineDecimal, readTypedNumber } from "@/framework/value";
import { TILE_GRADES } from "./config";
import { createTile, lotsWritten, recordBreakage } from "./queries";
import { area3, tileAreas, type TileStock } from "./model";

export function NewTileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ name: "", grade: TILE_GRADES[0] as string, width: "60", length: "60", pieces: "4", price: null as bigint | null });
  const { name, grade, width, length, pieces, price } = form.values;
  const w = lineDecimal(width);
  const l = lineDecimal(length);
  // Tiles come whole in a carton: a fraction is refused by the box.
  const p = lineDecimal(pieces, "lineCount");
  const preview = w !== null && l !== null && p !== null ? tileAreas(w, l, p) : null;
  const ready = name.trim().length >= 2 && preview !== null && price !== null && price !== 0n;

  const save = async () => {
    if (!ready || w === null || l === null || p === null || price === null) return false;
    await createTile({ name, widthCm: w, heightCm: l, piecesPerCarton: p, grade, pricePerM2: price.toString() });
    toast("کاشی با واحدهای کارتن و عدد ساخته شد", "success");
    await lotsWritten(qc);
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
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "select", name: "grade", label: "درجه", options: TILE_GRADES.map((g) => ({ value: g, label: g })) },
        { kind: "number", name: "width", label: "عرض (سانتی‌متر)", rule: "lineMeasure" },
        { kind: "number", name: "length", label: "طول (سانتی‌متر)", rule: "lineMeasure" },
        { kind: "number", name: "pieces", label: "تعداد در کارتن", rule: "lineCount" },
        { kind: "money", name: "price", label: "قیمت هر متر مربع" },
      ]}
    >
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
  const form = useFormState({ qty: tile.cartonM2 ? String(tile.cartonM2) : "", reason: "" });
  const { qty, reason } = form.values;
  const read = readTypedNumber(qty, "lineMeasure");
  const amount = read.ok && read.value !== null ? Number(read.text) : 0;
  const ready = read.ok && amount > 0 && reason.trim().length >= 2;

  const save = async () => {
    if (!ready || !read.ok) return false;
    await recordBreakage({ itemId: tile.itemId, lot, qtyM2: read.text, reason });
    toast("شکستگی ثبت شد", "success");
    await lotsWritten(qc);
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
      form={form}
      fields={[
        { kind: "number", name: "qty", label: "متراژ شکسته (متر مربع)", rule: "lineMeasure" },
        { kind: "text", name: "reason", label: "علت" },
      ]}
    />
  );
}
