"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  MoneyInput,
  PageHeader,
  Table,
  Td,
  Th,
  localNoonTimestamp,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { FormThenSettle, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { digitsOnly, formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { ReminderButton } from "@/archetypes/shared/lineKit";
import { MED_DEVICES_KEY, medDevicesQuery } from "./queries";

export type ServiceState = "ok" | "soon" | "due";

export const SERVICE_STATES: Record<ServiceState, { label: string; tone: BadgeTone }> = {
  ok: { label: "عادی", tone: "green" },
  soon: { label: "نزدیک", tone: "amber" },
  due: { label: "سررسید", tone: "red" },
};

export interface ServicedDevice {
  id: string;
  device: string;
  serialNo: string;
  owner: string | null;
  lastServiceAt: string | null;
  nextServiceAt: string | null;
  intervalMonths: number;
  state: ServiceState;
  days: number | null;
  reminded: boolean;
  visits: Array<{ at: string }>;
}

export { MED_DEVICES_KEY } from "./queries";
const WRITE_KEYS = [MED_DEVICES_KEY];
const DEFAULT_INTERVAL_MONTHS = 6;

/** The interval as typed: its digits, 6 when they give nothing or 0. */
export const intervalMonths = (text: string) => digitsOnly(text) || DEFAULT_INTERVAL_MONTHS;

/** The state's badge text: the label, with the days left or past for a state other than "ok". */
export function stateText(state: ServiceState, days: number | null): string {
  const label = SERVICE_STATES[state]?.label ?? state;
  if (state === "ok" || days === null || days === undefined) return label;
  return `${label} (${toPersianDigits(Math.abs(days))} روز ${days < 0 ? "گذشته" : "مانده"})`;
}

const muted = "text-xs text-gray-600 dark:text-gray-400";
const longDate = (iso: string | null) => (iso ? formatJalali(new Date(iso), "d MMMM yyyy") : "—");

export function DevicesPage() {
  const { can } = useSession();
  const list = useQuery(medDevicesQuery());
  const [registering, setRegistering] = useState(false);
  const [servicing, setServicing] = useState<ServicedDevice | null>(null);
  const acting = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="سرویس دستگاه‌ها"
        description="سرویس و کالیبراسیون دوره‌ای دستگاه‌های مشتریان و ناوگان اجاره"
        actions={
          acting && (
            <>
              <ReminderButton path="/tajhizat-pezeshki/devices/remind" label="پیامک یادآور سرویس" sentWords="پیامک یادآور ارسال شد" invalidate={WRITE_KEYS} />
              <Button onClick={() => setRegistering(true)}>
                <Plus className="size-4" aria-hidden />
                ثبت دستگاه
              </Button>
            </>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "دستگاهی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>دستگاه</Th>
                  <Th>مالک</Th>
                  <Th>آخرین سرویس</Th>
                  <Th>سرویس بعدی</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((d) => (
                  <tr key={d.id} data-testid={`device-${d.serialNo}`}>
                    <Td>
                      <div>{d.device}</div>
                      <div className={muted}>
                        <Code>{d.serialNo}</Code>
                      </div>
                    </Td>
                    <Td>{d.owner ?? <Badge tone="blue">ناوگان اجاره</Badge>}</Td>
                    <Td>{longDate(d.lastServiceAt)}</Td>
                    <Td>
                      <div>{longDate(d.nextServiceAt)}</div>
                      <div className={muted}>{`هر ${toPersianDigits(d.intervalMonths)} ماه`}</div>
                    </Td>
                    <Td>
                      <Badge tone={SERVICE_STATES[d.state]?.tone ?? "neutral"}>{stateText(d.state, d.days)}</Badge>
                      {d.reminded && <div className={muted}>یادآور ارسال شد</div>}
                    </Td>
                    <Td>
                      {acting && (
                        <Button size="sm" variant="secondary" aria-label={`ثبت سرویس ${d.serialNo}`} onClick={() => setServicing(d)}>
                          ثبت سرویس
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {registering && <RegisterDialog onClose={() => setRegistering(false)} />}
      {servicing && <ServiceDialog device={servicing} onClose={() => setServicing(null)} />}
    </div>
  );
}

function RegisterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [item, setItem] = useState<Item | null>(null);
  const [serial, setSerial] = useState("");
  const [owner, setOwner] = useState<Person | null>(null);
  const [interval, setIntervalText] = useState("6");
  const [last, setLast] = useState<IsoDate | null>(null);
  const ready = item !== null && serial.trim().length >= 3;

  const save = async () => {
    if (!ready) return false;
    await apiRequest("/tajhizat-pezeshki/devices", {
      method: "POST",
      body: {
        itemId: item.id,
        serialNo: serial,
        personId: owner?.id ?? null,
        intervalMonths: intervalMonths(interval),
        lastServiceAt: last ? localNoonTimestamp(last) : null,
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت دستگاه تحت سرویس"
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage="دستگاه ثبت شد"
      onSubmit={save}
    >
      <Field label="دستگاه">
        <ItemPicker label="دستگاه" kind="goods" value={item} onChange={setItem} />
      </Field>
      <Field label="سریال">
        <CodeInput value={serial} onChange={(e) => setSerial(e.target.value)} />
      </Field>
      <Field label="مالک (خالی = ناوگان اجاره)">
        <PersonPicker label="مالک (خالی = ناوگان اجاره)" value={owner} onChange={setOwner} />
      </Field>
      <Field label="فاصله سرویس (ماه)">
        <Input inputMode="numeric" value={interval} onChange={(e) => setIntervalText(e.target.value)} />
      </Field>
      <Field label="آخرین سرویس">
        <DateInput value={last} onValueChange={setLast} />
      </Field>
    </FormDialog>
  );
}

function ServiceDialog({ device, onClose }: { device: ServicedDevice; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [technician, setTechnician] = useState("");
  const [notes, setNotes] = useState("");
  const [charge, setCharge] = useState<bigint | null>(null);
  // A fleet device is never charged.
  const charged = device.owner !== null ? (charge ?? 0n) : 0n;
  const body = {
    ...(technician.trim() ? { technician: technician.trim() } : {}),
    ...(notes.trim() ? { notes: notes.trim() } : {}),
    charge: charged.toString(),
  };
  const path = `/tajhizat-pezeshki/devices/${device.id}/visits`;
  const notice = (answer: unknown) => {
    const invoice = (answer as { invoice?: { number?: unknown } | null } | null)?.invoice;
    return invoice?.number != null ? `سرویس ثبت شد — فاکتور ${toPersianDigits(invoice.number)}` : "سرویس ثبت شد";
  };

  // Nothing to charge: the visit is posted at once, without payments.
  const postAtOnce = () => {
    if (charged !== 0n) return false;
    void run("save", async () => {
      const answer = await apiRequest(path, { method: "POST", body });
      toast(notice(answer), "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
      onClose();
    });
    return true;
  };

  return (
    <SettleFormDialog
      title={`سرویس ${device.device} (${device.serialNo})`}
      submitLabel="ثبت سرویس"
      busy={busy === "save"}
      instead={postAtOnce}
      onClose={onClose}
      settle={{
        title: `هزینه سرویس ${device.device}`,
        total: charged,
        allowCredit: true,
        path,
        body,
        member: "payments",
        success: notice,
        invalidate: WRITE_KEYS,
      }}
    >
      <Field label="تکنسین">
        <Input value={technician} onChange={(e) => setTechnician(e.target.value)} />
      </Field>
      <Field label="شرح">
        <Input value={notes} onChange={(e) => setNotes(e.target.value)} />
      </Field>
      {device.owner !== null && (
        <Field label="هزینه سرویس (مشتری)">
          <MoneyInput value={charge} onValueChange={setCharge} />
        </Field>
      )}
      {device.visits.length > 0 && (
        <p className={muted}>{"سرویس‌های قبلی: " + device.visits.map((v) => longDate(v.at)).join("، ")}</p>
      )}
    </SettleFormDialog>
  );
}
