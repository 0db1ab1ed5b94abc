"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Input,
  ListView,
  PageHeader,
  Td,
  Th,
  WindowedTable,
  cn,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { ACCOUNTS_KEY, ACCOUNT_TYPE_LABELS, DETAIL_TYPE_LABELS, useAccounts, type Account } from "@/shared/account-lookups";
import { visibleAccounts, type DialogState } from "./tree";

export { codeDigits } from "./tree";

// The account form comes once the page is idle, or when first opened.
const AccountDialog = lazyDialog(() => import("./AccountDialogs").then((m) => m.AccountDialog));

const label = <K extends string>(map: Readonly<Record<K, string>>, value: string) =>
  Object.prototype.hasOwnProperty.call(map, value) ? map[value as K] : value;

/** The chart of accounts: tree, search, and the account dialog. */
export function AccountsPage() {
  const { can } = useSession();
  const { run } = useBusyAction();
  const qc = useQueryClient();
  const accounts = useAccounts();
  const [search, setSearch] = useState("");
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const [dialog, setDialog] = useState<DialogState>(null);
  const manage = can("accounting.accounts.manage");
  usePreloadWhenIdle(AccountDialog);

  const rows = useMemo(
    () => (accounts.data ? visibleAccounts(accounts.data, search, collapsed) : undefined),
    [accounts.data, search, collapsed],
  );

  const toggle = (id: string) =>
    setCollapsed((c) => {
      const next = new Set(c);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  const setActive = (account: Account) =>
    run(account.id, async () => {
      await apiRequest(`/accounting/accounts/${encodeURIComponent(account.id)}`, {
        method: "PATCH",
        body: { isActive: !account.isActive },
      });
      await qc.invalidateQueries({ queryKey: ACCOUNTS_KEY });
    });

  return (
    <div>
      <PageHeader
        title="کدینگ حساب‌ها"
        description="گروه، کل و معین. حساب‌های سیستمی برای اسناد خودکار استفاده می‌شوند."
        actions={manage && <PageAction onClick={() => setDialog({ mode: "create", parent: null })}>گروه جدید</PageAction>}
      />
      <Card>
        <Input
          className="mb-3 max-w-sm"
          aria-label="جستجو"
          placeholder="جستجو با کد یا نام…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <ListView query={accounts} items={rows} empty={{ title: search ? "حسابی یافت نشد" : "حسابی تعریف نشده است", action: !search && manage ? { label: "گروه جدید", onClick: () => setDialog({ mode: "create", parent: null }) } : undefined }}>
          {(items) => (
            <WindowedTable
              rows={items}
              rowKey={(a) => a.id}
              head={
                <thead>
                  <tr>
                    <Th>کد</Th>
                    <Th>نام</Th>
                    <Th>نوع</Th>
                    <Th>تفصیلی</Th>
                    <Th>وضعیت</Th>
                    {manage && <Th />}
                  </tr>
                </thead>
              }
              renderRow={(a, _i, rowProps) => (
                <tr {...rowProps} className={cn(!a.isActive && "opacity-50")}>
                  <Td kind="code">{a.code}</Td>
                  <Td>
                    <span
                      style={{ paddingInlineStart: `${(a.level - 1) * 1.25}rem` }}
                      className={cn("block", a.level === 1 && "font-bold", a.level === 2 && "font-medium")}
                    >
                      {a.level < 3 ? (
                        <button type="button" className="text-start" aria-expanded={!collapsed.has(a.id)} onClick={() => toggle(a.id)}>
                          <span aria-hidden className="me-1">
                            {collapsed.has(a.id) ? "◂" : "▾"}
                          </span>
                          {a.name}
                        </button>
                      ) : (
                        a.name
                      )}
                    </span>
                  </Td>
                  <Td>{label(ACCOUNT_TYPE_LABELS, a.type)}</Td>
                  <Td>
                    {a.requiresDetail
                      ? a.detailTypes.length > 0
                        ? a.detailTypes.map((t) => label(DETAIL_TYPE_LABELS, t)).join("، ")
                        : "الزامی"
                      : "—"}
                  </Td>
                  <Td>
                    {a.systemKey ? (
                      <Badge tone="blue">سیستمی</Badge>
                    ) : a.isActive ? (
                      <Badge tone="green">فعال</Badge>
                    ) : (
                      <Badge>غیرفعال</Badge>
                    )}
                  </Td>
                  {manage && (
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        {a.level < 3 && (
                          <Button size="sm" variant="ghost" aria-label={`زیرحساب ${a.name}`} onClick={() => setDialog({ mode: "create", parent: a })}>
                            + زیرحساب
                          </Button>
                        )}
                        <Button size="sm" variant="ghost" aria-label={`ویرایش ${a.name}`} onClick={() => setDialog({ mode: "edit", account: a })}>
                          ویرایش
                        </Button>
                        {!a.systemKey && (
                          <Button size="sm" variant="ghost" onClick={() => void setActive(a)}>
                            {a.isActive ? "غیرفعال" : "فعال"}
                          </Button>
                        )}
                      </div>
                    </Td>
                  )}
                </tr>
              )}
            />
          )}
        </ListView>
      </Card>
      {dialog && (
        <AccountDialog
          key={dialog.mode === "edit" ? `e-${dialog.account.id}` : `c-${dialog.parent?.id ?? ""}`}
          state={dialog}
          accounts={accounts.data ?? []}
          onClose={() => setDialog(null)}
        />
      )}
    </div>
  );
}

