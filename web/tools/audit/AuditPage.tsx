"use client";

import { Fragment, useState } from "react";
import { useInfiniteQuery, useQuery } from "@tanstack/react-query";
import { formatJalali } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, CodeInput, EmptyState, ErrorState, Field, LoadingState, PageHeader, Select, Table, Td, type BadgeTone, QueryError, TableHead } from "@/frame/ui";
import { membersQuery } from "@/tools/settings/queries";
import { auditDiff } from "./diff";
import { auditQuery, type AuditFilters } from "./queries";
import type { AuditEntry } from "./model";
export type { AuditEntry } from "./model";

export { AUDIT_PAGE } from "./queries";

const ACTIONS: Record<string, string> = {
  create: "ایجاد", update: "ویرایش", delete: "حذف", void: "ابطال", finalize: "قطعی", reverse: "معکوس",
  restore: "بازیابی", login: "ورود", approve: "تأیید", cancel: "لغو",
};
export const ENTITIES: Record<string, string> = {
  invoice: "فاکتور", voucher: "سند", item: "کالا", person: "شخص", cheque: "چک", "treasury-txn": "دریافت/پرداخت",
  stockDoc: "سند انبار", "stock-doc": "سند انبار", role: "نقش", member: "کاربر", tenant: "کسب‌وکار", settings: "تنظیمات", account: "حساب",
};
const actionTone = (a: string): BadgeTone => (a === "delete" || a === "void" ? "red" : a === "create" ? "green" : "blue");

function Detail({ entry }: { entry: AuditEntry }) {
  const changes = auditDiff(entry.before, entry.after);
  if (changes.length === 0) return <p className="text-sm">بدون جزئیات تغییر</p>;
  return (
    <table dir="ltr" className="w-full text-left text-xs">
      <tbody>
        {changes.map((c) => (
          <tr key={c.key}>
            <td className="pe-2 font-mono">{c.key}</td>
            <td className="pe-2 text-red-700 line-through dark:text-red-400">{c.before}</td>
            <td className="text-green-700 dark:text-green-400">{c.after}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function AuditPage() {
  const { can } = useSession();
  const allowed = can("audit.read");
  const [userId, setUserId] = useState("");
  const [entity, setEntity] = useState("");
  const [entityId, setEntityId] = useState("");
  const [open, setOpen] = useState<string | null>(null);
  const members = useQuery({
    ...membersQuery(),
    enabled: allowed && can("users.read"),
  });
  const filters: AuditFilters = { userId, entity, entityId: entityId.trim() };
  const filtered = userId !== "" || entity !== "" || filters.entityId !== "";
  const clearFilters = () => {
    setUserId("");
    setEntity("");
    setEntityId("");
  };
  const list = useInfiniteQuery({ ...auditQuery(filters), enabled: allowed });

  const header = <PageHeader title="تاریخچه تغییرات" description="چه کسی، کی و چه چیزی را عوض کرد؛ این تاریخچه قابل ویرایش یا حذف نیست" />;
  if (!allowed) return <>{header}<EmptyState title="دسترسی به تاریخچه تغییرات ندارید" /></>;
  const rows = list.data?.pages.flat() ?? [];

  return (
    <div className="space-y-4">
      {header}
      <Card>
        <div className="flex flex-wrap gap-3">
          <Field label="کاربر">
            <Select value={userId} onChange={(e) => setUserId(e.target.value)}>
              <option value="">همه</option>
              {(members.data ?? []).flatMap((m) => (m.userId ? [<option key={m.id} value={m.userId}>{m.user?.fullName}</option>] : []))}
            </Select>
          </Field>
          <QueryError query={members} />
          <Field label="نوع">
            <Select value={entity} onChange={(e) => setEntity(e.target.value)}>
              <option value="">همه</option>
              {Object.entries(ENTITIES).filter(([k]) => k !== "stockDoc").map(([k, label]) => <option key={k} value={k}>{label}</option>)}
            </Select>
          </Field>
          <Field label="شناسه رکورد">
            <CodeInput value={entityId} placeholder="UUID" onChange={(e) => setEntityId(e.target.value)} />
          </Field>
        </div>
      </Card>
      <Card>
        {/* An infinite list: a failed further page keeps the pages shown, with its retry under them; ListView would drop them. */}
        {list.isPending ? (
          <LoadingState />
        ) : list.isError && rows.length === 0 ? (
          <ErrorState error={list.error} onRetry={() => void list.refetch()} />
        ) : rows.length === 0 ? (
          <EmptyState
            title="تغییری یافت نشد"
            description={filtered ? undefined : "هر ثبت، ویرایش یا حذفی در این کسب‌وکار اینجا نوشته می‌شود."}
            action={filtered ? { label: "نمایش همه تغییرات", onClick: clearFilters } : undefined}
          />
        ) : (
          <>
            <Table>
              <TableHead columns={["زمان", "کاربر", "عملیات", "مورد", "IP", ""]} />
              <tbody>
                {rows.map((e) => (
                  <Fragment key={e.id}>
                    <tr>
                      <Td>{formatJalali(e.createdAt, "d MMMM yyyy HH:mm:ss")}</Td>
                      <Td>{e.userName ?? "سیستم"}</Td>
                      <Td><Badge tone={actionTone(e.action)}>{ACTIONS[e.action] ?? e.action}</Badge></Td>
                      <Td>
                        {ENTITIES[e.entity] ?? e.entity}{" "}
                        {e.entityId && <span dir="ltr" className="font-mono">{e.entityId.slice(0, 8)}</span>}
                      </Td>
                      <Td><span dir="ltr" className="font-mono">{e.ip ?? ""}</span></Td>
                      <Td>
                        <Button size="sm" variant="ghost" onClick={() => setOpen(open === e.id ? null : e.id)}>
                          {open === e.id ? "بستن" : "جزئیات"}
                        </Button>
                      </Td>
                    </tr>
                    {open === e.id && (
                      <tr><td colSpan={6} className="p-2"><Detail entry={e} /></td></tr>
                    )}
                  </Fragment>
                ))}
              </tbody>
            </Table>
            {list.isError && <ErrorState error={list.error} onRetry={() => void list.fetchNextPage()} />}
            {list.hasNextPage && (
              <Button variant="secondary" className="mt-3" loading={list.isFetchingNextPage} onClick={() => void list.fetchNextPage()}>
                موارد بیشتر
              </Button>
            )}
          </>
        )}
      </Card>
    </div>
  );
}
