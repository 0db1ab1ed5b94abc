"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Check, FormDialog, addDaysAtNoon, localNoonTimestamp, todayIso, useFormState, useToast, type FormField } from "@/frame/ui";
import { personField, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, toPersianDigits, type IsoDate, serviceRialOrZero } from "@/framework/value";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import {
  type DealType,
  type EstateFile,
  type EstateMatch,
  type EstateSeeker,
  DEAL_LABELS,
  SEEKER_DEAL_LABELS,
  PROPERTY_TYPES,
  FEATURES,
  AREA_RULE,
  muted,
  amountText,
  splitDistricts,
  agentShareBp,
} from "./model";
import { closeContract, createEstateFile, createSeeker, type EstateFileBody } from "./queries";

export function FeatureChecks({ label, value, onChange }: { label: string; value: string[]; onChange: (next: string[]) => void }) {
  return (
    <fieldset className="md:col-span-2">
      <legend className="mb-1 text-sm font-medium text-gray-700 dark:text-gray-300">{label}</legend>
      <div className="flex flex-wrap gap-3">
        {FEATURES.map((f) => (
          <Check
            key={f.value}
            className="flex items-center gap-1 text-sm"
            label={f.label}
            checked={value.includes(f.value)}
            onCheckedChange={(checked) => onChange(checked ? [...value, f.value] : value.filter((v) => v !== f.value))}
          />
        ))}
      </div>
    </fieldset>
  );
}

/** The amounts of a deal: a price for a sale, a deposit and a rent for a rent. */
export type DealAmounts = { price: bigint | null; deposit: bigint | null; rent: bigint | null };

export const NO_AMOUNTS: DealAmounts = { price: null, deposit: null, rent: null };

export const DEAL_AMOUNTS: Record<DealType, readonly (keyof DealAmounts)[]> = { sale: ["price"], rent: ["deposit", "rent"] };

/** The chosen deal type's amounts as decimal texts (null where not entered); the other type's are never sent. */
export function chosenAmounts(dealType: DealType, amounts: DealAmounts): Partial<Record<keyof DealAmounts, string | null>> {
  return Object.fromEntries(DEAL_AMOUNTS[dealType].map((name) => [name, amounts[name]?.toString() ?? null]));
}

/** A property file or a seeker as typed: both deal types' amounts are kept, so switching back and forth loses nothing; only the chosen type's are sent. */
interface EstateForm extends DealAmounts {
  person: Person | null;
  title: string;
  dealType: string;
  propertyType: string;
  district: string;
  area: string;
  rooms: string;
  floor: string;
  buildYear: string;
  districts: string;
  features: string[];
}

const NEW_ESTATE: EstateForm = {
  ...NO_AMOUNTS,
  person: null,
  title: "",
  dealType: "sale",
  propertyType: "apartment",
  district: "",
  area: "",
  rooms: "",
  floor: "",
  buildYear: "",
  districts: "",
  features: [],
};

const PROPERTY_OPTIONS = PROPERTY_TYPES.map((p) => ({ value: p.value, label: p.label }));

/** The amount fields of both deal types, each shown while its type is chosen. */
const amountFields = (dealType: DealType, labels: Record<keyof DealAmounts, string>): FormField<EstateForm>[] =>
  (["price", "deposit", "rent"] as const).map((name) => ({ kind: "money", name, label: labels[name], hidden: !DEAL_AMOUNTS[dealType].includes(name) }));

/** The features as ticks, under their legend. */
const featuresField = (label: string): FormField<EstateForm> => ({
  kind: "custom",
  key: "features",
  render: ({ values, set }) => <FeatureChecks label={label} value={values.features} onChange={(next) => set("features", next)} />,
});

export function FileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState<EstateForm>(NEW_ESTATE);
  const { person: owner, title, propertyType, district, area, rooms, floor, buildYear, features } = form.values;
  const dealType = form.values.dealType as DealType;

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
    const body: EstateFileBody = {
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
    for (const [name, text] of Object.entries(chosenAmounts(dealType, form.values))) if (text !== null) body[name] = text;
    const { number } = await createEstateFile(qc, body);
    toast(`فایل ${toPersianDigits(number)} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="فایل ملک"
      submitLabel="ثبت"
      form={form}
      columns={2}
      fields={[
        personField<EstateForm>("person", { label: "مالک" }),
        { kind: "text", name: "title", label: "عنوان" },
        { kind: "select", name: "dealType", label: "نوع معامله", options: [{ value: "sale", label: DEAL_LABELS.sale }, { value: "rent", label: DEAL_LABELS.rent }] },
        { kind: "select", name: "propertyType", label: "نوع ملک", options: PROPERTY_OPTIONS },
        { kind: "text", name: "district", label: "محله" },
        { kind: "number", name: "area", label: "متراژ", rule: AREA_RULE },
        { kind: "number", name: "rooms", label: "اتاق خواب", rule: "count" },
        { kind: "number", name: "floor", label: "طبقه", rule: "signedCount" },
        { kind: "number", name: "buildYear", label: "سال ساخت", rule: "count" },
        ...amountFields(dealType, { price: "قیمت", deposit: "ودیعه", rent: "اجاره ماهانه" }),
        featuresField("امکانات"),
      ]}
      submitDisabled={!ready}
      missing={[owner === null && "مالک", title.trim() === "" && "عنوان", area.trim() === "" && "متراژ"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" }
          : area.trim() !== "" && !(typeof areaValue === "number" && areaValue > 0)
            ? { text: "«متراژ» را اصلاح کنید", field: "متراژ" }
            : roomsValue === undefined || floorValue === undefined || yearValue === undefined
              ? "اتاق، طبقه و سال ساخت را اصلاح کنید"
              : undefined
      }
      onSubmit={submit}
      successMessage={null}
      wide
    />
  );
}

export function SeekerDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<EstateForm>({ ...NEW_ESTATE, propertyType: "" });
  const { person, propertyType, area: minArea, districts, features } = form.values;
  const dealType = form.values.dealType as DealType;
  const areaValue = typedNumberOr(minArea, AREA_RULE, null);

  const submit = async () => {
    if (!person || areaValue === undefined) return false;
    const chosen = chosenAmounts(dealType, form.values);
    await createSeeker(qc, {
      personId: person.id,
      dealType,
      propertyType: propertyType || null,
      maxPrice: chosen.price ?? null,
      maxDeposit: chosen.deposit ?? null,
      maxRent: chosen.rent ?? null,
      minArea: areaValue,
      districts: splitDistricts(districts),
      features,
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="متقاضی"
      submitLabel="ثبت"
      form={form}
      columns={2}
      fields={[
        personField<EstateForm>("person", { label: "متقاضی" }),
        {
          kind: "select",
          name: "dealType",
          label: "نوع معامله",
          options: [{ value: "sale", label: SEEKER_DEAL_LABELS.sale }, { value: "rent", label: SEEKER_DEAL_LABELS.rent }],
        },
        { kind: "select", name: "propertyType", label: "نوع ملک", placeholder: "فرقی ندارد", options: PROPERTY_OPTIONS },
        { kind: "number", name: "area", label: "حداقل متراژ", rule: AREA_RULE },
        ...amountFields(dealType, { price: "بودجه حداکثر", deposit: "ودیعه حداکثر", rent: "اجاره حداکثر" }),
        { kind: "text", name: "districts", label: "محله‌ها (با ، جدا کنید)" },
        featuresField("امکانات مورد نیاز"),
      ]}
      submitDisabled={!person || areaValue === undefined}
      missing={[!person && "متقاضی"]}
      submitDisabledReason={areaValue === undefined ? { text: "«حداقل متراژ» را اصلاح کنید", field: "حداقل متراژ" } : undefined}
      onSubmit={submit}
      successMessage="متقاضی ثبت شد"
      wide
    />
  );
}

interface DealForm {
  trackingCode: string;
  agent: Person | null;
  share: string;
  startsOn: IsoDate | null;
  endsOn: IsoDate | null;
}

export function ContractDialog({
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
  const form = useFormState<DealForm>(() => ({ trackingCode: "", agent: null, share: "30", startsOn: today, endsOn: addDaysAtNoon(today, 365) }));
  const { trackingCode, agent, share, startsOn, endsOn } = form.values;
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
    const answer = await closeContract(qc, {
      fileId: match.fileId,
      seekerId: seeker.id,
      trackingCode,
      agentId: agent?.id ?? null,
      agentShareBp: shareBp,
      startsAt: rentDeal ? localNoonTimestamp(startsOn) : null,
      endsAt: rentDeal ? localNoonTimestamp(endsOn) : null,
    });
    toast(
      `قرارداد ${toPersianDigits(answer.number)} قطعی شد — کمیسیون هر طرف ${formatMoney(serviceRialOrZero(answer.sellerFee))} ریال`,
      "success",
    );
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`قرارداد ${DEAL_LABELS[dealType]}: ${file?.title ?? match.title}`}
      submitLabel="انعقاد قرارداد"
      submitDisabled={!ready}
      missing={[trackingCode.trim() === "" && "کد رهگیری", rentDeal && startsOn === null && "شروع اجاره", rentDeal && endsOn === null && "پایان اجاره"]}
      submitDisabledReason={
        trackingCode.trim() !== "" && trackingCode.trim().length < 4
          ? { text: "«کد رهگیری» دست‌کم چهار نویسه است", field: "کد رهگیری" }
          : shareBp === null
            ? { text: "«سهم مشاور» را اصلاح کنید", field: "سهم مشاور (٪)" }
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
      form={form}
      fields={[
        { kind: "custom", key: "terms", render: () => <p className="text-sm">{terms}</p> },
        { kind: "code", name: "trackingCode", label: "کد رهگیری" },
        personField<DealForm>("agent", { label: "مشاور (اختیاری)", role: "employee" }),
        { kind: "number", name: "share", label: "سهم مشاور (٪)", rule: "ratio", hidden: !agent },
        { kind: "date", name: "startsOn", label: "شروع اجاره", hidden: !rentDeal },
        { kind: "date", name: "endsOn", label: "پایان اجاره", hidden: !rentDeal },
      ]}
    >
      <p className={muted}>کمیسیون طبق تعرفه برای هر طرف محاسبه و فاکتور قطعی صادر می‌شود.</p>
    </FormDialog>
  );
}
