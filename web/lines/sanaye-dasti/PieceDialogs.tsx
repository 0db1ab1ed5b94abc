"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Code, Field, Input, MoneyInput, NumberInput, Select, ViewDialog } from "@/frame/ui";
import { toPersianDigits, type NumberFieldRule, NUMBER_RULES } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { WRITE_KEYS } from "./queries";
import { type PieceMode, type CraftPiece, CRAFTS, verifyAddress, rials, pieceBody, type PieceForm } from "./model";

/** The commission box: a percentage with its fraction, "," not taken as a thousands mark. */
export const COMMISSION_RULE: NumberFieldRule = NUMBER_RULES.ratio;

export function RegisterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [form, setForm] = useState<PieceForm>({
    title: "",
    artist: null,
    craft: CRAFTS[0].value,
    city: "",
    materials: "",
    dimensions: "",
    year: "",
    mode: "consignment",
    price: null,
    buyPrice: null,
    commission: "25",
  });
  const set = (patch: Partial<PieceForm>) => setForm((f) => ({ ...f, ...patch }));
  const owned = form.mode === "owned";
  const ready =
    form.artist !== null &&
    form.title.trim().length >= 2 &&
    form.price !== null &&
    form.price !== 0n &&
    (!owned || (form.buyPrice !== null && form.buyPrice !== 0n));
  const notice = (answer: unknown) => {
    const a = (answer ?? {}) as { code?: string; verifyCode?: string };
    return `اثر ${a.code ?? ""} ثبت شد — کد اصالت ${a.verifyCode ?? ""}`;
  };

  return (
    <SettleFormDialog
      wide
      onClose={onClose}
      title="ثبت اثر"
      submitLabel={owned ? "پرداخت و ثبت" : "ثبت امانی"}
      submitDisabled={!ready}
      missing={[
        form.title.trim() === "" && "عنوان اثر",
        form.artist === null && "هنرمند",
        form.price === null && "قیمت فروش",
        owned && form.buyPrice === null && "قیمت خرید",
      ]}
      submitDisabledReason={
        form.title.trim().length === 1
          ? { text: "«عنوان اثر» دست‌کم دو حرف است", field: "عنوان اثر" }
          : form.price === 0n
            ? { text: "«قیمت فروش» باید بیشتر از صفر باشد", field: "قیمت فروش" }
            : owned && form.buyPrice === 0n
              ? { text: "«قیمت خرید» باید بیشتر از صفر باشد", field: "قیمت خرید" }
              : undefined
      }
      settle={
        owned && form.buyPrice !== null
          ? {
              total: form.buyPrice,
              allowCredit: true,
              title: "خرید " + form.title.trim(),
              path: "/sanaye-dasti/pieces",
              body: pieceBody(form),
              member: "payments",
              success: notice,
              invalidate: WRITE_KEYS,
            }
          : null
      }
      direct={
        owned
          ? null
          : async () => {
              const answer = await apiRequest("/sanaye-dasti/pieces", { method: "POST", body: pieceBody(form) });
              await invalidateAfterWrite(qc, ...WRITE_KEYS);
              return answer;
            }
      }
      successMessage={notice}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="عنوان اثر">
          <Input value={form.title} onChange={(e) => set({ title: e.target.value })} />
        </Field>
        <Field label="هنرمند">
          <PersonPicker label="هنرمند" value={form.artist} onChange={(artist) => set({ artist })} />
        </Field>
        <Field label="رشته">
          <Select value={form.craft} onChange={(e) => set({ craft: e.target.value })}>
            {CRAFTS.map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="شهر">
          <Input value={form.city} onChange={(e) => set({ city: e.target.value })} />
        </Field>
        <Field label="مواد">
          <Input value={form.materials} onChange={(e) => set({ materials: e.target.value })} />
        </Field>
        <Field label="ابعاد">
          <Input value={form.dimensions} onChange={(e) => set({ dimensions: e.target.value })} />
        </Field>
        <Field label="سال ساخت (شمسی)">
          <NumberInput text={form.year} onTextChange={(year) => set({ year })} />
        </Field>
        <Field label="نوع">
          <Select value={form.mode} onChange={(e) => set({ mode: e.target.value as PieceMode })}>
            <option value="consignment">امانی هنرمند</option>
            <option value="owned">ملکی (خرید)</option>
          </Select>
        </Field>
        <Field label="قیمت فروش">
          <MoneyInput value={form.price} onValueChange={(price) => set({ price })} />
        </Field>
        {owned ? (
          <Field label="قیمت خرید">
            <MoneyInput value={form.buyPrice} onValueChange={(buyPrice) => set({ buyPrice })} />
          </Field>
        ) : (
          <Field label="حق‌العمل (درصد)">
            <NumberInput rule={COMMISSION_RULE} text={form.commission} onTextChange={(commission) => set({ commission })} />
          </Field>
        )}
      </div>
    </SettleFormDialog>
  );
}

export function SellDialog({ piece, onClose }: { piece: CraftPiece; onClose: () => void }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(rials(piece.price));
  const ready = buyer !== null && price !== null && price !== 0n;
  const title = "فروش " + piece.title;
  return (
    <SettleFormDialog
      onClose={onClose}
      title={title}
      submitLabel="تسویه"
      missing={[buyer === null && "خریدار", price === null && "قیمت"]}
      submitDisabledReason={price === 0n ? { text: "«قیمت» باید بیشتر از صفر باشد", field: "قیمت" } : undefined}
      settle={
        ready
          ? {
              total: price,
              allowCredit: true,
              title,
              path: `/sanaye-dasti/pieces/${piece.id}/sell`,
              body: { buyerId: buyer.id, price: price.toString() },
              member: "payments",
              success: `«${piece.title}» فروخته شد`,
              invalidate: WRITE_KEYS,
            }
          : null
      }
    >
      <div className="grid gap-3">
        <Field label="خریدار">
          <PersonPicker label="خریدار" value={buyer} onChange={setBuyer} />
        </Field>
        <Field label="قیمت">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}

export function IdentityCard({ piece, onClose }: { piece: CraftPiece; onClose: () => void }) {
  const { tenantId } = useSession();
  // A piece the answer gives no authenticity code has no address to check it at.
  const address = piece.verifyCode ? verifyAddress(tenantId ?? "", piece.verifyCode) : null;
  const pairs: Array<[string, string]> = [
    ["اثر", piece.title],
    ["هنرمند", piece.artist],
    ["رشته", piece.craftLabel],
    ["شهر", piece.city],
    ["مواد", piece.materials],
    ["ابعاد", piece.dimensions],
    ["سال ساخت", piece.year ? toPersianDigits(piece.year) : ""],
  ];
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={
        <>
          {"شناسنامه اثر "}
          <Code>{piece.code}</Code>
        </>
      }
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area space-y-3">
        <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 text-sm">
          {pairs.map(([label, value]) => (
            <div key={label} className="contents">
              <dt className="text-gray-600 dark:text-gray-400">{label}</dt>
              <dd>{value || "—"}</dd>
            </div>
          ))}
        </dl>
        <div className="rounded-lg border-2 border-gray-700 p-3 text-center dark:border-gray-300">
          <div className="text-sm">کد اصالت</div>
          <div dir="ltr" className="font-mono text-2xl tracking-[0.3em]" data-testid="verify-code">
            {piece.verifyCode || "—"}
          </div>
          <div className="text-xs" data-testid="verify-address">
            {address ? <Code kind="link">{address}</Code> : "—"}
          </div>
        </div>
      </div>
    </ViewDialog>
  );
}
