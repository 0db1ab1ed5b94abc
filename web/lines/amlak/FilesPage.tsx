"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  RecordView,
  LineGate,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import { estateBoardQuery, remindRenewal } from "./queries";
import {
  type DealType,
  type EstateFile,
  type EstateMatch,
  type EstateSeeker,
  type EstateRenewal,
  type EstateBoard,
  ESTATE_BOARD_KEY,
  DEAL_LABELS,
  PROPERTY_TYPES,
  FEATURES,
  muted,
  propertyLabel,
  featureLabels,
  amountText,
  splitDistricts,
  matchTone,
  agentShareBp,
} from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AMLAK_LINE);

export {
  ESTATE_BOARD_KEY,
  DEAL_LABELS,
  PROPERTY_TYPES,
  FEATURES,
  agentShareBp,
  matchTone,
  splitDistricts,
  type DealType,
  type EstateBoard,
  type EstateFile,
  type EstateMatch,
  type EstateRenewal,
  type EstateSeeker,
};

// The dialogs come once the page is idle, or when first opened.
const FileDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.FileDialog));
const SeekerDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.SeekerDialog));
const ContractDialog = lazyDialog(() => import("./FileDialogs").then((m) => m.ContractDialog));

export function FilesPage() {
  return (
    <LineGate line={loadLine}>
      <EstateFiles />
    </LineGate>
  );
}

type Open =
  | { kind: "file" }
  | { kind: "seeker" }
  | { kind: "contract"; seeker: EstateSeeker; match: EstateMatch; file: EstateFile | null }
  | null;

function EstateFiles() {
  const { can } = useSession();
  const writes = can("sales.invoice.create");
  const board = useQuery(estateBoardQuery());
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);
  usePreloadWhenIdle(FileDialog, SeekerDialog, ContractDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="فایل‌ها و متقاضیان"
        description="تطبیق خودکار، قرارداد با کمیسیون طبق تعرفه و یادآور تمدید اجاره"
        actions={
          writes ? (
            <>
              <Button variant="secondary" onClick={() => setOpen({ kind: "seeker" })}>
                متقاضی جدید
              </Button>
              <Button onClick={() => setOpen({ kind: "file" })}>فایل جدید</Button>
            </>
          ) : null
        }
      />
      <RecordView query={board}>
        {({ renewals, seekers, files }) => (
          <>
            {renewals.length > 0 && <RenewalsCard renewals={renewals} writes={writes} />}
            <SeekersCard
              seekers={seekers}
              writes={writes}
              onNew={writes ? () => setOpen({ kind: "seeker" }) : undefined}
              onContract={(seeker, match) =>
                setOpen({ kind: "contract", seeker, match, file: files.find((f) => String(f.id) === String(match.fileId)) ?? null })
              }
            />
            <FilesCard files={files} onNew={writes ? () => setOpen({ kind: "file" }) : undefined} />
          </>
        )}
      </RecordView>
      {open?.kind === "file" && <FileDialog onClose={close} />}
      {open?.kind === "seeker" && <SeekerDialog onClose={close} />}
      {open?.kind === "contract" && <ContractDialog seeker={open.seeker} match={open.match} file={open.file} onClose={close} />}
    </div>
  );
}

function RenewalsCard({ renewals, writes }: { renewals: readonly EstateRenewal[]; writes: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const remind = (r: EstateRenewal) =>
    run(String(r.id), async () => {
      const { sent } = await remindRenewal(qc, r.id);
      toast(`${toPersianDigits(sent)} پیامک یادآور تمدید ارسال شد`, "success");
    });
  return (
    <Card title="اجاره‌نامه‌های رو به پایان">
      <Table>
        <TableHead columns={["قرارداد", "موجر", "مستأجر", "پایان", "ودیعه / اجاره", ""]} />
        <tbody>
          {renewals.map((r) => (
            <tr key={String(r.id)}>
              <Td>{r.title}</Td>
              <Td>{r.lessor}</Td>
              <Td>{r.tenant}</Td>
              <Td>
                <div>{formatJalali(r.endsAt, "d MMMM yyyy")}</div>
                {r.daysLeft < 0 ? (
                  <Badge tone="red">{toPersianDigits(-r.daysLeft)} روز گذشته</Badge>
                ) : (
                  <Badge tone="amber">{toPersianDigits(r.daysLeft)} روز مانده</Badge>
                )}
              </Td>
              <Td>
                <Money value={r.deposit} /> / <Money value={r.rent} />
              </Td>
              <Td>
                {r.reminded ? (
                  <Badge tone="green">یادآور ارسال شد</Badge>
                ) : (
                  writes && (
                    <Button
                      size="sm"
                      variant="outline"
                      context={r.title}
                      disabled={busy !== null}
                      loading={busy === String(r.id)}
                      onClick={() => void remind(r)}
                    >
                      پیامک یادآور
                    </Button>
                  )
                )}
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}

/** What a seeker asks for, on one line. */
function seekerWants(s: EstateSeeker): string {
  const budget =
    s.dealType === "sale"
      ? s.maxPrice
        ? `تا ${amountText(s.maxPrice)}`
        : null
      : joinParts([`ودیعه تا ${amountText(s.maxDeposit)}`, `اجاره تا ${amountText(s.maxRent)}`]);
  return joinParts([
    budget,
    s.minArea ? `حداقل ${toPersianDigits(s.minArea)} متر` : null,
    s.districts.length > 0 ? s.districts.join("، ") : null,
  ]);
}

function SeekersCard({
  seekers,
  writes,
  onContract,
  onNew,
}: {
  seekers: readonly EstateSeeker[];
  writes: boolean;
  onContract: (seeker: EstateSeeker, match: EstateMatch) => void;
  /** Registers a new seeker; absent without the right. */
  onNew?: () => void;
}) {
  return (
    <Card title={`متقاضیان (${toPersianDigits(seekers.length)})`}>
      {seekers.length === 0 ? (
        <EmptyState title="متقاضی فعالی نیست" action={onNew ? { label: "متقاضی جدید", onClick: onNew } : undefined} />
      ) : (
        <div className="grid gap-3 md:grid-cols-2">
          {seekers.map((s) => (
            <div key={String(s.id)} className="space-y-2 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
              <div className="flex flex-wrap items-center gap-2">
                <span className="font-medium">{s.person}</span>
                <Badge tone="blue">{joinParts([DEAL_LABELS[s.dealType] ?? s.dealType, s.propertyType ? propertyLabel(s.propertyType) : null])}</Badge>
              </div>
              <div className={muted}>{seekerWants(s)}</div>
              {s.matches.length === 0 ? (
                <div className={muted}>فایل منطبقی نیست</div>
              ) : (
                <ul className="space-y-1">
                  {s.matches.map((m) => (
                    <li key={String(m.fileId)} className="flex flex-wrap items-center gap-2 text-sm">
                      <span>
                        فایل {toPersianDigits(m.number)}: {m.title}
                        {m.district ? ` — ${m.district}` : ""}
                      </span>
                      <Badge tone={matchTone(m.score)}>{toPersianDigits(m.score)}٪</Badge>
                      {writes && (
                        <Button
                          size="sm"
                          variant="outline"
                          aria-label={`قرارداد ${s.person} فایل ${m.number}`}
                          onClick={() => onContract(s, m)}
                        >
                          قرارداد
                        </Button>
                      )}
                    </li>
                  ))}
                </ul>
              )}
            </div>
          ))}
        </div>
      )}
    </Card>
  );
}

function FilesCard({ files, onNew }: { files: readonly EstateFile[]; onNew?: () => void }) {
  return (
    <Card title={`فایل‌ها (${toPersianDigits(files.length)})`}>
      {files.length === 0 ? (
        <EmptyState title="فایل فعالی نیست" action={onNew ? { label: "فایل جدید", onClick: onNew } : undefined} />
      ) : (
        <Table>
          <TableHead columns={["شماره", "عنوان", "نوع", "محله", "متراژ / اتاق", "قیمت", "مالک", "امکانات"]} />
          <tbody>
            {files.map((f) => (
              <tr key={String(f.id)}>
                <Td>{toPersianDigits(f.number)}</Td>
                <Td>{f.title}</Td>
                <Td>{joinParts([DEAL_LABELS[f.dealType] ?? f.dealType, f.typeLabel])}</Td>
                <Td>{f.district || "—"}</Td>
                <Td>{joinParts([`${toPersianDigits(f.areaM2)} م`, `${toPersianDigits(f.rooms)} خواب`])}</Td>
                <Td>
                  {f.dealType === "rent" ? (
                    <>
                      <Money value={f.deposit} /> / <Money value={f.rent} />
                    </>
                  ) : (
                    <Money value={f.price} />
                  )}
                </Td>
                <Td>{f.owner}</Td>
                <Td>{featureLabels(f.features) || "—"}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

