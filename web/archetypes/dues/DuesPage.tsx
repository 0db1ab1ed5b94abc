"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  Input,
  ListView,
  RecordView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  StatusFilter,
  Table,
  TableHead,
  Td,
  isoDaysFromToday,
  todayIso,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { duesVocabulary, type DuesMethod } from "@/framework/engines";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { askText } from "@/archetypes/shared";
import {
  BILL_STATES,
  canVoid,
  debtorDue,
  type DuesBill,
  type DuesUnit,
} from "./model";
import {
  addDuesRule,
  donationsQuery,
  duesBillsQuery,
  duesPreviewQuery,
  duesRulesQuery,
  duesSummaryQuery,
  duesUnitsQuery,
  issueDues,
  remindDebtors,
  voidDuesBill,
  duesPaymentSettlement,
  donationSettlement,
} from "./queries";

// The dialogs come once the page is idle, or when first opened.
const UnitDialog = lazyDialog(() => import("./DuesDialogs").then((m) => m.UnitDialog));
const ShareDialog = lazyDialog(() => import("./DuesDialogs").then((m) => m.ShareDialog));

const { DUES_METHODS, DUES_METHOD_LABEL } = duesVocabulary;

function Tile({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-3 dark:border-gray-700" role="group" aria-label={label}>
      <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
      <div className="font-bold">{children}</div>
    </div>
  );
}

function SummaryTiles() {
  const summary = useQuery(duesSummaryQuery(isoDaysFromToday(-30), todayIso()));
  return (
    <RecordView query={summary}>
      {(s) => (
        <div className="grid grid-cols-2 gap-2 md:grid-cols-5">
          <Tile label="صادرشده (۳۰ روز)">
            <Money value={s.billed} />
          </Tile>
          <Tile label="وصول‌شده (۳۰ روز)">
            <Money value={s.collected} />
          </Tile>
          <Tile label="مانده بدهی">
            <Money value={s.outstanding} />
          </Tile>
          <Tile label="صورت‌حساب باز">{toPersianDigits(s.openBills)}</Tile>
          <Tile label="کمک‌ها (۳۰ روز)">
            <Money value={s.donations} />
          </Tile>
        </div>
      )}
    </RecordView>
  );
}

function UnitsCard() {
  const { can } = useSession();
  const units = useQuery(duesUnitsQuery());
  const [editing, setEditing] = useState<{ unit: DuesUnit | null } | null>(null);
  const manage = can("persons.manage");
  return (
    <Card title="واحدها / اعضا" actions={manage ? <Button onClick={() => setEditing({ unit: null })}>واحد جدید</Button> : null}>
      <ListView query={units} items={units.data} empty={{ title: "واحدی تعریف نشده", action: manage ? { label: "واحد جدید", onClick: () => setEditing({ unit: null }) } : undefined }}>
        {(rows) => (
          <Table>
            <TableHead columns={["واحد", "مالک / ساکن", "متراژ", "نفر", "بدهی", ...(manage ? ["ویرایش"] : [])]} />
            <tbody>
              {rows.map((u) => (
                <tr key={String(u.id)} className={u.isActive ? undefined : "opacity-50"}>
                  <Td>{u.name}</Td>
                  <Td>
                    <div>{u.owner}</div>
                    {u.resident && <div className="text-xs text-gray-500 dark:text-gray-400">ساکن: {u.resident}</div>}
                  </Td>
                  <Td>{toPersianDigits(u.area)}</Td>
                  <Td>{toPersianDigits(u.occupants)}</Td>
                  <Td>{u.due === "0" ? <Badge tone="green">بی‌بدهی</Badge> : <Money value={u.due} />}</Td>
                  {manage && (
                    <Td>
                      <Button size="sm" variant="ghost" onClick={() => setEditing({ unit: u })}>
                        ویرایش
                      </Button>
                    </Td>
                  )}
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {editing && <UnitDialog key={editing.unit ? String(editing.unit.id) : "new"} unit={editing.unit} open onClose={() => setEditing(null)} />}
    </Card>
  );
}

function RuleForm() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [method, setMethod] = useState<DuesMethod>(DUES_METHODS[0]);
  const [amount, setAmount] = useState<bigint | null>(null);
  const add = () =>
    run("rule", async () => {
      if (!name.trim() || amount === null) return;
      await addDuesRule(qc, { name: name.trim(), method, amount: amount.toString() });
      toast("قاعده ذخیره شد", "success");
      setName("");
      setAmount(null);
    });
  return (
    <div className="grid items-end gap-2 md:grid-cols-4">
      <Input aria-label="نام قاعده شارژ" placeholder="مثلاً نظافت" value={name} onChange={(e) => setName(e.target.value)} />
      <Select aria-label="روش تقسیم" value={method} onChange={(e) => setMethod(e.target.value as DuesMethod)}>
        {DUES_METHODS.map((m) => (
          <option key={m} value={m}>
            {DUES_METHOD_LABEL[m]}
          </option>
        ))}
      </Select>
      <MoneyInput
        aria-label="مبلغ قاعده"
        placeholder={method === "fixed" ? "مبلغ هر واحد" : "مبلغ کل"}
        value={amount}
        onValueChange={setAmount}
      />
      <Button disabled={!name.trim() || amount === null} loading={busy === "rule"} onClick={() => void add()}>
        افزودن قاعده
      </Button>
    </div>
  );
}

function RulesCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const rules = useQuery(duesRulesQuery());
  const anyActive = (rules.data ?? []).some((r) => r.isActive);
  const preview = useQuery({ ...duesPreviewQuery(), enabled: anyActive });
  const [dueDate, setDueDate] = useState<IsoDate | null>(() => isoDaysFromToday(10));
  const [sharing, setSharing] = useState(false);
  const previewRows = anyActive ? preview.data : undefined;

  const issue = () =>
    run("issue", async () => {
      if (!dueDate) return;
      const { count } = await issueDues(qc, { dueDate });
      toast(`${toPersianDigits(count)} صورت‌حساب شارژ صادر شد`, "success");
    });

  return (
    <Card title="قواعد و صدور شارژ" actions={<Button variant="secondary" onClick={() => setSharing(true)}>تقسیم هزینه</Button>}>
      <div className="space-y-3">
        <ListView query={rules} items={rules.data} empty={{ title: "قاعده‌ای تعریف نشده", description: "قاعده شارژ را با «افزودن قاعده» تعریف کنید." }}>
          {(rows) => (
            <ul className="space-y-1 text-sm">
              {rows.map((r) => (
                <li key={String(r.id)} className={r.isActive ? undefined : "opacity-50"}>
                  {r.name}: <Money value={r.amount} /> — {DUES_METHOD_LABEL[r.method] ?? r.method}
                </li>
              ))}
            </ul>
          )}
        </ListView>
        {can("pricing.manage") && <RuleForm />}
        {anyActive && (
          <RecordView query={preview}>
            {(rows) => (
              <Table>
                <TableHead columns={["واحد", "ریز", "شارژ این ماه"]} />
                <tbody>
                  {rows.map((p) => (
                    <tr key={String(p.unitId)}>
                      <Td>{p.unit}</Td>
                      <Td>{joinParts(p.lines.map((l) => l.name))}</Td>
                      <Td>
                        <Money value={p.amount} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </RecordView>
        )}
        <div className="flex flex-wrap items-end gap-2">
          <Field label="مهلت پرداخت">
            <DateInput value={dueDate} onValueChange={setDueDate} />
          </Field>
          <Button
            disabled={!previewRows || previewRows.length === 0 || !dueDate}
            loading={busy === "issue"}
            onClick={() => void issue()}
          >
            صدور شارژ این ماه
          </Button>
        </div>
      </div>
      <ShareDialog open={sharing} onClose={() => setSharing(false)} dueDate={dueDate} />
    </Card>
  );
}

function BillsCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { run } = useBusyAction();
  const [status, setStatus] = useState("open");
  const bills = useQuery(duesBillsQuery(status));
  const [receiving, setReceiving] = useState<{ bill: DuesBill; total: bigint } | null>(null);

  const voidBill = (bill: DuesBill) =>
    run("void", async () => {
      const reason = askText("علت ابطال");
      if (reason === null || reason.length < 2) return;
      await voidDuesBill(qc, bill.id, { reason });
      toast("صورت‌حساب باطل شد", "success");
    });

  return (
    <Card title="صورت‌حساب‌ها" actions={<StatusFilter map={BILL_STATES} value={status} onChange={setStatus} label="وضعیت صورت‌حساب" />}>
      <ListView query={bills} items={bills.data} empty={{ title: "صورت‌حسابی نیست", description: "شارژ ماه را با «صدور شارژ این ماه» صادر کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "شرح", "واحد", "بدهکار", "مبلغ", "مانده", "مهلت", ""]} />
            <tbody>
              {rows.map((b) => (
                <tr key={String(b.id)}>
                  <Td>{toPersianDigits(b.number)}</Td>
                  <Td>{b.title}</Td>
                  <Td>{b.unit}</Td>
                  <Td>{b.person}</Td>
                  <Td>
                    <Money value={b.amount} />
                  </Td>
                  <Td>
                    <Money value={b.due} />
                  </Td>
                  <Td>
                    {formatJalali(b.dueDate)} {b.overdue && <Badge tone="red">سررسید گذشته</Badge>}
                  </Td>
                  <Td>
                    {b.status === "open" ? (
                      <div className="flex gap-1">
                        <Button size="sm" onClick={() => setReceiving({ bill: b, total: debtorDue(b, rows) })}>
                          دریافت
                        </Button>
                        {canVoid(b) && can("sales.void") && (
                          <Button size="sm" variant="ghost" onClick={() => void voidBill(b)}>
                            ابطال
                          </Button>
                        )}
                      </div>
                    ) : b.status === "paid" ? (
                      <Badge tone="green">پرداخت‌شده</Badge>
                    ) : (
                      <Badge>باطل</Badge>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {receiving && (
        <SettleAndPost
          key={String(receiving.bill.id)}
          open
          onClose={() => setReceiving(null)}
          total={receiving.total}
          allowCredit
          title={`دریافت شارژ — ${receiving.bill.person}`}
          write={duesPaymentSettlement(receiving.bill.personId)}
          success={(answer) =>
            (answer as { surplus?: string } | null)?.surplus && (answer as { surplus: string }).surplus !== "0"
              ? "دریافت ثبت شد؛ مازاد به‌عنوان بستانکاری ماند"
              : "دریافت ثبت شد"
          }
        />
      )}
    </Card>
  );
}

function DonationsCard() {
  const donations = useQuery(donationsQuery());
  const [donor, setDonor] = useState("");
  const [purpose, setPurpose] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const ready = donor.trim().length >= 2 && amount !== null && amount > 0n;
  return (
    <Card title="کمک‌ها و هدایا">
      <div className="space-y-3">
        <div className="grid items-end gap-2 md:grid-cols-4">
          <Input aria-label="نام اهداکننده" placeholder="نام اهداکننده" value={donor} onChange={(e) => setDonor(e.target.value)} />
          <Input aria-label="بابت" placeholder="بابت (اختیاری)" value={purpose} onChange={(e) => setPurpose(e.target.value)} />
          <MoneyInput aria-label="مبلغ کمک" value={amount} onValueChange={setAmount} />
          <Button disabled={!ready} onClick={() => setSettling(true)}>
            ثبت کمک
          </Button>
        </div>
        <ListView query={donations} items={donations.data} empty={{ title: "کمکی ثبت نشده", description: "کمک را با «ثبت کمک» در بالای همین بخش ثبت کنید." }}>
          {(rows) => (
            <ul className="space-y-1 text-sm">
              {rows.slice(0, 20).map((d) => (
                <li key={String(d.id)}>
                  {formatJalali(d.at)} — {d.donor}
                  {d.purpose ? ` (${d.purpose})` : ""}: <Money value={d.amount} />
                </li>
              ))}
            </ul>
          )}
        </ListView>
      </div>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title={`کمک ${donor.trim()}`}
          write={donationSettlement(donor.trim(), purpose.trim())}
          success="کمک ثبت شد"
          onDone={() => {
            setDonor("");
            setPurpose("");
            setAmount(null);
          }}
        />
      )}
    </Card>
  );
}

/** Building and association dues: units, charge rules, monthly bills, receipts and donations. */
export function DuesPage() {
  usePreloadWhenIdle(UnitDialog, ShareDialog, SettleAndPost);
  const { can } = useSession();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const remind = () =>
    run("remind", async () => {
      const { sent, debtors } = await remindDebtors();
      toast(`یادآور برای ${toPersianDigits(sent)} از ${toPersianDigits(debtors)} بدهکار ارسال شد`, "success");
    });
  return (
    <div className="space-y-4">
      <PageHeader
        title="شارژ و صندوق"
        description="واحدها یا اعضا، قواعد شارژ (ثابت، مساوی، متراژ، نفرات، ضریب)، صدور ماهانه، تقسیم هزینه‌ها، دریافت با تخصیص خودکار، یادآور با لینک پرداخت و کمک‌ها"
        actions={
          <Button variant="secondary" loading={busy === "remind"} onClick={() => void remind()}>
            یادآور بدهکاران
          </Button>
        }
      />
      {can("reports.read") && <SummaryTiles />}
      <UnitsCard />
      <RulesCard />
      <BillsCard />
      <DonationsCard />
    </div>
  );
}
