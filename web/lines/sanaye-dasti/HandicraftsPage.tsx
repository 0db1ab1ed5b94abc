"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  type BadgeTone,
  ViewDialog,
} from "@/frame/ui";
import { digitsAndDot, joinParts, percentToBp, toPersianDigits, type NumberFieldRule, type RialAmount, NUMBER_RULES } from "@/framework/value";
import { SettleAndPost, SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SANAYE_DASTI_LINE } from "./config";
import { ART_PIECES_KEY, artPiecesQuery } from "./queries";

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

export { ART_PIECES_KEY } from "./queries";
const WRITE_KEYS = [ART_PIECES_KEY];

/** The public address where a buyer checks a piece's authenticity code. */
export function verifyAddress(tenantId: string, verifyCode: string): string {
  return window.location.origin + "/verify?t=" + tenantId + "&c=" + encodeURIComponent(verifyCode);
}

/** A rial amount from the wire; 0 when missing or unreadable. */
function rials(value: string | null | undefined): RialAmount {
  if (value === null || value === undefined) return 0n;
  return /^-?\d+$/.test(String(value).trim()) ? BigInt(String(value).trim()) : 0n;
}

/** The register body: optional texts left out when empty, the year null when empty or 0, mode's own members. */
export function pieceBody(form: PieceForm): Record<string, unknown> {
  const body: Record<string, unknown> = { title: form.title.trim(), artistId: form.artist?.id ?? null, craft: form.craft };
  for (const key of ["city", "materials", "dimensions"] as const) {
    const v = form[key].trim();
    if (v !== "") body[key] = v;
  }
  const year = digitsAndDot(form.year);
  body.year = year === 0 ? null : year;
  body.mode = form.mode;
  body.price = (form.price ?? 0n).toString();
  if (form.mode === "owned") body.buyPrice = (form.buyPrice ?? 0n).toString();
  else body.commissionBp = percentToBp(String(digitsAndDot(form.commission)));
  return body;
}

/** The commission box: a percentage with its fraction, "," not taken as a thousands mark. */
const COMMISSION_RULE: NumberFieldRule = NUMBER_RULES.ratio;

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

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function HandicraftsPage() {
  return (
    <LineGate line={SANAYE_DASTI_LINE}>
      <Pieces />
    </LineGate>
  );
}

function Pieces() {
  const { can } = useSession();
  const [registering, setRegistering] = useState(false);
  const [card, setCard] = useState<CraftPiece | null>(null);
  const [selling, setSelling] = useState<CraftPiece | null>(null);
  const [paying, setPaying] = useState<{ piece: CraftPiece; open: boolean } | null>(null);
  const list = useQuery(artPiecesQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="آثار و شناسنامه"
        description="شناسنامه با کد اصالت، اثر ملکی یا امانی هنرمند"
        actions={can("purchase.invoice.create") && <Button onClick={() => setRegistering(true)}>ثبت اثر</Button>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "اثری ثبت نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کد</Th>
                  <Th>اثر</Th>
                  <Th>هنرمند</Th>
                  <Th>نوع</Th>
                  <Th>قیمت</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((p) => {
                  const due = rials(p.artistDue);
                  return (
                    <tr key={p.id} data-testid={`piece-${p.code}`}>
                      <Td>
                        <Code>{p.code}</Code>
                      </Td>
                      <Td>
                        <div>{p.title}</div>
                        <div className={muted}>{joinParts([p.craftLabel, p.city].filter((x) => x))}</div>
                      </Td>
                      <Td>{p.artist}</Td>
                      <Td>{p.mode === "owned" ? <Badge tone="neutral">ملکی</Badge> : <Badge tone="amber">امانی</Badge>}</Td>
                      <Td>
                        <Money value={rials(p.status === "sold" && p.salePrice ? p.salePrice : p.price)} />
                      </Td>
                      <Td>
                        <StatusBadge map={PIECE_STATUSES} value={p.status} />
                        {due > 0n && (
                          <div className={muted}>
                            {"سهم هنرمند "}
                            <Money value={due} />
                          </div>
                        )}
                      </Td>
                      <Td>
                        <div className="flex flex-wrap gap-1">
                          <Button size="sm" variant="secondary" aria-label={`شناسنامه ${p.title}`} onClick={() => setCard(p)}>
                            شناسنامه
                          </Button>
                          {can("sales.invoice.create") && p.status === "stock" && (
                            <Button size="sm" aria-label={`فروش ${p.title}`} onClick={() => setSelling(p)}>
                              فروش
                            </Button>
                          )}
                          {can("treasury.receive") && due > 0n && (
                            <Button size="sm" variant="secondary" aria-label={`تسویه هنرمند ${p.title}`} onClick={() => setPaying({ piece: p, open: true })}>
                              تسویه هنرمند
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      {registering && <RegisterDialog onClose={() => setRegistering(false)} />}
      {card && <IdentityCard piece={card} onClose={() => setCard(null)} />}
      {selling && <SellDialog piece={selling} onClose={() => setSelling(null)} />}
      {paying && (
        <SettleAndPost
          open={paying.open}
          onClose={() => setPaying((p) => (p ? { ...p, open: false } : p))}
          total={rials(paying.piece.artistDue)}
          allowCredit={false}
          title={`تسویه با ${paying.piece.artist} — ${paying.piece.title}`}
          path={`/sanaye-dasti/pieces/${paying.piece.id}/payout`}
          member="payments"
          success="تسویه با هنرمند ثبت شد"
          invalidate={WRITE_KEYS}
          onDone={() => setPaying(null)}
        />
      )}
    </div>
  );
}

function RegisterDialog({ onClose }: { onClose: () => void }) {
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

function SellDialog({ piece, onClose }: { piece: CraftPiece; onClose: () => void }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(rials(piece.price));
  const ready = buyer !== null && price !== null && price !== 0n;
  const title = "فروش " + piece.title;
  return (
    <SettleFormDialog
      onClose={onClose}
      title={title}
      submitLabel="تسویه"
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

function IdentityCard({ piece, onClose }: { piece: CraftPiece; onClose: () => void }) {
  const { tenantId } = useSession();
  const address = verifyAddress(tenantId ?? "", piece.verifyCode);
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
            {piece.verifyCode}
          </div>
          <div dir="ltr" className="break-all text-xs" data-testid="verify-address">
            {address}
          </div>
        </div>
      </div>
    </ViewDialog>
  );
}
