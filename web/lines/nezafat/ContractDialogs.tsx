"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  RowRemoveButton,
  Select,
  Table,
  TableHead,
  Td,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, readCount, toPersianDigits } from "@/framework/value";
import { WRITE_KEYS } from "./queries";
import { type CleaningBilling, type CleaningVisit, WEEKDAYS, HOURS_RULE, readHours } from "./model";

export const DEFAULT_RATE = 800_000n;

export function ContractDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [customer, setCustomer] = useState<Person | null>(null);
  const [site, setSite] = useState("");
  const [billing, setBilling] = useState<CleaningBilling>("monthly");
  const [fee, setFee] = useState<bigint | null>(null);
  const [hours, setHours] = useState("4");
  const [staff, setStaff] = useState("2");
  // Kept in the order ticked: that is the order sent.
  const [weekdays, setWeekdays] = useState<number[]>([6, 1, 3]);
  const hoursValue = readHours(hours);
  const staffCount = readCount(staff, { min: 1, empty: 1 });
  const ready =
    customer !== null && site.trim().length >= 2 && fee !== null && weekdays.length > 0 && hoursValue !== null && staffCount.ok;

  const toggle = (day: number, on: boolean) => setWeekdays((days) => (on ? [...days.filter((d) => d !== day), day] : days.filter((d) => d !== day)));

  const submit = async () => {
    if (!ready || !customer || fee === null || hoursValue === null || !staffCount.ok) return false;
    const { number } = await apiRequest<{ number: string }>("/nezafat/contracts", {
      method: "POST",
      body: {
        customerId: customer.id,
        site: site.trim(),
        billing,
        fee: fee.toString(),
        weekdays,
        hoursPerVisit: hoursValue,
        staffCount: staffCount.value,
      },
    });
    toast(`قرارداد ${toPersianDigits(number)} ثبت شد`, "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="کارفرما">
          <PersonPicker label="کارفرما" value={customer} onChange={setCustomer} />
        </Field>
        <Field label="محل">
          <Input value={site} onChange={(e) => setSite(e.target.value)} />
        </Field>
        <Field label="نوع صورت‌حساب">
          <Select value={billing} onChange={(e) => setBilling(e.target.value as CleaningBilling)}>
            <option value="monthly">ماهانه مقطوع</option>
            <option value="hourly">ساعتی</option>
          </Select>
        </Field>
        <Field label={billing === "hourly" ? "نرخ هر ساعت" : "مبلغ ماهانه"}>
          <MoneyInput value={fee} onValueChange={setFee} />
        </Field>
        <Field label="ساعت هر مراجعه">
          <NumberInput rule={HOURS_RULE} text={hours} onTextChange={(t) => setHours(t)} />
        </Field>
        <Field label="تعداد نیرو">
          <NumberInput text={staff} onTextChange={(t) => setStaff(t)} />
        </Field>
        <fieldset className="md:col-span-2">
          <legend className="mb-1 text-sm font-medium text-gray-700 dark:text-gray-300">روزهای مراجعه</legend>
          <div className="flex flex-wrap gap-3">
            {WEEKDAYS.map((w) => (
              <label key={w.day} className="flex items-center gap-1 text-sm">
                <input type="checkbox" checked={weekdays.includes(w.day)} onChange={(e) => toggle(w.day, e.target.checked)} />
                {w.label}
              </label>
            ))}
          </div>
        </fieldset>
      </div>
    </FormDialog>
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
    await apiRequest(`/nezafat/visits/${encodeURIComponent(String(visit.id))}/done`, {
      method: "POST",
      body: {
        staff: sent.map((r) => ({ personId: r.person!.id, hours: readHours(r.hours), rate: (r.rate ?? 0n).toString() })),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
