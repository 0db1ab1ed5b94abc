"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  PageHeader,
  Select,
  Td,
  Th,
  WindowedTable,
  cn,
  useBusyAction,
} from "@/frame/ui";
import { toLatinDigits } from "@/framework/value";
import {
  ACCOUNTS_KEY,
  ACCOUNT_TYPE_LABELS,
  DETAIL_TYPE_LABELS,
  useAccounts,
  useCurrencies,
  type Account,
  type AccountNature,
  type AccountType,
  type DetailType,
} from "@/shared/account-lookups";
import { proposeCode, visibleAccounts } from "./tree";

type DialogState = { mode: "edit"; account: Account } | { mode: "create"; parent: Account | null } | null;

const NATURE_LABELS: Record<AccountNature, string> = { debit: "بدهکار", credit: "بستانکار", none: "بدون ماهیت" };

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
        actions={manage && <Button onClick={() => setDialog({ mode: "create", parent: null })}>گروه جدید</Button>}
      />
      <Card>
        <Input
          className="mb-3 max-w-sm"
          aria-label="جستجو"
          placeholder="جستجو با کد یا نام…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <ListView query={accounts} items={rows} empty={{ title: search ? "حسابی یافت نشد" : "حسابی تعریف نشده است" }}>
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

const DETAIL_TYPES = Object.keys(DETAIL_TYPE_LABELS) as DetailType[];

/** Keeps the digits of what was typed; Persian and Arabic-Indic digits are read as digits. */
export function codeDigits(text: string): string {
  return toLatinDigits(text).replace(/[^0-9]/g, "");
}

function AccountDialog({
  state,
  accounts,
  onClose,
}: {
  state: Exclude<DialogState, null>;
  accounts: Account[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const currencies = useCurrencies().data ?? [];
  const editing = state.mode === "edit" ? state.account : null;
  const parent = state.mode === "create" ? state.parent : null;
  const [form, setForm] = useState(() => ({
    code: editing ? editing.code : proposeCode(accounts, parent),
    name: editing?.name ?? "",
    type: (editing?.type ?? parent?.type ?? "asset") as AccountType,
    nature: (editing?.nature ?? parent?.nature ?? "debit") as AccountNature,
    requiresDetail: editing?.requiresDetail ?? false,
    detailTypes: editing?.detailTypes ?? ([] as DetailType[]),
    requiresCostCenter: editing?.requiresCostCenter ?? false,
    currency: editing?.currency ?? "",
  }));
  const set = (patch: Partial<typeof form>) => setForm((f) => ({ ...f, ...patch }));
  const level = editing ? editing.level : parent ? parent.level + 1 : 1;
  const newGroup = state.mode === "create" && !parent;

  const title = editing ? `ویرایش ${editing.name}` : parent ? `زیرحساب ${parent.name}` : "گروه جدید";

  const submit = async () => {
    const common = {
      name: form.name,
      requiresDetail: form.requiresDetail,
      detailTypes: form.detailTypes,
      requiresCostCenter: form.requiresCostCenter,
      currency: form.currency || null,
    };
    if (editing) {
      await apiRequest(`/accounting/accounts/${encodeURIComponent(editing.id)}`, {
        method: "PATCH",
        body: editing.isSystem ? common : { code: form.code, ...common },
      });
    } else {
      await apiRequest("/accounting/accounts", {
        method: "POST",
        body: {
          code: form.code,
          parentId: parent?.id ?? null,
          ...(newGroup ? { type: form.type, nature: form.nature } : {}),
          ...common,
        },
      });
    }
    await qc.invalidateQueries({ queryKey: ACCOUNTS_KEY });
  };

  return (
    <FormDialog open onClose={onClose} title={title} onSubmit={submit}>
      <div className="grid gap-3">
        <Field label="کد">
          <Input
            dir="ltr"
            inputMode="numeric"
            className="text-left"
            required
            value={form.code}
            disabled={Boolean(editing?.isSystem)}
            onChange={(e) => set({ code: codeDigits(e.target.value) })}
          />
        </Field>
        <Field label="نام">
          <Input required autoFocus value={form.name} onChange={(e) => set({ name: e.target.value })} />
        </Field>
        {newGroup && (
          <>
            <Field label="نوع">
              <Select value={form.type} onChange={(e) => set({ type: e.target.value as AccountType })}>
                {Object.entries(ACCOUNT_TYPE_LABELS).map(([value, text]) => (
                  <option key={value} value={value}>
                    {text}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="ماهیت">
              <Select value={form.nature} onChange={(e) => set({ nature: e.target.value as AccountNature })}>
                {Object.entries(NATURE_LABELS).map(([value, text]) => (
                  <option key={value} value={value}>
                    {text}
                  </option>
                ))}
              </Select>
            </Field>
          </>
        )}
        {level === 3 && (
          <>
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={form.requiresDetail} onChange={(e) => set({ requiresDetail: e.target.checked })} />
              تفصیلی الزامی است
            </label>
            {form.requiresDetail && (
              <div className="flex flex-wrap gap-3 ps-6">
                {DETAIL_TYPES.map((t) => (
                  <label key={t} className="flex items-center gap-1 text-sm">
                    <input
                      type="checkbox"
                      checked={form.detailTypes.includes(t)}
                      onChange={(e) =>
                        set({
                          detailTypes: e.target.checked ? [...form.detailTypes, t] : form.detailTypes.filter((x) => x !== t),
                        })
                      }
                    />
                    {DETAIL_TYPE_LABELS[t]}
                  </label>
                ))}
              </div>
            )}
            <label className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={form.requiresCostCenter}
                onChange={(e) => set({ requiresCostCenter: e.target.checked })}
              />
              مرکز هزینه الزامی است
            </label>
            {currencies.length > 0 && (
              <Field label="حساب ارزی" hint="ردیف‌های این حساب باید مبلغ ارزی داشته باشند و در تسعیر لحاظ می‌شوند">
                <Select value={form.currency} onChange={(e) => set({ currency: e.target.value })}>
                  <option value="">ریالی</option>
                  {currencies.map((c) => (
                    <option key={c.code} value={c.code}>
                      {`${c.name} (${c.code})`}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
          </>
        )}
      </div>
    </FormDialog>
  );
}
