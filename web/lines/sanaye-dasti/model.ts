import type { BadgeTone } from "@/frame/ui";
import { publicUrl } from "@/frame/platform";
import { readPercent, typedNumberOr } from "@/framework/value";
import { type Person } from "@/shared/lookups";

export type PieceMode = "owned" | "consignment";

/** One piece of the list. */
export interface CraftPiece {
  id: string;
  code: string;
  title: string;
  artist: string;
  craftLabel: string;
  city: string;
  materials: string;
  dimensions: string;
  year: number | null;
  mode: PieceMode;
  price: string;
  salePrice?: string | null;
  status: string;
  artistDue?: string | null;
  verifyCode: string;
}

/** The crafts of the select, in its order; the first is the default. */
export const CRAFTS: ReadonlyArray<{ value: string; label: string }> = [
  { value: "minakari", label: "میناکاری" },
  { value: "khatam", label: "خاتم‌کاری" },
  { value: "ghalamzani", label: "قلمزنی" },
  { value: "sofal", label: "سفال و سرامیک" },
  { value: "monabat", label: "منبت" },
  { value: "firouzeh", label: "فیروزه‌کوبی" },
  { value: "termeh", label: "ترمه" },
  { value: "ghalamkar", label: "قلمکار" },
  { value: "naghashi", label: "نگارگری و تذهیب" },
  { value: "shisheh", label: "شیشه‌گری" },
  { value: "other", label: "سایر رشته‌ها" },
];

export const PIECE_STATUSES: Readonly<Record<string, { label: string; tone: BadgeTone }>> = {
  stock: { label: "موجود", tone: "blue" },
  sold: { label: "فروخته", tone: "green" },
  returned: { label: "مرجوع به هنرمند", tone: "neutral" },
};

/** The public address where a buyer checks a piece's authenticity code; null where there is no public address to give. */
export function verifyAddress(tenantId: string, verifyCode: string): string | null {
  return publicUrl("verify", { t: tenantId, c: verifyCode });
}


/** The register body: optional texts left out when empty, the year null when empty or 0, mode's own members. */
export function pieceBody(form: PieceForm): Record<string, unknown> {
  const body: Record<string, unknown> = { title: form.title.trim(), artistId: form.artist?.id ?? null, craft: form.craft };
  for (const key of ["city", "materials", "dimensions"] as const) {
    const v = form[key].trim();
    if (v !== "") body[key] = v;
  }
  const year = typedNumberOr(form.year, "count", 0) ?? 0;
  body.year = year === 0 ? null : year;
  body.mode = form.mode;
  body.price = (form.price ?? 0n).toString();
  if (form.mode === "owned") body.buyPrice = (form.buyPrice ?? 0n).toString();
  else {
    // Read from the typed text, never through a JavaScript number ("0.0000001" is no "1e-7").
    const commission = readPercent(form.commission);
    body.commissionBp = commission.ok ? commission.bp : 0;
  }
  return body;
}

export interface PieceForm {
  title: string;
  artist: Person | null;
  craft: string;
  city: string;
  materials: string;
  dimensions: string;
  year: string;
  mode: PieceMode;
  price: bigint | null;
  buyPrice: bigint | null;
  commission: string;
}
