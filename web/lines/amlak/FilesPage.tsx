"use client";

import { useState, type Dispatch, type SetStateAction } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  CodeInput,
  DateInput,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LineGate,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  addDaysAtNoon,
  localNoonTimestamp,
  thresholdTone,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, formatMoney, joinParts, readPercent, toPersianDigits, type IsoDate } from "@/framework/value";
import { typedNumberOr, rialsOrZero } from "@/archetypes/shared/lineKit";
import type { EntityId } from "@/shared/vocabulary";
import { AMLAK_LINE } from "./config";
import { estateBoardKeys, estateBoardQuery } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;
export type DealType = "sale" | "rent";

export interface EstateFile {
  id: EntityId;
  number: string;
  title: string;
  dealType: DealType;
  propertyType: string;
  typeLabel: string;
  district: string | null;
  areaM2: number;
  rooms: number;
  price?: Amount | null;
  deposit?: Amount | null;
  rent?: Amount | null;
  owner: string;
  features: string[];
}

export interface EstateMatch {
  fileId: EntityId;
  number: string;
  title: string;
  district: string | null;
  score: number;
}

export interface EstateSeeker {
  id: EntityId;
  person: string;
  dealType: DealType;
  propertyType: string | null;
  maxPrice?: Amount | null;
  maxDeposit?: Amount | null;
  maxRent?: Amount | null;
  minArea?: number | null;
  districts: string[];
  matches: EstateMatch[];
}

export interface EstateRenewal {
  id: EntityId;
  title: string;
  lessor: string;
  tenant: string;
  endsAt: string;
  daysLeft: number;
  deposit: Amount;
  rent: Amount;
  reminded: boolean;
}

export interface EstateBoard {
  renewals: EstateRenewal[];
  seekers: EstateSeeker[];
  files: EstateFile[];
}

export const ESTATE_BOARD_KEY = estateBoardKeys.all;
const WRITE_KEYS = [estateBoardKeys.all, DASHBOARD_KEY];

export const DEAL_LABELS: Record<DealType, string> = { sale: "فروش", rent: "رهن و اجاره" };
const SEEKER_DEAL_LABELS: Record<DealType, string> = { sale: "خرید", rent: "رهن و اجاره" };

export const PROPERTY_TYPES = [
  { value: "apartment", label: "آپارتمان" },
  { value: "villa", label: "ویلایی" },
  { value: "land", label: "زمین" },
  { value: "shop", label: "مغازه" },
  { value: "office", label: "دفتر اداری" },
  { value: "warehouse", label: "انبار/سوله" },
] as const;

export const FEATURES = [
  { value: "parking", label: "پارکینگ" },
  { value: "elevator", label: "آسانسور" },
  { value: "storage", label: "انباری" },
  { value: "balcony", label: "بالکن" },
  { value: "renovated", label: "بازسازی‌شده" },
  { value: "furnished", label: "مبله" },
] as const;

/** A floor area in square metres, to two fraction digits: the files keep no finer area. */
const AREA_RULE = { decimals: 2 } as const;
const muted = "text-xs text-gray-600 dark:text-gray-400";

const propertyLabel = (value: string | null) => PROPERTY_TYPES.find((p) => p.value === value)?.label ?? value ?? "";
const featureLabels = (values: readonly string[]) =>
  joinParts(values.map((v) => FEATURES.find((f) => f.value === v)?.label ?? v));
const amountText = (value: Amount | null | undefined) =>
  value === null || value === undefined || value === "" ? "—" : formatMoney(rialsOrZero(value));

/** A seeker's districts as typed: split at "،" or ",", each part trimmed, empty parts dropped. */
export function splitDistricts(text: string): string[] {
  return text
    .split(/[،,]/)
    .map((part) => part.trim())
    .filter((part) => part !== "");
}

/** A match's badge tone: green from 80, amber from 50, else grey. */
export function matchTone(score: number): BadgeTone {
  return thresholdTone(score, [{ atLeast: 80, tone: "green" }, { atLeast: 50, tone: "amber" }], "neutral");
}

/** The agent's share in basis points: the typed percent with an agent, else 0; null while unreadable. */
export function agentShareBp(hasAgent: boolean, typed: string): number | null {
  if (!hasAgent) return 0;
  const read = readPercent(typed);
  return read.ok ? read.bp : null;
}

export function FilesPage() {
  return (
    <LineGate line={AMLAK_LINE}>
      <EstateFiles />
    </LineGate>
  );
}

type Open =
  | { kind: "file" }
  | { kind: "seeker" }
  | { kind: "contract"; seeker: EstateSeeker; match: EstateMatch; file: EstateFile | null }
  | null;

function EstateFiles() {
  const { can } = useSession();
  const writes = can("sales.invoice.create");
  const board = useQuery(estateBoardQuery());
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);

  let body;
  if (board.isError && board.fetchStatus !== "fetching") {
    body = <ErrorState message={errorText(board.error)} onRetry={() => void board.refetch()} />;
  } else if (!board.data) {
    body = <LoadingState />;
  } else {
    const { renewals, seekers, files } = board.data;
    body = (
      <>
        {renewals.length > 0 && <RenewalsCard renewals={renewals} writes={writes} />}
        <SeekersCard
          seekers={seekers}
          writes={writes}
          onContract={(seeker, match) =>
            setOpen({ kind: "contract", seeker, match, file: files.find((f) => String(f.id) === String(match.fileId)) ?? null })
          }
        />
        <FilesCard files={files} />
      </>
    );
  }

  return (
    <div className="space-y-4">
      <PageHeader
        title="فایل‌ها و متقاضیان"
        description="تطبیق خودکار، قرارداد با کمیسیون طبق تعرفه و یادآور تمدید اجاره"
        actions={
          writes ? (
            <>
              <Button variant="secondary" onClick={() => setOpen({ kind: "seeker" })}>
                متقاضی جدید
              </Button>
              <Button onClick={() => setOpen({ kind: "file" })}>فایل جدید</Button>
            </>
          ) : null
        }
      />
      {body}
      {open?.kind === "file" && <FileDialog onClose={close} />}
      {open?.kind === "seeker" && <SeekerDialog onClose={close} />}
      {open?.kind === "contract" && <ContractDialog seeker={open.seeker} match={open.match} file={open.file} onClose={close} />}
    </div>
  );
}

function RenewalsCard({ renewals, writes }: { renewals: readonly EstateRenewal[]; writes: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const remind = (r: EstateRenewal) =>
    run(String(r.id), async () => {
      const { sent } = await apiRequest<{ sent: number }>(`/amlak/renewals/${encodeURIComponent(String(r.id))}/remind`, {
        method: "POST",
      });
      toast(`${toPersianDigits(sent)} پیامک یادآور تمدید ارسال شد`, "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });
  return (
    <Card title="اجاره‌نامه‌های رو به پایان">
      <Table>
        <TableHead columns={["قرارداد", "موجر", "مستأجر", "پایان", "ودیعه / اجاره", ""]} />
        <tbody>
          {renewals.map((r) => (
            <tr key={String(r.id)}>
              <Td>{r.title}</Td>
              <Td>{r.lessor}</Td>
              <Td>{r.tenant}</Td>
              <Td>
                <div>{formatJalali(r.endsAt, "d MMMM yyyy")}</div>
                {r.daysLeft < 0 ? (
                  <Badge tone="red">{toPersianDigits(-r.daysLeft)} روز گذشته</Badge>
                ) : (
                  <Badge tone="amber">{toPersianDigits(r.daysLeft)} روز مانده</Badge>
                )}
              </Td>
              <Td>
                <Money value={r.deposit} /> / <Money value={r.rent} />
              </Td>
              <Td>
                {r.reminded ? (
                  <Badge tone="green">یادآور ارسال شد</Badge>
                ) : (
                  writes && (
                    <Button
                      size="sm"
                      variant="outline"
                      aria-label={`یادآور ${r.title}`}
                      disabled={busy !== null}
                      loading={busy === String(r.id)}
                      onClick={() => void remind(r)}
                    >
                      پیامک یادآور
                    </Button>
                  )
                )}
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}

/** What a seeker asks for, on one line. */
function seekerWants(s: EstateSeeker): string {
  const budget =
    s.dealType === "sale"
      ? s.maxPrice
        ? `تا ${amountText(s.maxPrice)}`
        : null
      : joinParts([`ودیعه تا ${amountText(s.maxDeposit)}`, `اجاره تا ${amountText(s.maxRent)}`]);
  return joinParts([
    budget,
    s.minArea ? `حداقل ${toPersianDigits(s.minArea)} متر` : null,
    s.districts.length > 0 ? s.districts.join("، ") : null,
  ]);
}

function SeekersCard({
  seekers,
  writes,
  onContract,
}: {
  seekers: readonly EstateSeeker[];
  writes: boolean;
  onContract: (seeker: EstateSeeker, match: EstateMatch) => void;
}) {
  return (
    <Card title={`متقاضیان (${toPersianDigits(seekers.length)})`}>
      {seekers.length === 0 ? (
        <EmptyState title="متقاضی فعالی نیست" />
      ) : (
        <div className="grid gap-3 md:grid-cols-2">
          {seekers.map((s) => (
            <div key={String(s.id)} className="space-y-2 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
              <div className="flex flex-wrap items-center gap-2">
                <span className="font-medium">{s.person}</span>
                <Badge tone="blue">{joinParts([DEAL_LABELS[s.dealType] ?? s.dealType, s.propertyType ? propertyLabel(s.propertyType) : null])}</Badge>
              </div>
              <div className={muted}>{seekerWants(s)}</div>
              {s.matches.length === 0 ? (
                <div className={muted}>فایل منطبقی نیست</div>
              ) : (
                <ul className="space-y-1">
                  {s.matches.map((m) => (
                    <li key={String(m.fileId)} className="flex flex-wrap items-center gap-2 text-sm">
                      <span>
                        فایل {toPersianDigits(m.number)}: {m.title}
                        {m.district ? ` — ${m.district}` : ""}
                      </span>
                      <Badge tone={matchTone(m.score)}>{toPersianDigits(m.score)}٪</Badge>
                      {writes && (
                        <Button
                          size="sm"
                          variant="outline"
                          aria-label={`قرارداد ${s.person} فایل ${m.number}`}
                          onClick={() => onContract(s, m)}
                        >
                          قرارداد
                        </Button>
                      )}
                    </li>
                  ))}
                </ul>
              )}
            </div>
          ))}
        </div>
      )}
    </Card>
  );
}

function FilesCard({ files }: { files: readonly EstateFile[] }) {
  return (
    <Card title={`فایل‌ها (${toPersianDigits(files.length)})`}>
      {files.length === 0 ? (
        <EmptyState title="فایل فعالی نیست" />
      ) : (
        <Table>
          <TableHead columns={["شماره", "عنوان", "نوع", "محله", "متراژ / اتاق", "قیمت", "مالک", "امکانات"]} />
          <tbody>
            {files.map((f) => (
              <tr key={String(f.id)}>
                <Td>{toPersianDigits(f.number)}</Td>
                <Td>{f.title}</Td>
                <Td>{joinParts([DEAL_LABELS[f.dealType] ?? f.dealType, f.typeLabel])}</Td>
                <Td>{f.district || "—"}</Td>
                <Td>{joinParts([`${toPersianDigits(f.areaM2)} م`, `${toPersianDigits(f.rooms)} خواب`])}</Td>
                <Td>
                  {f.dealType === "rent" ? (
                    <>
                      <Money value={f.deposit} /> / <Money value={f.rent} />
                    </>
                  ) : (
                    <Money value={f.price} />
                  )}
                </Td>
                <Td>{f.owner}</Td>
                <Td>{featureLabels(f.features) || "—"}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

function FeatureChecks({ label, value, onChange }: { label: string; value: string[]; onChange: (next: string[]) => void }) {
  return (
    <fieldset className="md:col-span-2">
      <legend className="mb-1 text-sm font-medium text-gray-700 dark:text-gray-300">{label}</legend>
      <div className="flex flex-wrap gap-3">
        {FEATURES.map((f) => (
          <label key={f.value} className="flex items-center gap-1 text-sm">
            <input
              type="checkbox"
              checked={value.includes(f.value)}
              onChange={(e) => onChange(e.target.checked ? [...value, f.value] : value.filter((v) => v !== f.value))}
            />
            {f.label}
          </label>
        ))}
      </div>
    </fieldset>
  );
}

/** The amounts of a deal: a price for a sale, a deposit and a rent for a rent. */
type DealAmounts = { price: bigint | null; deposit: bigint | null; rent: bigint | null };
const NO_AMOUNTS: DealAmounts = { price: null, deposit: null, rent: null };
const DEAL_AMOUNTS: Record<DealType, readonly (keyof DealAmounts)[]> = { sale: ["price"], rent: ["deposit", "rent"] };

/** The chosen deal type's amounts as decimal texts (null where not entered); the other type's are never sent. */
function chosenAmounts(dealType: DealType, amounts: DealAmounts): Partial<Record<keyof DealAmounts, string | null>> {
  return Object.fromEntries(DEAL_AMOUNTS[dealType].map((name) => [name, amounts[name]?.toString() ?? null]));
}

/** The amount boxes of the chosen deal type; all three amounts stay in the form while the type is switched. */
function DealAmountFields({
  dealType,
  labels,
  value,
  onChange,
}: {
  dealType: DealType;
  labels: Record<keyof DealAmounts, string>;
  value: DealAmounts;
  onChange: Dispatch<SetStateAction<DealAmounts>>;
}) {
  return (
    <>
      {DEAL_AMOUNTS[dealType].map((name) => (
        <Field key={name} label={labels[name]}>
          <MoneyInput value={value[name]} onValueChange={(v) => onChange((a) => ({ ...a, [name]: v }))} />
        </Field>
      ))}
    </>
  );
}

function PropertyTypeSelect({ value, onChange, any }: { value: string; onChange: (v: string) => void; any?: string }) {
  return (
    <Select value={value} onChange={(e) => onChange(e.target.value)}>
      {any !== undefined && <option value="">{any}</option>}
      {PROPERTY_TYPES.map((p) => (
        <option key={p.value} value={p.value}>
          {p.label}
        </option>
      ))}
    </Select>
  );
}

function FileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [owner, setOwner] = useState<Person | null>(null);
  const [title, setTitle] = useState("");
  const [dealType, setDealType] = useState<DealType>("sale");
  const [propertyType, setPropertyType] = useState<string>("apartment");
  const [district, setDistrict] = useState("");
  const [area, setArea] = useState("");
  const [rooms, setRooms] = useState("");
  const [floor, setFloor] = useState("");
  const [buildYear, setBuildYear] = useState("");
  // Both deal types' amounts are kept, so switching back and forth loses nothing; only the chosen type's are sent.
  const [amounts, setAmounts] = useState<DealAmounts>(NO_AMOUNTS);
  const [features, setFeatures] = useState<string[]>([]);

  const areaValue = typedNumberOr(area, AREA_RULE, null);
  const roomsValue = typedNumberOr(rooms, "count", 0);
  const floorValue = typedNumberOr(floor, "signedCount", null);
  const yearValue = typedNumberOr(buildYear, "count", null);
  const ready =
    owner !== null &&
    title.trim().length >= 2 &&
    typeof areaValue === "number" &&
    areaValue > 0 &&
    roomsValue !== undefined &&
    floorValue !== undefined &&
    yearValue !== undefined;

  const submit = async () => {
    if (!ready || !owner) return false;
    const body: Record<string, unknown> = {
      ownerId: owner.id,
      dealType,
      propertyType,
      title: title.trim(),
      areaM2: areaValue,
      rooms: roomsValue,
      floor: floorValue,
      buildYear: yearValue,
      features,
    };
    if (district.trim()) body.district = district.trim();
    for (const [name, text] of Object.entries(chosenAmounts(dealType, amounts))) if (text !== null) body[name] = text;
    const { number } = await apiRequest<{ number: string }>("/amlak/files", { method: "POST", body });
    toast(`فایل ${toPersianDigits(number)} ثبت شد`, "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog open onClose={onClose} title="فایل ملک" submitLabel="ثبت" submitDisabled={!ready} onSubmit={submit} successMessage={null} wide>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مالک">
          <PersonPicker label="مالک" value={owner} onChange={setOwner} />
        </Field>
        <Field label="عنوان">
          <Input value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="نوع معامله">
          <Select value={dealType} onChange={(e) => setDealType(e.target.value as DealType)}>
            <option value="sale">{DEAL_LABELS.sale}</option>
            <option value="rent">{DEAL_LABELS.rent}</option>
          </Select>
        </Field>
        <Field label="نوع ملک">
          <PropertyTypeSelect value={propertyType} onChange={setPropertyType} />
        </Field>
        <Field label="محله">
          <Input value={district} onChange={(e) => setDistrict(e.target.value)} />
        </Field>
        <Field label="متراژ">
          <NumberInput rule={AREA_RULE} text={area} onTextChange={(t) => setArea(t)} />
        </Field>
        <Field label="اتاق خواب">
          <NumberInput rule="count" text={rooms} onTextChange={(t) => setRooms(t)} />
        </Field>
        <Field label="طبقه">
          <NumberInput rule="signedCount" text={floor} onTextChange={(t) => setFloor(t)} />
        </Field>
        <Field label="سال ساخت">
          <NumberInput rule="count" text={buildYear} onTextChange={(t) => setBuildYear(t)} />
        </Field>
        <DealAmountFields dealType={dealType} labels={{ price: "قیمت", deposit: "ودیعه", rent: "اجاره ماهانه" }} value={amounts} onChange={setAmounts} />
        <FeatureChecks label="امکانات" value={features} onChange={setFeatures} />
      </div>
    </FormDialog>
  );
}

function SeekerDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [dealType, setDealType] = useState<DealType>("sale");
  const [propertyType, setPropertyType] = useState("");
  const [minArea, setMinArea] = useState("");
  const [amounts, setAmounts] = useState<DealAmounts>(NO_AMOUNTS);
  const [districts, setDistricts] = useState("");
  const [features, setFeatures] = useState<string[]>([]);
  const areaValue = typedNumberOr(minArea, AREA_RULE, null);

  const submit = async () => {
    if (!person || areaValue === undefined) return false;
    const chosen = chosenAmounts(dealType, amounts);
    await apiRequest("/amlak/seekers", {
      method: "POST",
      body: {
        personId: person.id,
        dealType,
        propertyType: propertyType || null,
        maxPrice: chosen.price ?? null,
        maxDeposit: chosen.deposit ?? null,
        maxRent: chosen.rent ?? null,
        minArea: areaValue,
        districts: splitDistricts(districts),
        features,
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="متقاضی"
      submitLabel="ثبت"
      submitDisabled={!person || areaValue === undefined}
      onSubmit={submit}
      successMessage="متقاضی ثبت شد"
      wide
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="متقاضی">
          <PersonPicker label="متقاضی" value={person} onChange={setPerson} />
        </Field>
        <Field label="نوع معامله">
          <Select value={dealType} onChange={(e) => setDealType(e.target.value as DealType)}>
            <option value="sale">{SEEKER_DEAL_LABELS.sale}</option>
            <option value="rent">{SEEKER_DEAL_LABELS.rent}</option>
          </Select>
        </Field>
        <Field label="نوع ملک">
          <PropertyTypeSelect value={propertyType} onChange={setPropertyType} any="فرقی ندارد" />
        </Field>
        <Field label="حداقل متراژ">
          <NumberInput rule={AREA_RULE} text={minArea} onTextChange={(t) => setMinArea(t)} />
        </Field>
        <DealAmountFields
          dealType={dealType}
          labels={{ price: "بودجه حداکثر", deposit: "ودیعه حداکثر", rent: "اجاره حداکثر" }}
          value={amounts}
          onChange={setAmounts}
        />
        <Field label="محله‌ها (با ، جدا کنید)">
          <Input value={districts} onChange={(e) => setDistricts(e.target.value)} />
        </Field>
        <FeatureChecks label="امکانات مورد نیاز" value={features} onChange={setFeatures} />
      </div>
    </FormDialog>
  );
}

function ContractDialog({
  seeker,
  match,
  file,
  onClose,
}: {
  seeker: EstateSeeker;
  match: EstateMatch;
  file: EstateFile | null;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const toast = useToast();
  const dealType = file?.dealType ?? seeker.dealType;
  const rentDeal = dealType === "rent";
  const today = todayIso();
  const [trackingCode, setTrackingCode] = useState("");
  const [agent, setAgent] = useState<Person | null>(null);
  const [share, setShare] = useState("30");
  const [startsOn, setStartsOn] = useState<IsoDate | null>(today);
  const [endsOn, setEndsOn] = useState<IsoDate | null>(addDaysAtNoon(today, 365));
  const shareBp = agentShareBp(agent !== null, share);
  const ready = trackingCode.trim().length >= 4 && shareBp !== null && (!rentDeal || (startsOn !== null && endsOn !== null));

  const parties = rentDeal
    ? `${file?.owner ?? ""} (موجر) ↔ ${seeker.person} (مستأجر)`
    : `${file?.owner ?? ""} (فروشنده) ↔ ${seeker.person} (خریدار)`;
  const terms = rentDeal
    ? joinParts([parties, `ودیعه ${amountText(file?.deposit)}`, `اجاره ${amountText(file?.rent)}`])
    : joinParts([parties, amountText(file?.price)]);

  const submit = async () => {
    if (!ready || shareBp === null) return false;
    const answer = await apiRequest<{ number: string; sellerFee: Amount }>("/amlak/contracts", {
      method: "POST",
      body: {
        fileId: match.fileId,
        seekerId: seeker.id,
        trackingCode,
        agentId: agent?.id ?? null,
        agentShareBp: shareBp,
        startsAt: rentDeal ? localNoonTimestamp(startsOn) : null,
        endsAt: rentDeal ? localNoonTimestamp(endsOn) : null,
      },
    });
    toast(
      `قرارداد ${toPersianDigits(answer.number)} قطعی شد — کمیسیون هر طرف ${formatMoney(rialsOrZero(answer.sellerFee))} ریال`,
      "success",
    );
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`قرارداد ${DEAL_LABELS[dealType]}: ${file?.title ?? match.title}`}
      submitLabel="انعقاد قرارداد"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <p className="text-sm">{terms}</p>
        <Field label="کد رهگیری">
          <CodeInput value={trackingCode} onChange={(e) => setTrackingCode(e.target.value)} />
        </Field>
        <Field label="مشاور (اختیاری)">
          <PersonPicker label="مشاور (اختیاری)" role="employee" value={agent} onChange={setAgent} />
        </Field>
        {agent && (
          <Field label="سهم مشاور (٪)">
            <NumberInput rule="ratio" text={share} onTextChange={(t) => setShare(t)} />
          </Field>
        )}
        {rentDeal && (
          <>
            <Field label="شروع اجاره">
              <DateInput value={startsOn} onValueChange={setStartsOn} />
            </Field>
            <Field label="پایان اجاره">
              <DateInput value={endsOn} onValueChange={setEndsOn} />
            </Field>
          </>
        )}
        <p className={muted}>کمیسیون طبق تعرفه برای هر طرف محاسبه و فاکتور قطعی صادر می‌شود.</p>
      </div>
    </FormDialog>
  );
}
