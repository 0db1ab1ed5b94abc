"use client";

import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Code, PublicLink, ViewDialog, useFormState } from "@/frame/ui";
import { toPersianDigits, type NumberFieldRule, NUMBER_RULES, serviceRialOrZero } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { createPiece, boughtPieceSettlement, sellPieceSettlement } from "./queries";
import { type CraftPiece, CRAFTS, verifyAddress, pieceBody, type PieceForm } from "./model";

/** The commission box: a percentage with its fraction, "," not taken as a thousands mark, read as `readPercent` reads it. */
export const COMMISSION_RULE: NumberFieldRule = NUMBER_RULES.percentBp;

export function RegisterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const state = useFormState<PieceForm>({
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
  const form = state.values;
  const owned = form.mode === "owned";
  const ready =
    form.artist !== null &&
    form.title.trim().length >= 2 &&
    form.price !== null &&
    form.price !== 0n &&
    (!owned || form.buyPrice !== null);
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
            : undefined
      }
      settle={
        owned && form.buyPrice !== null
          ? {
              total: form.buyPrice,
              allowCredit: true,
              title: "خرید " + form.title.trim(),
              write: boughtPieceSettlement(pieceBody(form)),
              success: notice,
            }
          : null
      }
      direct={
        owned
          ? null
          : async () => {
              return createPiece(qc, pieceBody(form));
            }
      }
      successMessage={notice}
      form={state}
      columns={2}
      fields={[
        { kind: "text", name: "title", label: "عنوان اثر" },
        personField<PieceForm>("artist", { label: "هنرمند" }),
        { kind: "select", name: "craft", label: "رشته", options: CRAFTS },
        { kind: "text", name: "city", label: "شهر" },
        { kind: "text", name: "materials", label: "مواد" },
        { kind: "text", name: "dimensions", label: "ابعاد" },
        { kind: "number", name: "year", label: "سال ساخت (شمسی)", rule: "count" },
        {
          kind: "select",
          name: "mode",
          label: "نوع",
          options: [
            { value: "consignment", label: "امانی هنرمند" },
            { value: "owned", label: "ملکی (خرید)" },
          ],
        },
        { kind: "money", name: "price", label: "قیمت فروش" },
        { kind: "money", name: "buyPrice", label: "قیمت خرید", hidden: !owned },
        { kind: "number", name: "commission", label: "حق‌العمل (درصد)", rule: COMMISSION_RULE, hidden: owned },
      ]}
    />
  );
}

export function SellDialog({ piece, onClose }: { piece: CraftPiece; onClose: () => void }) {
  const form = useFormState({ buyer: null as Person | null, price: serviceRialOrZero(piece.price) as bigint | null });
  const { buyer, price } = form.values;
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
              write: sellPieceSettlement(piece.id, { buyerId: buyer.id, price: price.toString() }),
              success: `«${piece.title}» فروخته شد`,
            }
          : null
      }
      form={form}
      fields={[personField<typeof form.values>("buyer", { label: "خریدار" }), { kind: "money", name: "price", label: "قیمت" }]}
    />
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
            {piece.verifyCode ? <PublicLink url={address} /> : "—"}
          </div>
        </div>
      </div>
    </ViewDialog>
  );
}
