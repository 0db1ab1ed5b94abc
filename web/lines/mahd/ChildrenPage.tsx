"use client";

import { useState } from "react";
import { Plus, Send } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { DASHBOARD_KEY, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  Textarea,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { currentJalaliMonth, readCount, toPersianDigits, NUMBER_RULES } from "@/framework/value";
import { MAHD_LINE } from "./config";
import { MAHD_CHILDREN_KEY, mahdChildrenQuery } from "./queries";

export const AGE_GROUPS = {
  toddler: "نوپا (۱ تا ۲ سال)",
  age3: "سه‌ساله",
  age4: "چهارساله",
  preschool: "پیش‌دبستانی",
} as const;
export const MEALS = { full: "کامل خورد", partial: "کمی خورد", none: "نخورد" } as const;
export const MOODS = { happy: "شاد", calm: "آرام", upset: "ناراحت" } as const;

type AgeGroup = keyof typeof AGE_GROUPS;
type Meal = keyof typeof MEALS;
type Mood = keyof typeof MOODS;

/** A day's report on a child, as stored; `sent` only in the list. */
export interface DailyReport {
  present: boolean;
  meal: Meal;
  napMin: number;
  mood: Mood;
  note?: string;
  sent?: boolean;
}

/** A child as the list gives it. */
export interface ChildRecord {
  id: string;
  name: string;
  group: AgeGroup;
  groupLabel: string;
  transport: boolean;
  parent: string;
  mobile: string;
  allergies: string;
  pickups: string;
  today: DailyReport | null;
}

export { MAHD_CHILDREN_KEY } from "./queries";
const WRITES = [MAHD_CHILDREN_KEY, DASHBOARD_KEY] as const;

const muted = "text-xs text-gray-500 dark:text-gray-400";

/** The list's text for today's report. */
export function reportText(report: DailyReport | null): string {
  if (!report) return "—";
  if (!report.present) return "غایب";
  return `${MEALS[report.meal] ?? report.meal}، خواب ${toPersianDigits(report.napMin)} دقیقه، ${MOODS[report.mood] ?? report.mood}`;
}

export function ChildrenPage() {
  return (
    <LineGate line={MAHD_LINE}>
      <Children />
    </LineGate>
  );
}

function Children() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [registering, setRegistering] = useState(false);
  const [reporting, setReporting] = useState<ChildRecord | null>(null);
  const list = useQuery(mahdChildrenQuery());
  const now = currentJalaliMonth();
  const mayEdit = can("persons.update");

  const sendReports = () =>
    run("send", async () => {
      const answer = await apiRequest<{ reports: number; sent: number }>("/mahd/reports/send", { method: "POST" });
      if ((answer?.reports ?? 0) > 0) toast(`${toPersianDigits(answer?.sent ?? 0)} گزارش برای والدین ارسال شد`, "success");
      else toast("گزارش ارسال‌نشده‌ای نیست", "info");
      await invalidateAfterWrite(qc, ...WRITES);
    });

  const billMonth = () =>
    run("bill", async () => {
      const answer = await apiRequest<{ families: number }>("/mahd/bills", {
        method: "POST",
        body: { year: now.year, month: now.month },
      });
      const families = answer?.families ?? 0;
      if (families > 0) toast(`شهریه ${toPersianDigits(families)} خانواده صادر شد`, "success");
      else toast("شهریه این ماه قبلاً صادر شده است", "info");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="کودکان و گزارش روزانه"
        description={`گزارش روزانه به والدین و شهریه ماه ${toPersianDigits(now.month)}/${toPersianDigits(now.year)}`}
        actions={
          <div className="flex flex-wrap gap-2">
            {mayEdit && (
              <Button variant="secondary" loading={busy === "send"} disabled={busy !== null} onClick={() => void sendReports()}>
                <Send className="size-4" aria-hidden /> ارسال گزارش‌ها
              </Button>
            )}
            {can("sales.invoice.create") && (
              <Button variant="secondary" loading={busy === "bill"} disabled={busy !== null} onClick={() => void billMonth()}>
                صدور شهریه ماه
              </Button>
            )}
            {mayEdit && (
              <Button onClick={() => setRegistering(true)}>
                <Plus className="size-4" aria-hidden /> کودک
              </Button>
            )}
          </div>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "کودکی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <TableHead columns={["کودک", "ولی", "نکات", "گزارش امروز", ""]} />
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`child-${c.id}`}>
                    <Td>
                      <div>{c.name}</div>
                      <div className={muted}>{c.transport ? `${c.groupLabel}، سرویس` : c.groupLabel}</div>
                    </Td>
                    <Td>
                      <div>{c.parent}</div>
                      {c.mobile && (
                        <div className={muted} dir="ltr">
                          <Code kind="phone">{c.mobile}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>
                      {c.allergies && <Badge tone="red">{`حساسیت: ${c.allergies}`}</Badge>}
                      {c.pickups && <div className={muted}>{`تحویل: ${c.pickups}`}</div>}
                    </Td>
                    <Td>
                      <span>{reportText(c.today)}</span>
                      {c.today?.sent && (
                        <span className="ms-2">
                          <Badge tone="green">ارسال شد</Badge>
                        </span>
                      )}
                    </Td>
                    <Td>
                      {mayEdit && !c.today?.sent && (
                        <Button size="sm" variant="secondary" aria-label={`گزارش ${c.name}`} onClick={() => setReporting(c)}>
                          گزارش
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
      {registering && <ChildDialog onClose={() => setRegistering(false)} />}
      {reporting && <ReportDialog child={reporting} onClose={() => setReporting(null)} />}
    </div>
  );
}

function ChildDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [parent, setParent] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [group, setGroup] = useState<AgeGroup>("age3");
  const [transport, setTransport] = useState(false);
  const [allergies, setAllergies] = useState("");
  const [pickups, setPickups] = useState("");
  const ready = parent !== null && name.trim().length >= 2;

  const submit = async () => {
    if (!parent) return false;
    const body: Record<string, unknown> = { parentId: parent.id, name: name.trim(), group, transport };
    if (allergies.trim() !== "") body.allergies = allergies.trim();
    if (pickups.trim() !== "") body.pickups = pickups.trim();
    await apiRequest("/mahd/children", { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <FormDialog open onClose={onClose} title="ثبت کودک" submitLabel="ثبت" submitDisabled={!ready} onSubmit={submit} successMessage="کودک ثبت شد">
      <div className="grid gap-3">
        <Field label="ولی">
          <PersonPicker label="ولی" value={parent} onChange={setParent} />
        </Field>
        <Field label="نام کودک">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="گروه سنی">
          <ChoiceSelect value={group} choices={AGE_GROUPS} onChange={setGroup} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={transport} onChange={(e) => setTransport(e.target.checked)} /> سرویس رفت و آمد
        </label>
        <Field label="حساسیت‌ها">
          <Input value={allergies} onChange={(e) => setAllergies(e.target.value)} />
        </Field>
        <Field label="تحویل‌گیرندگان مجاز">
          <Input value={pickups} onChange={(e) => setPickups(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

/** A select over a table of labelled choices. */
function ChoiceSelect<K extends string>({ value, choices, onChange }: { value: K; choices: Record<K, string>; onChange: (value: K) => void }) {
  return (
    <Select value={value} onChange={(e) => onChange(e.target.value as K)}>
      {(Object.entries(choices) as [K, string][]).map(([key, label]) => (
        <option key={key} value={key}>
          {label}
        </option>
      ))}
    </Select>
  );
}

const NAP_RULE = NUMBER_RULES.count;

function ReportDialog({ child, onClose }: { child: ChildRecord; onClose: () => void }) {
  const qc = useQueryClient();
  const saved = child.today;
  const [present, setPresent] = useState(saved?.present ?? true);
  const [meal, setMeal] = useState<Meal>(saved?.meal ?? "full");
  const [nap, setNap] = useState(String(saved?.napMin ?? 60));
  const [mood, setMood] = useState<Mood>(saved?.mood ?? "happy");
  const [note, setNote] = useState(saved?.note ?? "");
  const napMin = readCount(nap, { min: 0, empty: 0 });

  const submit = async () => {
    if (!napMin.ok) return false;
    const body: Record<string, unknown> = { present, meal, napMin: napMin.value, mood };
    if (note.trim() !== "") body.note = note.trim();
    await apiRequest(`/mahd/children/${encodeURIComponent(child.id)}/report`, { method: "PUT", body });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`گزارش امروز — ${child.name}`}
      submitDisabled={!napMin.ok}
      onSubmit={submit}
      successMessage="گزارش ذخیره شد"
    >
      <div className="grid gap-3">
        <label className="flex items-center gap-2 text-sm">
          <input data-autofocus type="checkbox" checked={present} onChange={(e) => setPresent(e.target.checked)} /> حاضر
        </label>
        <Field label="غذا">
          <ChoiceSelect value={meal} choices={MEALS} onChange={setMeal} />
        </Field>
        <Field label="خواب (دقیقه)">
          <NumberInput rule={NAP_RULE} text={nap} onTextChange={(t) => setNap(t)} />
        </Field>
        <Field label="روحیه">
          <ChoiceSelect value={mood} choices={MOODS} onChange={setMood} />
        </Field>
        <Field label="یادداشت برای والدین">
          <Textarea value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
