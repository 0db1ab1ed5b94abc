"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import {
  Button,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  RowRemoveButton,
  Select,
  useRowEditor,
  useFormState,
  useToast,
  type FormField,
  type RowEditor,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp } from "@/frame/inputs";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type EntityId, type Item, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { TOOTH_STATES, cleanSurfaces, toothName } from "./model";
import { createPlan, setToothState, type PlanBody, type ToothChartEntry, planSettlement } from "./queries";

interface ToothForm {
  state: string;
  surfaces: string;
}

const TOOTH_FIELDS: FormField<ToothForm>[] = [
  { kind: "select", name: "state", label: "وضعیت", options: TOOTH_STATES },
  {
    // The surfaces' letters are typed left to right, in the text face.
    kind: "custom",
    key: "surfaces",
    render: ({ values, set }) => (
      <Field label="سطوح (M O D B L)">
        <Input dir="ltr" value={values.surfaces} onChange={(e) => set("surfaces", e.target.value)} />
      </Field>
    ),
  },
];

export function ToothDialog({
  personId,
  tooth,
  entry,
  onClose,
}: {
  personId: EntityId;
  tooth: number;
  entry: ToothChartEntry | null;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const form = useFormState<ToothForm>(() => ({ state: entry?.state ?? "healthy", surfaces: entry?.surfaces ?? "" }));
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`دندان ${toPersianDigits(tooth)} — ${toothName(tooth)}`}
      successMessage="چارت به‌روز شد"
      form={form}
      fields={TOOTH_FIELDS}
      onSubmit={async ({ state, surfaces }) => {
        await setToothState(qc, personId, tooth, { state, surfaces: cleanSurfaces(surfaces) });
      }}
    />
  );
}

export interface PlanRow {
  tooth: string;
  item: Item | null;
  labFee: bigint | null;
  lab: Person | null;
  toState: string;
}

export const emptyRow = (): PlanRow => ({ tooth: "", item: null, labFee: null, lab: null, toState: "" });

/** The tooth of a row: empty or 0 is none, letters are refused. */
export function readTooth(text: string): { error: string } | { tooth: number | null } {
  const r = readTypedNumber(text, "plainCount");
  if (!r.ok) return { error: r.error };
  const tooth = r.value === null ? 0 : Number(r.value);
  return { tooth: tooth === 0 ? null : tooth };
}

/** The instalment count: empty is 0, letters are refused. */
export function readInstalments(text: string): { error: string } | { count: number } {
  const r = readTypedNumber(text, "plainCount");
  if (!r.ok) return { error: r.error };
  return { count: r.value === null ? 0 : Number(r.value) };
}

/** The plan as sent, from the rows and the instalments typed. */
function planBody(patient: Person, rows: readonly PlanRow[], teeth: ReturnType<typeof readTooth>[], count: ReturnType<typeof readInstalments>, firstDue: IsoDate | null): PlanBody {
  return {
    personId: patient.id,
    items: rows.flatMap((r, i) => {
      if (r.item === null) return [];
      const t = teeth[i];
      return [
        {
          tooth: "tooth" in t ? t.tooth : null,
          itemId: r.item.id,
          ...(r.labFee === null ? {} : { labFee: r.labFee.toString() }),
          labId: labFeeSet(r) && r.lab ? r.lab.id : null,
          toState: r.toState || null,
        },
      ];
    }),
    installmentN: "count" in count ? count.count : 0,
    firstDue: firstDue ? localNoonTimestamp(firstDue) : null,
  };
}

const labFeeSet = (r: PlanRow) => r.labFee !== null && r.labFee !== 0n;

export function PlanDialog({ patient, onClose }: { patient: Person; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const rows = useRowEditor<PlanRow>({ empty: emptyRow, isValid: (r) => r.item !== null });
  const [downPayment, setDownPayment] = useState<bigint | null>(null);
  const [countText, setCountText] = useState("3");
  const [firstDue, setFirstDue] = useState<IsoDate | null>(null);
  const [saving, setSaving] = useState(false);

  const teeth = rows.rows.map((r) => readTooth(r.tooth));
  const count = readInstalments(countText);
  const ready =
    rows.valid.length > 0 &&
    rows.rows.every((r) => !labFeeSet(r) || r.lab !== null) &&
    teeth.every((t) => !("error" in t)) &&
    "count" in count &&
    (count.count === 0 || firstDue !== null);
  const taking = downPayment !== null && downPayment !== 0n;

  const body = planBody(patient, rows.rows, teeth, count, firstDue);
  const savedNotice = (answer: unknown) => `طرح درمان ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  // Without a down payment the plan is sent at once; no money changes hands.
  const sendPlain = () => {
    if (taking) return false;
    if (saving) return true;
    setSaving(true);
    void (async () => {
      try {
        const answer = await createPlan(qc, body);
        toast(savedNotice(answer), "success");
        onClose();
      } catch (error) {
        toast(errorText(error), "error");
      } finally {
        setSaving(false);
      }
    })();
    return true;
  };

  return (
    <SettleFormDialog
      wide
      title={`طرح درمان — ${patient.displayName}`}
      submitLabel={taking ? "دریافت پیش‌پرداخت و ثبت" : "ثبت"}
      submitDisabled={!ready}
      missing={[
        rows.valid.length === 0 && { label: "خدمت", field: "خدمت ردیف ۱" },
        ...rows.rows.map((r, i) => labFeeSet(r) && r.lab === null && `لابراتوار ردیف ${toPersianDigits(i + 1)}`),
        "count" in count && count.count > 0 && firstDue === null && "سررسید قسط اول",
      ]}
      submitDisabledReason={
        teeth.some((t) => "error" in t)
          ? "شماره دندان ردیف‌ها را اصلاح کنید"
          : "error" in count
            ? { text: "«تعداد قسط» را اصلاح کنید", field: "تعداد قسط" }
            : undefined
      }
      busy={saving}
      instead={sendPlain}
      onClose={onClose}
      settle={{
        title: "پیش‌پرداخت طرح درمان",
        total: downPayment ?? 0n,
        allowCredit: false,
        write: planSettlement(body),
        success: savedNotice,
      }}
    >
      <PlanRows rows={rows} teeth={teeth} />
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="پیش‌پرداخت">
          <MoneyInput value={downPayment} onValueChange={setDownPayment} />
        </Field>
        <Field label="تعداد قسط" error={"error" in count ? count.error : undefined}>
          <Input inputMode="numeric" value={countText} onChange={(e) => setCountText(e.target.value)} />
        </Field>
        <Field label="سررسید قسط اول">
          <DateInput value={firstDue} onValueChange={setFirstDue} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}

/** The plan's treatments, one row each: the tooth, the service, the lab and its fee, the state after it. */
function PlanRows({ rows, teeth }: { rows: RowEditor<PlanRow>; teeth: ReturnType<typeof readTooth>[] }) {
  return (
    <div className="space-y-2">
      {rows.rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        const first = i === 0;
        const t = teeth[i];
        return (
          <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
            <Field label={first ? "دندان (FDI)" : undefined} error={"error" in t ? t.error : undefined} className="w-24">
              <Input aria-label={`دندان ردیف ${n}`} inputMode="numeric" value={row.tooth} onChange={(e) => rows.update(i, { tooth: e.target.value })} />
            </Field>
            <Field label={first ? "خدمت" : undefined} className="min-w-48 flex-1">
              <ItemPicker label={`خدمت ردیف ${n}`} kind="service" value={row.item} onChange={(item) => rows.update(i, { item })} />
            </Field>
            <Field label={first ? "هزینه لابراتوار" : undefined} className="w-36">
              <MoneyInput aria-label={`هزینه لابراتوار ردیف ${n}`} value={row.labFee} onValueChange={(labFee) => rows.update(i, { labFee })} />
            </Field>
            {labFeeSet(row) && (
              <Field label={first ? "لابراتوار" : undefined} className="min-w-40">
                <PersonPicker label={`لابراتوار ردیف ${n}`} value={row.lab} onChange={(lab) => rows.update(i, { lab })} />
              </Field>
            )}
            <Field label={first ? "وضعیت پس از درمان" : undefined}>
              <Select aria-label={`وضعیت پس از درمان ردیف ${n}`} value={row.toState} onChange={(e) => rows.update(i, { toState: e.target.value })}>
                <option value="">—</option>
                {TOOTH_STATES.map((s) => (
                  <option key={s.value} value={s.value}>
                    {s.label}
                  </option>
                ))}
              </Select>
            </Field>
            <RowRemoveButton rows={rows} index={i} />
          </div>
        );
      })}
      <Button variant="secondary" size="sm" onClick={rows.add}>
        <Plus className="size-4" aria-hidden />
        ردیف
      </Button>
    </div>
  );
}
