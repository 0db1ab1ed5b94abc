"use client";

import Link from "next/link";
import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  EmptyState,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  jalaliText,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { useTreasuryAccounts } from "@/shared/treasury";
import { PETTY_CLAIM_STATUS, type PettyClaim } from "./petty";
import { pettyClaimsQuery, treasuryKeys } from "./queries";

export const PETTY_CLAIMS_KEY = treasuryKeys.pettyClaims;

// The claim forms come once the page is idle, or when first opened.
const ClaimEditor = lazyDialog(() => import("./PettyDialogs").then((m) => m.ClaimEditor));
const ApproveDialog = lazyDialog(() => import("./PettyDialogs").then((m) => m.ApproveDialog));

type Open = { kind: "edit"; claim: PettyClaim | null } | { kind: "approve"; claim: PettyClaim } | null;

export function PettyPage() {
  const { can } = useSession();
  const write = useBusyAction();
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const funds = useMemo(() => accounts.boxes.filter((b) => b.kind === "petty"), [accounts.boxes]);
  const list = useQuery(pettyClaimsQuery());
  const [open, setOpen] = useState<Open>(null);
  usePreloadWhenIdle(ClaimEditor, ApproveDialog);
  const fundName = (id: string) => accounts.boxes.find((b) => b.id === id)?.name ?? "";
  const canPetty = can("treasury.petty");
  const canVoucher = can("accounting.voucher.create");
  const noFund = !accounts.loading && !accounts.error && funds.length === 0;

  const voidClaim = async (claim: PettyClaim) => {
    if (!window.confirm("صورت هزینه باطل شود؟")) return;
    await write.run("write", async () => {
      await apiRequest(`/finance/petty-claims/${claim.id}/void`, { method: "POST" });
      void qc.invalidateQueries({ queryKey: treasuryKeys.pettyClaims });
      return "باطل شد";
    });
  };

  return (
    <div>
      <PageHeader
        title="تنخواه‌گردان"
        description="ثبت صورت هزینه‌های تنخواه، صدور سند و شارژ مجدد تنخواه"
        actions={
          canPetty && funds.length > 0 ? <PageAction onClick={() => setOpen({ kind: "edit", claim: null })}>صورت هزینه جدید</PageAction> : undefined
        }
      />
      <div className="flex flex-col gap-4">
        {noFund && (
          <Card>
            <EmptyState title="تنخواهی تعریف نشده" description="در «صندوق، بانک و کارت‌خوان» یک صندوق از نوع تنخواه‌گردان بسازید" action={{ label: "صندوق، بانک و کارت‌خوان", href: "/treasury/accounts" }} />
          </Card>
        )}
        <Card>
          <ListView query={list} items={list.data} empty={{ title: "صورت هزینه‌ای ثبت نشده", action: canPetty && funds.length > 0 ? { label: "صورت هزینه جدید", onClick: () => setOpen({ kind: "edit", claim: null }) } : undefined }}>
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>شماره</Th>
                    <Th>تاریخ</Th>
                    <Th>تنخواه</Th>
                    <Th>شرح</Th>
                    <Th className="text-left">مبلغ</Th>
                    <Th>وضعیت</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {rows.map((c) => (
                    <tr key={c.id}>
                      <Td>{toPersianDigits(c.number)}</Td>
                      <Td>{jalaliText(c.date.slice(0, 10))}</Td>
                      <Td>{fundName(c.cashBoxId)}</Td>
                      <Td>{c.description}</Td>
                      <Td className="text-left">
                        <Money value={c.total} />
                      </Td>
                      <Td>
                        <StatusBadge map={PETTY_CLAIM_STATUS} value={c.status} />
                      </Td>
                      <Td>
                        <div className="flex flex-wrap items-center gap-1">
                          {c.status === "draft" && canPetty && (
                            <Button size="sm" variant="ghost" onClick={() => setOpen({ kind: "edit", claim: c })}>
                              ویرایش
                            </Button>
                          )}
                          {c.status === "draft" && canVoucher && (
                            <Button size="sm" onClick={() => setOpen({ kind: "approve", claim: c })}>
                              تأیید و ثبت سند
                            </Button>
                          )}
                          {c.voucherId && (
                            <Link className="text-sm text-[var(--kelvaro-primary-text)] underline" href={`/accounting/voucher?id=${encodeURIComponent(c.voucherId)}`}>
                              سند
                            </Link>
                          )}
                          {c.status !== "void" && canVoucher && (
                            <Button size="sm" variant="ghost" onClick={() => void voidClaim(c)}>
                              ابطال
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
      </div>
      {open?.kind === "edit" && <ClaimEditor claim={open.claim} funds={funds} onClose={() => setOpen(null)} />}
      {open?.kind === "approve" && <ApproveDialog claim={open.claim} onClose={() => setOpen(null)} />}
    </div>
  );
}
