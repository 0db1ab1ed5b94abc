"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  lazyDialog,
  LineGate,
  Money,
  PageAction,
  PageHeader,
  ProgressBar,
  RecordView,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { CHARITY_HUB_KEY, charityHubQuery } from "./queries";
import { type CharityBeneficiary, type CharityProject, type CharitySponsorship, type Donation, type DonationReceipt } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KHEIRIE_LINE);

export { NEED_KINDS } from "./model";
export type { CharityProject, CharityBeneficiary, CharitySponsorship, DonationReceipt, CharityHub } from "./model";

// The dialogs come once the page is idle, or when first opened.
const DonationDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.DonationDialog));
const AidDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.AidDialog));
const ReceiptDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.ReceiptDialog));
const ProjectDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.ProjectDialog));
const BeneficiaryDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.BeneficiaryDialog));
const SponsorshipDialog = lazyDialog(() => import("./HubDialogs").then((m) => m.SponsorshipDialog));

export { CHARITY_HUB_KEY } from "./queries";

const pct = (n: number) => toPersianDecimal(String(n));
const formatRial = (v: string) => formatMoney(serviceRialOrZero(v));

type Open =
  | { kind: "donation"; for: Donation }
  | { kind: "aid"; beneficiary: CharityBeneficiary }
  | { kind: "receipt"; receipt: DonationReceipt }
  | { kind: "project" | "beneficiary" | "sponsorship" };

export function HubPage() {
  return (
    <LineGate line={loadLine}>
      <Hub />
    </LineGate>
  );
}

function Hub() {
  const { can } = useSession();
  const hub = useQuery(charityHubQuery());
  const [open, setOpen] = useState<Open | null>(null);
  const close = () => setOpen(null);
  const data = hub.data;
  const receives = can("treasury.receive");
  usePreloadWhenIdle(DonationDialog, AidDialog, ReceiptDialog, ProjectDialog, BeneficiaryDialog, SponsorshipDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="کمک‌ها و مددجویان"
        description="رسید کمک، پروژه‌ها با پیشرفت و شفافیت، کمک نقدی و کالایی به مددجویان و کفالت ماهانه"
        actions={
          <>
            {receives && <PageAction onClick={() => setOpen({ kind: "donation", for: {} })}>ثبت کمک</PageAction>}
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
      <RecordView query={hub}>
        {(board) => (
          <>
            <ProjectsGrid projects={board.projects} receives={receives} onOpen={setOpen} />
            <BeneficiariesCard beneficiaries={board.beneficiaries} onOpen={setOpen} />
            <SponsorshipsCard sponsorships={board.sponsorships} receives={receives} onOpen={setOpen} />
            <ReceiptsCard receipts={board.receipts} receives={receives} onOpen={setOpen} />
          </>
        )}
      </RecordView>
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

/** The fundraising projects: how far each has come, what was spent and what is left; an active one takes donations. */
function ProjectsGrid({ projects, receives, onOpen }: { projects: CharityProject[]; receives: boolean; onOpen: (o: Open) => void }) {
  if (projects.length === 0) return null;
  return (
    <div className="grid gap-4 md:grid-cols-2">
      {projects.map((p) => (
        <Card
          key={p.id}
          title={p.title}
          actions={
            receives &&
            p.status === "active" && (
              <Button size="sm" variant="outline" context={p.title} onClick={() => onOpen({ kind: "donation", for: { project: p } })}>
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
  );
}

function BeneficiariesCard({ beneficiaries, onOpen }: { beneficiaries: CharityBeneficiary[]; onOpen: (o: Open) => void }) {
  const { can } = useSession();
  return (
    <Card title="مددجویان">
      {beneficiaries.length === 0 ? (
        <EmptyState title="مددجویی ثبت نشده" action={can("persons.create") ? { label: "مددجو", onClick: () => onOpen({ kind: "beneficiary" }) } : undefined} />
      ) : (
        <Table>
          <TableHead columns={["نام", "بعد خانوار", "نیاز", "کمک ماهانه", "کمک دریافتی", null]} />
          <tbody>
            {beneficiaries.map((b) => (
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
                    <Button size="sm" variant="outline" context={`به ${b.name}`} onClick={() => onOpen({ kind: "aid", beneficiary: b })}>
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
  );
}

function SponsorshipsCard({ sponsorships, receives, onOpen }: { sponsorships: CharitySponsorship[]; receives: boolean; onOpen: (o: Open) => void }) {
  return (
    <Card title="کفالت‌ها">
      {sponsorships.length === 0 ? (
        <EmptyState title="کفالتی ثبت نشده" action={{ label: "کفالت جدید", onClick: () => onOpen({ kind: "sponsorship" }) }} />
      ) : (
        <Table>
          <TableHead columns={["نیکوکار", "مددجو", "ماهانه", "ماه‌ها", "پرداختی", "معوقه", null]} />
          <tbody>
            {sponsorships.map((s) => (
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
                <Td>{serviceRialOrZero(s.arrears) === 0n ? <Badge tone="green">به‌روز</Badge> : <Money value={s.arrears} className="text-red-700 dark:text-red-400" />}</Td>
                <Td>
                  {receives && (
                    <Button size="sm" variant="outline" aria-label={`دریافت کفالت ${s.donor}`} onClick={() => onOpen({ kind: "donation", for: { sponsorship: s } })}>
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
  );
}

function ReceiptsCard({ receipts, receives, onOpen }: { receipts: DonationReceipt[]; receives: boolean; onOpen: (o: Open) => void }) {
  return (
    <Card title="آخرین رسیدهای کمک">
      {receipts.length === 0 ? (
        <EmptyState title="رسیدی صادر نشده" action={receives ? { label: "ثبت کمک", onClick: () => onOpen({ kind: "donation", for: {} }) } : undefined} />
      ) : (
        <Table>
          <TableHead columns={["شماره", "تاریخ", "کمک‌کننده", "بابت", "مبلغ", null]} />
          <tbody>
            {receipts.map((r) => (
              <tr key={r.id}>
                <Td>{toPersianDigits(r.number)}</Td>
                <Td>{formatJalali(r.at, "d MMMM")}</Td>
                <Td>{r.donor}</Td>
                <Td>{r.purpose}</Td>
                <Td>
                  <Money value={r.amount} />
                </Td>
                <Td>
                  <Button size="sm" variant="ghost" aria-label={`رسید ${toPersianDigits(r.number)}`} onClick={() => onOpen({ kind: "receipt", receipt: r })}>
                    رسید
                  </Button>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}
