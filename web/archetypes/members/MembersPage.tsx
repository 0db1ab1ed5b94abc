"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  PublicLink,
  ScopeAction,
  Card,
  ErrorState,
  Field,
  Input,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  ScanBox,
  Select,
  StatusFilter,
  Table,
  TableHead,
  Td,
  jalaliText,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { membershipVocabulary } from "@/framework/engines";
import { formatJalali, readServiceRial, toPersianDigits, type TypedNumber } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { askNumber, confirmed, publicPageUrl } from "@/archetypes/shared";
import type { CheckInResult, MemberPlan, Membership, MembershipState } from "./model";
import {
  attendanceQuery,
  cancelMembership,
  checkInMember,
  createPlan,
  freezeMembership,
  memberPlansQuery,
  membershipsQuery,
  sendRenewalReminders,
  membershipSaleSettlement,
} from "./queries";

export type { MemberPlan, Membership } from "./model";
export { MEMBER_PLANS_KEY, MEMBERS_KEY } from "./queries";

const STATE_MAP = Object.fromEntries(
  Object.entries(membershipVocabulary.MEMBERSHIP_STATUS_LABEL).map(([k, label]) => [k, { label }]),
) as Record<MembershipState, { label: string }>;

const STATE_TONE: Partial<Record<MembershipState, BadgeTone>> = { active: "green", upcoming: "blue", frozen: "amber" };

const planFull = (p: MemberPlan) => p.capacity !== null && p.enrolled >= p.capacity;

/** A plan as the sale card lists it: with its places when it has a capacity. */
export function planOptionLabel(p: MemberPlan): string {
  return p.capacity === null ? p.name : `${p.name} (${toPersianDigits(p.enrolled)}/${toPersianDigits(p.capacity)})`;
}

/** What is left of a membership: days (never below 0) and sessions, each when known. */
export function remainingText(m: Pick<Membership, "daysLeft" | "sessionsLeft">): string {
  const parts: string[] = [];
  if (m.daysLeft !== null) parts.push(`${toPersianDigits(Math.max(0, m.daysLeft))} روز`);
  if (m.sessionsLeft !== null) parts.push(`${toPersianDigits(m.sessionsLeft)} جلسه`);
  return parts.join("، ");
}

function CheckInCard() {
  const qc = useQueryClient();
  const [welcome, setWelcome] = useState<CheckInResult | null>(null);
  const [day] = useState(() => todayIso());
  const today = useQuery(attendanceQuery(day));

  // Each member card scanned is checked in turn; the greeting is the last one's.
  const checkIn = async (key: string) => {
    setWelcome(null);
    setWelcome(await checkInMember(qc, key));
  };

  return (
    <Card title="ثبت ورود">
      <ScanBox aria-label="کد عضو یا موبایل" placeholder="کد عضو یا موبایل" autoFocus action="ورود" actionVariant="primary" onScan={checkIn} />
      {welcome && (
        <p className="mt-3 rounded-lg bg-green-50 p-3 text-green-800" data-testid="welcome">
          {`خوش آمدید ${welcome.name} `}
          {welcome.sessionsLeft !== null && `— ${toPersianDigits(welcome.sessionsLeft)} جلسه باقی`}
          {welcome.daysLeft !== null && ` — ${toPersianDigits(welcome.daysLeft)} روز`}
        </p>
      )}
      <ListView query={today} items={today.data} empty={{ title: `ورودهای امروز: ${toPersianDigits(0)}` }}>
        {(rows) => (
          <div className="mt-3">
            <p className="text-sm">ورودهای امروز: {toPersianDigits(rows.length)}</p>
            <ul className="max-h-40 overflow-y-auto text-sm">
              {rows.map((a) => (
                <li key={String(a.id)}>
                  {toPersianDigits(formatJalali(new Date(a.at), "HH:mm", false))} — {a.name} ({a.plan})
                </li>
              ))}
            </ul>
          </div>
        )}
      </ListView>
    </Card>
  );
}

function SaleCard({ plans }: { plans: MemberPlan[] }) {
  usePreloadWhenIdle(SettleAndPost);
  const { tenantId } = useSession();
  const [person, setPerson] = useState<Person | null>(null);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [settling, setSettling] = useState(false);
  const firstOpen = plans.find((p) => !planFull(p));
  const plan = plans.find((p) => String(p.id) === chosenId && !planFull(p)) ?? (chosenId === null ? firstOpen : undefined);
  // A price the service sends unreadable is shown as an error; the plan is then not sold (never at 0).
  const price = plan ? readServiceRial(plan.price) : null;
  const unreadable = plan !== undefined && (price === null || price < 0n);

  return (
    <Card title="فروش عضویت / ثبت‌نام">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="عضو">
          <PersonPicker label="عضو" value={person} onChange={setPerson} />
        </Field>
        <Field label="پلن / دوره">
          <Select aria-label="پلن" value={plan ? String(plan.id) : ""} onChange={(e) => setChosenId(e.target.value)}>
            {!plan && <option value="">—</option>}
            {plans.map((p) => (
              <option key={String(p.id)} value={String(p.id)} disabled={planFull(p)}>
                {planOptionLabel(p)}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      {plan && (
        <p className="mt-2 text-sm" data-testid="plan-summary">
          <Money value={plan.price} />
          {plan.days !== null && `، ${toPersianDigits(plan.days)} روز`}
          {plan.sessions !== null && `، ${toPersianDigits(plan.sessions)} جلسه`}
          {plan.schedule && `، ${plan.schedule}`}
        </p>
      )}
      {/* Not a failed read: the plan came with a price that cannot be read. */}
      {unreadable && (
        <div className="mt-2">
          <ErrorState message={`قیمت پلن ${plan.name} از سرویس خوانا نیست`} />
        </div>
      )}
      <ScopeAction className="mt-3" disabled={!person || !plan || unreadable} onClick={() => setSettling(true)}>
        ثبت و تسویه
      </ScopeAction>
      {tenantId && (
        <p className="mt-2 text-sm">
          لینک ثبت‌نام آنلاین: <PublicLink url={publicPageUrl("enroll", tenantId)} />
        </p>
      )}
      {plan && person && price !== null && !unreadable && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={price}
          allowCredit
          withPlan
          title={`عضویت ${plan.name}`}
          write={membershipSaleSettlement(person.id, plan.id)}
          success={(answer) => `عضویت ${toPersianDigits((answer as { number: string }).number)} ثبت شد`}
          onDone={() => {
            setPerson(null);
            setChosenId(null);
          }}
        />
      )}
    </Card>
  );
}

function MembershipsCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [state, setState] = useState<string>("active");
  const list = useQuery(membershipsQuery(state));

  const freeze = (m: Membership) => {
    const days = askNumber("چند روز تعلیق؟", { accept: (v) => (v > 0n ? null : "تعداد روز باید بیشتر از صفر باشد") }, "7");
    if (!days) return;
    return run("freeze-" + m.id, async () => {
      await freezeMembership(qc, m.id, { days: Number(days.value) });
      toast("ذخیره شد", "success");
    });
  };

  const cancel = (m: Membership) => {
    if (!confirmed("عضویت لغو شود؟")) return;
    return run("cancel-" + m.id, async () => {
      await cancelMembership(qc, m.id, { reason: "لغو توسط کاربر" });
      toast("ذخیره شد", "success");
    });
  };

  return (
    <Card title="عضویت‌ها" actions={<StatusFilter label="وضعیت عضویت" map={STATE_MAP} value={state} onChange={setState} />}>
      <ListView query={list} items={list.data} empty={{ title: "عضوی نیست", description: "عضویت یا ثبت‌نام را در «فروش عضویت / ثبت‌نام» ثبت کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "عضو", "پلن", "بازه", "باقی‌مانده", "وضعیت", ""]} />
            <tbody>
              {rows.map((m) => (
                <tr key={String(m.id)}>
                  <Td>{toPersianDigits(m.number)}</Td>
                  <Td>{m.person.displayName}</Td>
                  <Td>{m.plan}</Td>
                  <Td>
                    {jalaliText(m.startsAt)}
                    {m.endsAt ? ` تا ${jalaliText(m.endsAt)}` : ""}
                  </Td>
                  <Td>{remainingText(m)}</Td>
                  <Td>
                    <Badge tone={STATE_TONE[m.state] ?? "neutral"}>{STATE_MAP[m.state]?.label ?? m.state}</Badge>
                  </Td>
                  <Td>
                    {m.state === "active" && (
                      <span className="flex gap-1">
                        <Button size="sm" variant="outline" loading={busy === "freeze-" + m.id} onClick={() => void freeze(m)}>
                          تعلیق
                        </Button>
                        {can("sales.void") && (
                          <Button size="sm" variant="outline" loading={busy === "cancel-" + m.id} onClick={() => void cancel(m)}>
                            لغو
                          </Button>
                        )}
                      </span>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

const EMPTY_READING: TypedNumber = { ok: true, value: null, text: "" };
type Typed = { text: string; reading: TypedNumber };
const typed = (text: string): Typed => ({ text, reading: text ? { ok: true, value: BigInt(text), text } : EMPTY_READING });
const numberOrNull = (t: Typed) => (t.reading.ok && t.reading.value !== null ? Number(t.reading.value) : null);

function PlanCard() {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [item, setItem] = useState<Item | null>(null);
  const [schedule, setSchedule] = useState("");
  const [days, setDays] = useState<Typed>(typed("30"));
  const [sessions, setSessions] = useState<Typed>(typed(""));
  const [capacity, setCapacity] = useState<Typed>(typed(""));
  const readable = days.reading.ok && sessions.reading.ok && capacity.reading.ok;
  const ready = name.trim().length >= 2 && !!item && readable && (numberOrNull(days) !== null || numberOrNull(sessions) !== null);

  const save = () =>
    run("plan", async () => {
      if (!item) return;
      await createPlan(qc, {
        name: name.trim(),
        itemId: item.id,
        days: numberOrNull(days),
        sessions: numberOrNull(sessions),
        capacity: numberOrNull(capacity),
        schedule,
      });
      toast("پلن ذخیره شد", "success");
      setName("");
      setItem(null);
      setSchedule("");
      setDays(typed("30"));
      setSessions(typed(""));
      setCapacity(typed(""));
    });

  return (
    <Card title="پلن یا دوره جدید">
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نام">
          <Input aria-label="نام پلن" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="خدمت (قیمت)">
          <ItemPicker label="خدمت پلن" value={item} onChange={setItem} />
        </Field>
        <Field label="برنامه">
          <Input placeholder="شنبه و دوشنبه ۱۷ تا ۱۹" value={schedule} onChange={(e) => setSchedule(e.target.value)} />
        </Field>
        <Field label="مدت (روز)">
          <NumberInput aria-label="مدت پلن" text={days.text} onTextChange={(text, reading) => setDays({ text, reading })} />
        </Field>
        <Field label="تعداد جلسه">
          <NumberInput aria-label="جلسات پلن" text={sessions.text} onTextChange={(text, reading) => setSessions({ text, reading })} />
        </Field>
        <Field label="ظرفیت">
          <NumberInput text={capacity.text} onTextChange={(text, reading) => setCapacity({ text, reading })} />
        </Field>
      </div>
      <ScopeAction className="mt-3" disabled={!ready} loading={busy === "plan"} onClick={() => void save()}>
        ذخیره پلن
      </ScopeAction>
    </Card>
  );
}

export function MembersPage() {
  const { can } = useSession();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const plans = useQuery(memberPlansQuery());

  const remind = () =>
    run("remind", async () => {
      const { sent } = await sendRenewalReminders();
      toast(`${toPersianDigits(sent)} یادآور تمدید ارسال شد`, "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="اعضا و دوره‌ها"
        description="فروش و تمدید عضویت یا شهریه (نقد، نسیه، اقساط)، ثبت ورود، تعلیق و یادآور پایان عضویت"
        actions={
          <Button variant="outline" loading={busy === "remind"} onClick={() => void remind()}>
            یادآور تمدید
          </Button>
        }
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <CheckInCard />
        <ListView query={plans} items={plans.data} empty={{ title: "هنوز پلنی تعریف نشده", description: "پلن یا دوره را در «پلن یا دوره جدید» تعریف کنید." }}>
          {(rows) => <SaleCard plans={rows as MemberPlan[]} />}
        </ListView>
      </div>
      <MembershipsCard />
      {can("settings.manage") && <PlanCard />}
    </div>
  );
}
