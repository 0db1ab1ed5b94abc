"use client";

import { useState, type Dispatch, type SetStateAction } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  Select,
  addDaysAtNoon,
  localNoonTimestamp,
  todayIso,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { typedNumberOr, rialsOrZero } from "@/archetypes/shared/lineKit";
import {
  type Amount,
  type DealType,
  type EstateFile,
  type EstateMatch,
  type EstateSeeker,
  WRITE_KEYS,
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

export function FeatureChecks({ label, value, onChange }: { label: string; value: string[]; onChange: (next: string[]) => void }) {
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
export type DealAmounts = { price: bigint | null; deposit: bigint | null; rent: bigint | null };

export const NO_AMOUNTS: DealAmounts = { price: null, deposit: null, rent: null };

export const DEAL_AMOUNTS: Record<DealType, readonly (keyof DealAmounts)[]> = { sale: ["price"], rent: ["deposit", "rent"] };

/** The chosen deal type's amounts as decimal texts (null where not entered); the other type's are never sent. */
export function chosenAmounts(dealType: DealType, amounts: DealAmounts): Partial<Record<keyof DealAmounts, string | null>> {
  return Object.fromEntries(DEAL_AMOUNTS[dealType].map((name) => [name, amounts[name]?.toString() ?? null]));
}

/** The amount boxes of the chosen deal type; all three amounts stay in the form while the type is switched. */
export function DealAmountFields({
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

export function PropertyTypeSelect({ value, onChange, any }: { value: string; onChange: (v: string) => void; any?: string }) {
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

export function FileDialog({ onClose }: { onClose: () => void }) {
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
    <FormDialog
      open
      onClose={onClose}
      title="فایل ملک"
      submitLabel="ثبت"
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
    >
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

export function SeekerDialog({ onClose }: { onClose: () => void }) {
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
      missing={[!person && "متقاضی"]}
      submitDisabledReason={areaValue === undefined ? { text: "«حداقل متراژ» را اصلاح کنید", field: "حداقل متراژ" } : undefined}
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
