"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  ProgressBar,
  Select,
  Table,
  Td,
  Th,
  ViewDialog,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import {
  foldNumberText,
  formatJalali,
  formatMoney,
  joinParts,
  readCount,
  readTypedNumber,
  toPersianDecimal,
  toPersianDigits,
} from "@/framework/value";
import { KHEIRIE_LINE } from "./config";
import { CHARITY_HUB_KEY, charityHubQuery } from "./queries";

export { CHARITY_HUB_KEY } from "./queries";
const WRITES = [CHARITY_HUB_KEY];

export interface CharityProject {
  id: string;
  title: string;
  status: string;
  target: string;
  raised: string;
  spent: string;
  available: string;
  progressPct: number;
  spentPct: number;
}

export interface CharityBeneficiary {
  id: string;
  name: string;
  familySize: number;
  need: string;
  needLabel: string;
  monthlyAid: string;
  received: string;
  status: string;
}

export interface CharitySponsorship {
  id: string;
  donor: string;
  donorId: string;
  beneficiary: string;
  monthly: string;
  paid: string;
  arrears: string;
  months: number;
}

export interface DonationReceipt {
  id: string;
  number: string | number;
  at: string;
  donor: string;
  purpose: string;
  amount: string;
}

export interface CharityHub {
  projects: CharityProject[];
  beneficiaries: CharityBeneficiary[];
  sponsorships: CharitySponsorship[];
  receipts: DonationReceipt[];
}

export const NEED_KINDS: readonly { value: string; label: string }[] = [
  { value: "livelihood", label: "معیشت" },
  { value: "medical", label: "درمان" },
  { value: "education", label: "تحصیل" },
  { value: "housing", label: "مسکن" },
  { value: "dowry", label: "جهیزیه" },
  { value: "other", label: "سایر" },
];

const rial = (v: string | null | undefined): bigint => (v && /^-?\d+$/.test(v.trim()) ? BigInt(v.trim()) : 0n);
const pct = (n: number) => toPersianDecimal(String(n));
const formatRial = (v: string) => formatMoney(rial(v));

type Donation = { project?: CharityProject; sponsorship?: CharitySponsorship };
type Open =
  | { kind: "donation"; for: Donation }
  | { kind: "aid"; beneficiary: CharityBeneficiary }
  | { kind: "receipt"; receipt: DonationReceipt }
  | { kind: "project" | "beneficiary" | "sponsorship" };

export function HubPage() {
  if (!KHEIRIE_LINE.ok) return <ErrorState message={KHEIRIE_LINE.error} />;
  return <Hub />;
}

function Hub() {
  const { can } = useSession();
  const hub = useQuery(charityHubQuery());
  const [open, setOpen] = useState<Open | null>(null);
  const close = () => setOpen(null);
  const data = hub.data;
  const receives = can("treasury.receive");

  return (
    <div className="space-y-4">
      <PageHeader
        title="کمک‌ها و مددجویان"
        description="رسید کمک، پروژه‌ها با پیشرفت و شفافیت، کمک نقدی و کالایی به مددجویان و کفالت ماهانه"
        actions={
          <>
            {receives && <Button onClick={() => setOpen({ kind: "donation", for: {} })}>ثبت کمک</Button>}
            {can("settings.manage") && (
              <Button variant="secondary" onClick={() => setOpen({ kind: "project" })}>
                پروژه جدید
              </Button>
            )}
            {can("persons.create") && (
              <Button variant="secondary" onClick={() => setOpen({ kind: "beneficiary" })}>
                مددجو
              </Button>
            )}
            <Button variant="secondary" onClick={() => setOpen({ kind: "sponsorship" })}>
              کفالت جدید
            </Button>
          </>
        }
      />
      {data === undefined && !hub.isError ? (
        <LoadingState />
      ) : data === undefined ? (
        <ErrorState message={errorText(hub.error)} onRetry={() => void hub.refetch()} />
      ) : (
        <>
          {data.projects.length > 0 && (
            <div className="grid gap-4 md:grid-cols-2">
              {data.projects.map((p) => (
                <Card
                  key={p.id}
                  title={p.title}
                  actions={
                    receives &&
                    p.status === "active" && (
                      <Button size="sm" variant="outline" aria-label={`کمک به ${p.title}`} onClick={() => setOpen({ kind: "donation", for: { project: p } })}>
                        کمک به پروژه
                      </Button>
                    )
                  }
                >
                  <ProgressBar value={p.progressPct} label={`پیشرفت ${p.title}`} />
                  <p className="mt-2 text-sm">{`${formatRial(p.raised)} از ${formatRial(p.target)} (${pct(p.progressPct)}٪)`}</p>
                  <p className="text-sm text-gray-600 dark:text-gray-400">
                    {joinParts([`هزینه‌شده ${formatRial(p.spent)} (${pct(p.spentPct)}٪ کمک‌ها)`, `مانده ${formatRial(p.available)}`])}
                  </p>
                </Card>
              ))}
            </div>
          )}
          <Card title="مددجویان">
            {data.beneficiaries.length === 0 ? (
              <EmptyState title="مددجویی ثبت نشده" />
            ) : (
              <Table>
                <thead>
                  <tr>
                    <Th>نام</Th>
                    <Th>بعد خانوار</Th>
                    <Th>نیاز</Th>
                    <Th>کمک ماهانه</Th>
                    <Th>کمک دریافتی</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {data.beneficiaries.map((b) => (
                    <tr key={b.id}>
                      <Td>{b.name}</Td>
                      <Td>{toPersianDigits(b.familySize)}</Td>
                      <Td>{b.needLabel}</Td>
                      <Td>
                        <Money value={b.monthlyAid} />
                      </Td>
                      <Td>
                        <Money value={b.received} />
                      </Td>
                      <Td>
                        {can("treasury.pay") && b.status === "active" && (
                          <Button size="sm" variant="outline" aria-label={`کمک به ${b.name}`} onClick={() => setOpen({ kind: "aid", beneficiary: b })}>
                            پرداخت کمک
                          </Button>
                        )}
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </Card>
          <Card title="کفالت‌ها">
            {data.sponsorships.length === 0 ? (
              <EmptyState title="کفالتی ثبت نشده" />
            ) : (
              <Table>
                <thead>
                  <tr>
                    <Th>نیکوکار</Th>
                    <Th>مددجو</Th>
                    <Th>ماهانه</Th>
                    <Th>ماه‌ها</Th>
                    <Th>پرداختی</Th>
                    <Th>معوقه</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {data.sponsorships.map((s) => (
                    <tr key={s.id}>
                      <Td>{s.donor}</Td>
                      <Td>{s.beneficiary}</Td>
                      <Td>
                        <Money value={s.monthly} />
                      </Td>
                      <Td>{toPersianDigits(s.months)}</Td>
                      <Td>
                        <Money value={s.paid} />
                      </Td>
                      <Td>{rial(s.arrears) === 0n ? <Badge tone="green">به‌روز</Badge> : <Money value={s.arrears} className="text-red-700 dark:text-red-400" />}</Td>
                      <Td>
                        {receives && (
                          <Button size="sm" variant="outline" aria-label={`دریافت کفالت ${s.donor}`} onClick={() => setOpen({ kind: "donation", for: { sponsorship: s } })}>
                            دریافت
                          </Button>
                        )}
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </Card>
          <Card title="آخرین رسیدهای کمک">
            {data.receipts.length === 0 ? (
              <EmptyState title="رسیدی صادر نشده" />
            ) : (
              <Table>
                <thead>
                  <tr>
                    <Th>شماره</Th>
                    <Th>تاریخ</Th>
                    <Th>کمک‌کننده</Th>
                    <Th>بابت</Th>
                    <Th>مبلغ</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {data.receipts.map((r) => (
                    <tr key={r.id}>
                      <Td>{toPersianDigits(r.number)}</Td>
                      <Td>{formatJalali(r.at, "d MMMM")}</Td>
                      <Td>{r.donor}</Td>
                      <Td>{r.purpose}</Td>
                      <Td>
                        <Money value={r.amount} />
                      </Td>
                      <Td>
                        <Button size="sm" variant="ghost" aria-label={`رسید ${toPersianDigits(r.number)}`} onClick={() => setOpen({ kind: "receipt", receipt: r })}>
                          رسید
                        </Button>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </Card>
        </>
      )}
      {open?.kind === "donation" && (
        <DonationDialog for={open.for} onClose={close} onReceipt={(receipt) => setOpen({ kind: "receipt", receipt })} />
      )}
      {open?.kind === "aid" && data && <AidDialog beneficiary={open.beneficiary} projects={data.projects} onClose={close} />}
      {open?.kind === "receipt" && <ReceiptDialog receipt={open.receipt} onClose={close} />}
      {open?.kind === "project" && <ProjectDialog onClose={close} />}
      {open?.kind === "beneficiary" && <BeneficiaryDialog onClose={close} />}
      {open?.kind === "sponsorship" && <SponsorshipDialog beneficiaries={data?.beneficiaries ?? []} onClose={close} />}
    </div>
  );
}

function DonationDialog({
  for: target,
  onClose,
  onReceipt,
}: {
  for: Donation;
  onClose: () => void;
  onReceipt: (r: DonationReceipt) => void;
}) {
  const { sponsorship, project } = target;
  const [person, setPerson] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [amount, setAmount] = useState<bigint | null>(sponsorship ? rial(sponsorship.monthly) : null);
  const donorKnown = sponsorship !== undefined || person !== null || name.trim() !== "";
  const ready = amount !== null && amount > 0n && donorKnown;
  const title = project
    ? `کمک به ${project.title}`
    : sponsorship
      ? `کفالت ${sponsorship.donor} برای ${sponsorship.beneficiary}`
      : "ثبت کمک";
  const body: Record<string, unknown> = {
    personId: sponsorship?.donorId ?? person?.id ?? null,
    projectId: project?.id ?? null,
    sponsorshipId: sponsorship?.id ?? null,
  };
  if (!sponsorship && !person && name.trim() !== "") body.donorName = name.trim();

  return (
    <SettleFormDialog
      title={title}
      submitLabel="دریافت"
      submitDisabled={!ready}
      onClose={onClose}
      onDone={(answer) => {
        const a = (answer ?? {}) as Partial<DonationReceipt> & { createdAt?: string };
        onReceipt({
          id: String(a.id ?? ""),
          number: a.number ?? "",
          at: a.createdAt ?? a.at ?? new Date().toISOString(),
          donor: a.donor ?? "",
          purpose: a.purpose ?? "",
          amount: String(a.amount ?? amount ?? ""),
        });
      }}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: "دریافت کمک",
        path: "/kheirie/donations",
        body,
        member: "payments",
        success: (answer) => `رسید ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`,
        invalidate: WRITES,
      }}
    >
      {!sponsorship && (
        <>
          <Field label="کمک‌کننده">
            <PersonPicker label="کمک‌کننده" value={person} onChange={setPerson} />
          </Field>
          {!person && (
            <Field label="یا نام (بدون پرونده)">
              <Input value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
          )}
        </>
      )}
      <Field label="مبلغ">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </SettleFormDialog>
  );
}

function AidDialog({
  beneficiary,
  projects,
  onClose,
}: {
  beneficiary: CharityBeneficiary;
  projects: CharityProject[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const sources = projects.filter((p) => rial(p.available) > 0n);
  const [kind, setKind] = useState<"cash" | "goods">("cash");
  const [projectId, setProjectId] = useState("");
  const [amount, setAmount] = useState<bigint | null>(rial(beneficiary.monthlyAid) > 0n ? rial(beneficiary.monthlyAid) : null);
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("1");
  const qtyRead = readTypedNumber(qty.trim(), "plainQuantity");
  const goodsReady = item !== null && qtyRead.ok && qtyRead.value !== null && qtyRead.value > 0n;
  const cashReady = amount !== null && amount > 0n;
  const ready = kind === "cash" ? cashReady : goodsReady;
  const base = { beneficiaryId: beneficiary.id, projectId: projectId || null };
  const done = `کمک به ${beneficiary.name} ثبت شد`;

  // Goods from stock: no money changes hands, so no settlement.
  const give = async () => {
    await apiRequest("/kheirie/aid", { method: "POST", body: { ...base, itemId: item?.id, qty: foldNumberText(qty.trim(), false) } });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <SettleFormDialog
      title={`پرداخت کمک — ${beneficiary.name}`}
      submitLabel={kind === "cash" ? "پرداخت" : "ثبت تحویل"}
      submitDisabled={!ready}
      onClose={onClose}
      direct={kind === "cash" ? null : give}
      successMessage={done}
      settle={
        kind === "cash"
          ? {
              total: amount ?? 0n,
              allowCredit: false,
              title: `کمک نقدی به ${beneficiary.name}`,
              path: "/kheirie/aid",
              body: base,
              member: "payments",
              success: done,
              invalidate: WRITES,
            }
          : null
      }
    >
      <Field label="نوع کمک">
        <Select data-autofocus value={kind} onChange={(e) => setKind(e.target.value as "cash" | "goods")}>
          <option value="cash">نقدی</option>
          <option value="goods">کالایی</option>
        </Select>
      </Field>
      <Field label="از محل پروژه (اختیاری)">
        <Select value={projectId} onChange={(e) => setProjectId(e.target.value)}>
          <option value="">عمومی</option>
          {sources.map((p) => (
            <option key={p.id} value={p.id}>
              {p.title}
            </option>
          ))}
        </Select>
      </Field>
      {kind === "cash" ? (
        <Field label="مبلغ">
          <MoneyInput value={amount} onValueChange={setAmount} />
        </Field>
      ) : (
        <>
          <Field label="کالا">
            <ItemPicker label="کالا" value={item} onChange={setItem} placeholder="بسته…" />
          </Field>
          <Field label="تعداد">
            <NumberInput text={qty} rule="plainQuantity" onTextChange={(t) => setQty(t)} />
          </Field>
        </>
      )}
    </SettleFormDialog>
  );
}

function ReceiptDialog({ receipt, onClose }: { receipt: DonationReceipt; onClose: () => void }) {
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={`رسید کمک شماره ${toPersianDigits(receipt.number)}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area space-y-2 text-center">
        <p>{`با سپاس از ${receipt.donor}`}</p>
        <p className="text-2xl font-bold">
          <Money value={receipt.amount} />
        </p>
        <p className="text-sm">{joinParts([`بابت: ${receipt.purpose}`, formatJalali(receipt.at, "d MMMM yyyy")])}</p>
      </div>
    </ViewDialog>
  );
}

function ProjectDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [title, setTitle] = useState("");
  const [target, setTarget] = useState<bigint | null>(null);
  const ready = title.trim().length >= 2 && target !== null && target > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="پروژه خیریه"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/kheirie/projects", { method: "POST", body: { title: title.trim(), target: target.toString() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="عنوان">
        <Input value={title} onChange={(e) => setTitle(e.target.value)} />
      </Field>
      <Field label="مبلغ هدف">
        <MoneyInput value={target} onValueChange={setTarget} />
      </Field>
    </FormDialog>
  );
}

function BeneficiaryDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [size, setSize] = useState("1");
  const [need, setNeed] = useState("livelihood");
  const [monthly, setMonthly] = useState<bigint | null>(null);
  const familySize = readCount(size, { min: 1, empty: 1 });
  const ready = person !== null && familySize.ok;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="مددجو"
      submitDisabled={!ready}
      successMessage="مددجو ثبت شد"
      onSubmit={async () => {
        if (!ready || !familySize.ok) return false;
        await apiRequest("/kheirie/beneficiaries", {
          method: "PUT",
          body: { personId: person.id, familySize: familySize.value, need, monthlyAid: (monthly ?? 0n).toString() },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="بعد خانوار" error={familySize.ok ? undefined : familySize.error}>
        <Input inputMode="numeric" dir="ltr" value={size} onChange={(e) => setSize(e.target.value)} />
      </Field>
      <Field label="نوع نیاز">
        <Select value={need} onChange={(e) => setNeed(e.target.value)}>
          {NEED_KINDS.map((n) => (
            <option key={n.value} value={n.value}>
              {n.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="کمک ماهانه">
        <MoneyInput value={monthly} onValueChange={setMonthly} />
      </Field>
    </FormDialog>
  );
}

function SponsorshipDialog({ beneficiaries, onClose }: { beneficiaries: CharityBeneficiary[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [donor, setDonor] = useState<Person | null>(null);
  const [beneficiaryId, setBeneficiaryId] = useState(beneficiaries[0]?.id ?? "");
  const [monthly, setMonthly] = useState<bigint | null>(null);
  const ready = donor !== null && beneficiaryId !== "" && monthly !== null && monthly > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="کفالت ماهانه"
      submitDisabled={!ready}
      successMessage="کفالت ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/kheirie/sponsorships", {
          method: "POST",
          body: { donorId: donor.id, beneficiaryId, monthly: monthly.toString() },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="نیکوکار">
        <PersonPicker label="نیکوکار" value={donor} onChange={setDonor} />
      </Field>
      <Field label="مددجو">
        <Select value={beneficiaryId} onChange={(e) => setBeneficiaryId(e.target.value)}>
          {beneficiaries.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="مبلغ ماهانه">
        <MoneyInput value={monthly} onValueChange={setMonthly} />
      </Field>
    </FormDialog>
  );
}
