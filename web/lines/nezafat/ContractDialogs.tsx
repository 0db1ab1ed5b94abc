"use client";

import { Plus } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import {
  Button,
  FormDialog,
  MoneyInput,
  NumberInput,
  RowRemoveButton,
  Table,
  TableHead,
  Td,
  useRowEditor,
  useToast,
  Check,
  useFormState,
} from "@/frame/ui";
import { PersonPicker, personField, type Person } from "@/shared/lookups";
import { formatJalali, readCount, toPersianDigits } from "@/framework/value";
import { createCleaningContract, recordVisitDone } from "./queries";
import { type CleaningBilling, type CleaningVisit, WEEKDAYS, HOURS_RULE, readHours } from "./model";

export const DEFAULT_RATE = 800_000n;

export function ContractDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({
    customer: null as Person | null,
    site: "",
    billing: "monthly" as CleaningBilling,
    fee: null as bigint | null,
    hours: "4",
    staff: "2",
    // Kept in the order ticked: that is the order sent.
    weekdays: [6, 1, 3] as number[],
  });
  const { customer, site, billing, fee, hours, staff, weekdays } = form.values;
  const hoursValue = readHours(hours);
  const staffCount = readCount(staff, { min: 1, empty: 1 });
  const ready =
    customer !== null && site.trim().length >= 2 && fee !== null && weekdays.length > 0 && hoursValue !== null && staffCount.ok;

  const toggle = (day: number, on: boolean) =>
    form.set("weekdays", on ? [...weekdays.filter((d) => d !== day), day] : weekdays.filter((d) => d !== day));

  const submit = async () => {
    if (!ready || !customer || fee === null || hoursValue === null || !staffCount.ok) return false;
    const { number } = await createCleaningContract(qc, {
      customerId: customer.id,
      site: site.trim(),
      billing,
      fee: fee.toString(),
      weekdays,
      hoursPerVisit: hoursValue,
      staffCount: staffCount.value,
    });
    toast(`قرارداد ${toPersianDigits(number)} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="قرارداد نظافت"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[
        customer === null && "کارفرما",
        site.trim() === "" && "محل",
        fee === null && (billing === "hourly" ? "نرخ هر ساعت" : "مبلغ ماهانه"),
        weekdays.length === 0 && "روزهای مراجعه",
      ]}
      submitDisabledReason={
        site.trim().length === 1
          ? { text: "«محل» دست‌کم دو حرف است", field: "محل" }
          : hoursValue === null
            ? { text: "«ساعت هر مراجعه» را اصلاح کنید", field: "ساعت هر مراجعه" }
            : !staffCount.ok
              ? { text: "«تعداد نیرو» را اصلاح کنید", field: "تعداد نیرو" }
              : undefined
      }
      onSubmit={submit}
      successMessage={null}
      wide
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("customer", { label: "کارفرما" }),
        { kind: "text", name: "site", label: "محل" },
        {
          kind: "select",
          name: "billing",
          label: "نوع صورت‌حساب",
          options: [
            { value: "monthly", label: "ماهانه مقطوع" },
            { value: "hourly", label: "ساعتی" },
          ],
        },
        { kind: "money", name: "fee", label: billing === "hourly" ? "نرخ هر ساعت" : "مبلغ ماهانه" },
        { kind: "number", name: "hours", label: "ساعت هر مراجعه", rule: HOURS_RULE },
        { kind: "number", name: "staff", label: "تعداد نیرو", rule: "count" },
        {
          kind: "custom",
          key: "weekdays",
          render: ({ values }) => (
            <fieldset className="sm:col-span-2">
              <legend className="mb-1 text-sm font-medium text-gray-700 dark:text-gray-300">روزهای مراجعه</legend>
              <div className="flex flex-wrap gap-3">
                {WEEKDAYS.map((w) => (
                  <Check key={w.day} label={w.label} checked={values.weekdays.includes(w.day)} onCheckedChange={(on) => toggle(w.day, on)} />
                ))}
              </div>
            </fieldset>
          ),
        },
      ]}
    />
  );
}

export interface StaffRow {
  person: Person | null;
  hours: string;
  rate: bigint | null;
}

export function VisitDialog({ visit, onClose }: { visit: CleaningVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const empty = (): StaffRow => ({ person: null, hours: String(visit.hoursPerVisit), rate: DEFAULT_RATE });
  const rows = useRowEditor<StaffRow>({
    empty,
    isValid: (r) => r.person !== null,
    initial: () => Array.from({ length: Math.max(1, visit.staffCount) }, empty),
  });
  const sent = rows.valid;
  const ready = sent.length > 0 && sent.every((r) => readHours(r.hours) !== null && r.rate !== null);

  const submit = async () => {
    if (!ready) return false;
    await recordVisitDone(qc, visit.id, {
      staff: sent.map((r) => ({ personId: r.person!.id, hours: readHours(r.hours), rate: (r.rate ?? 0n).toString() })),
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ثبت انجام — ${visit.customer} (${formatJalali(visit.date, "d MMMM")})`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      submitDisabledReason={sent.length === 0 ? "دست‌کم یک نیرو بیفزایید" : "ساعت و نرخ هر نیرو را کامل کنید"}
      onSubmit={submit}
      successMessage="مراجعه ثبت شد"
      wide
    >
      <Table>
        <TableHead columns={["نیرو", "ساعت", "نرخ ساعتی", ""]} />
        <tbody>
          {rows.rows.map((r, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <tr key={rows.keys[i]}>
                <Td>
                  <PersonPicker label={`نیرو ${n}`} value={r.person} onChange={(person) => rows.update(i, { person })} />
                </Td>
                <Td>
                  <NumberInput aria-label={`ساعت ${n}`} rule={HOURS_RULE} text={r.hours} onTextChange={(t) => rows.update(i, { hours: t })} />
                </Td>
                <Td>
                  <MoneyInput aria-label={`نرخ ساعتی ${n}`} value={r.rate} onValueChange={(rate) => rows.update(i, { rate })} />
                </Td>
                <Td>
                  <RowRemoveButton rows={rows} index={i} />
                </Td>
              </tr>
            );
          })}
        </tbody>
      </Table>
      <Button variant="outline" size="sm" className="mt-2" onClick={rows.add}>
        <Plus className="size-4" aria-hidden />
        نیرو
      </Button>
    </FormDialog>
  );
}
