"use client";

import { useState } from "react";
import Link from "next/link";
import { useSession, type UserMode } from "@/frame/session";
import { EDITION } from "@/frame/menu";
import { Code, Badge, Button, Input, ListPage, Money, Select, Td, Th, WindowedTable, useHotkey, useListQuery, usePreloadWhenIdle } from "@/frame/ui";
import { PersonForm, PERSON_ROLE_LABELS, PERSON_ROLES, type Person, type PersonRole } from "@/shared/lookups";
import { toPersianDigits } from "@/framework/value";
import { personsList } from "@/shared/lookups";

export const PERSONS_KEY = "persons";

/** How a balance reads: "—" for zero or none; else the absolute amount, its colour and its word by user mode. */
export function balanceView(balance: string | null | undefined, mode: UserMode): { amount: bigint; tone: "red" | "green"; word: string } | null {
  let v = 0n;
  try {
    v = BigInt((balance ?? "0").trim() || "0");
  } catch {
    v = 0n;
  }
  if (v === 0n) return null;
  const owesUs = v > 0n;
  const simple = mode === "simple";
  return {
    amount: owesUs ? v : -v,
    tone: owesUs ? "red" : "green",
    word: simple ? (owesUs ? "طلب ما" : "بدهی ما") : owesUs ? "بدهکار" : "بستانکار",
  };
}

export function PersonsPage() {
  const { can, mode, fiscalYearId } = useSession();
  const canCreate = can("persons.create");
  const [search, setSearch] = useState("");
  const [role, setRole] = useState("");
  const [editing, setEditing] = useState<Person | null | undefined>(undefined);
  // The person form comes once the page is idle, so a click finds it ready.
  usePreloadWhenIdle(PersonForm);
  const list = useListQuery({
    ...personsList,
    filters: { search, role, withBalance: true, fiscalYearId },
  });
  useHotkey("Alt+N", () => setEditing(null), canCreate);
  const crm = (EDITION.modules as readonly string[]).includes("crm");

  return (
    <>
      <ListPage
        title="اشخاص"
        description="مشتریان، تأمین‌کنندگان و سایر طرف‌حساب‌ها"
        actions={
          canCreate && (
            <Button data-tour="persons-new" shortcut="Alt+N" onClick={() => setEditing(null)}>
              شخص جدید
            </Button>
          )
        }
        toolbar={
          <>
            <Input
              autoFocus
              className="max-w-xs"
              placeholder="جستجو: نام، موبایل، کد ملی…"
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
            <Select aria-label="نقش" className="max-w-xs" value={role} onChange={(e) => setRole(e.target.value)}>
              <option value="">همه نقش‌ها</option>
              {PERSON_ROLES.map((r) => (
                <option key={r} value={r}>
                  {PERSON_ROLE_LABELS[r]}
                </option>
              ))}
            </Select>
          </>
        }
        list={list}
        empty={
          search
            ? { title: "نتیجه‌ای یافت نشد" }
            : {
                title: "هنوز شخصی ثبت نشده است",
                action: canCreate && <Button onClick={() => setEditing(null)}>ثبت اولین شخص</Button>,
              }
        }
      >
        {(rows) => (
          <WindowedTable
            rows={rows}
            rowKey={(p) => p.id}
            estimateRowHeight={53}
            head={
              <thead>
                <tr>
                  <Th>کد</Th>
                  <Th>نام</Th>
                  <Th>موبایل</Th>
                  <Th>نقش</Th>
                  <Th>مانده (ریال)</Th>
                  <Th />
                </tr>
              </thead>
            }
            renderRow={(p, _i, rowProps) => {
              const b = balanceView(p.balance, mode);
              return (
                <tr {...rowProps}>
                  <Td kind="code">{p.code}</Td>
                  <Td>{p.displayName}</Td>
                  <Td>{p.mobile ? <Code kind="phone">{p.mobile}</Code> : "—"}</Td>
                  <Td className="space-x-1 space-x-reverse">
                    {(p.roles ?? []).map((r) => (
                      <Badge key={r}>{PERSON_ROLE_LABELS[r as PersonRole] ?? r}</Badge>
                    ))}
                  </Td>
                  <Td>
                    {b ? (
                      <span className={b.tone === "red" ? "text-red-600 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
                        <Money value={b.amount} /> <small>{b.word}</small>
                      </span>
                    ) : (
                      "—"
                    )}
                  </Td>
                  <Td className="flex gap-1">
                    {crm && (
                      <Link href={`/crm/customer?id=${p.id}`}>
                        <Button size="sm" variant="ghost">
                          پرونده
                        </Button>
                      </Link>
                    )}
                    {p.detailAccountId && can("reports.accounting") && (
                      <Link href={`/accounting/ledger?detailId=${p.detailAccountId}`}>
                        <Button size="sm" variant="ghost">
                          صورت‌حساب
                        </Button>
                      </Link>
                    )}
                    {can("persons.update") && (
                      <Button size="sm" variant="ghost" onClick={() => setEditing(p)}>
                        ویرایش
                      </Button>
                    )}
                  </Td>
                </tr>
              );
            }}
          />
        )}
      </ListPage>
      {editing !== undefined && <PersonForm person={editing} onClose={() => setEditing(undefined)} onSaved={() => undefined} />}
    </>
  );
}
