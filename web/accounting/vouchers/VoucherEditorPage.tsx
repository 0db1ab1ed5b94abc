"use client";

import { Suspense, useMemo, useState } from "react";
import { useRouter, useSearchParams } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus, Trash2 } from "lucide-react";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import {
  CodeOption,
  Badge,
  Button,
  Card,
  Combobox,
  DateInput,
  Field,
  Input,
  LoadingState,
  MoneyInput,
  NumberInput,
  PageHeader,
  RecordView,
  RefusalScope,
  ScopeAction,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  cn,
  todayIso,
  useHotkey,
  useRefusals,
  useToast,
  useBusyAction,
  QueryError,
} from "@/frame/ui";
import { formatMoney, toPersianDigits } from "@/framework/value";
import { voucherKeys, voucherPath, voucherQuery } from "./queries";
import {
  VOUCHER_KIND_LABELS,
  VOUCHER_STATUS,
  filterAccounts,
  useAccounts,
  useCostCenters,
  useCurrencies,
  useDetails,
  useProjects,
  type Account,
  type AccountChoice,
  type CostCenter,
  type Currency,
  type DetailAccount,
  type Project,
  type Voucher,
} from "@/shared/account-lookups";
import {
  balanced,
  draftOf,
  emptyLine,
  hasDimensions,
  lineProblems,
  nextLineKey,
  saveRequest,
  voucherTotals,
  withAccount,
  withCredit,
  withCurrency,
  withDebit,
  withFx,
  type VoucherLineDraft,
  type VoucherSaveRequest,
} from "./model";
import { voucherHref } from "./links";
import { keptVoucherSchema, typedNothing, type VoucherDraftState } from "./keptDraft";

/** Address of the editor for one voucher. */
const EDITABLE_KINDS = new Set(["manual", "opening"]);

export const SAVE_FIRST = "برای قطعی کردن، ابتدا تغییرات را ذخیره کنید";

/** The voucher editor: a new voucher, or the one the address names with `id`. */
export function VoucherEditorPage() {
  return (
    <Suspense fallback={<LoadingState />}>
      <VoucherEditorLoader />
    </Suspense>
  );
}

function VoucherEditorLoader() {
  const id = useSearchParams().get("id");
  const accounts = useAccounts();
  const voucher = useQuery({ ...voucherQuery(id ?? ""), enabled: Boolean(id) });
  // A debit, credit or rate the form cannot read keeps the voucher from being saved (its line is never dropped).
  const form = (record: Voucher | null, accountList: Account[]) => (
    <RefusalScope key={id ?? "new"}>
      <VoucherForm voucher={record} accounts={accountList} />
    </RefusalScope>
  );
  return (
    <RecordView query={accounts}>
      {(accountList) => (id ? <RecordView query={voucher}>{(record) => form(record, accountList)}</RecordView> : form(null, accountList))}
    </RecordView>
  );
}

function VoucherForm({ voucher, accounts }: { voucher: Voucher | null; accounts: Account[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const router = useRouter();
  const refusals = useRefusals();
  const currenciesQuery = useCurrencies();
  const detailsQuery = useDetails();
  const costCentersQuery = useCostCenters();
  const projectsQuery = useProjects();
  const currencies = currenciesQuery.data;
  const details = detailsQuery.data;
  const costCenters = costCentersQuery.data;
  const projects = projectsQuery.data;

  const [date, setDate] = useState(() => voucher?.date.slice(0, 10) ?? todayIso());
  const [description, setDescription] = useState(voucher?.description ?? "");
  const [lines, setLines] = useState<VoucherLineDraft[]>(() =>
    voucher && voucher.lines.length > 0 ? voucher.lines.map(draftOf) : [emptyLine(), emptyLine()],
  );
  const [showDims, setShowDims] = useState(() => (voucher ? hasDimensions(voucher) : false));
  const [dirty, setDirty] = useState(false);
  const [problems, setProblems] = useState<Map<number, string>>(new Map());
  const { busy, run } = useBusyAction();

  const readOnly = voucher !== null && (voucher.status === "final" || !EDITABLE_KINDS.has(voucher.kind));
  const editable = can("accounting.voucher.create") && !readOnly;
  const totals = voucherTotals(lines);
  const accountChoices = useMemo(() => filterAccounts(accounts, { levels: [3] }), [accounts]);
  const accountById = useMemo(() => new Map(accounts.map((a) => [a.id, a])), [accounts]);

  // What is typed is kept on this device until it is saved; nothing kept is ever sent by itself.
  const typed = useMemo<VoucherDraftState>(() => ({ date, description, lines }), [date, description, lines]);
  const kept = useKeptDraft(editable ? `voucher:${voucher?.id ?? "new"}` : null, typed, {
    schema: keptVoucherSchema,
    restore: (k, from) => {
      const restored = k.lines.map((l) => ({ ...l, key: nextLineKey() }));
      setDate(k.date);
      setDescription(k.description);
      setLines(restored.length > 0 ? restored : [emptyLine(), emptyLine()]);
      setShowDims((shown) => shown || restored.some((l) => l.costCenterId || l.projectId || l.currency));
      setDirty(from === "draft");
    },
    isEmpty: voucher ? undefined : typedNothing,
  });

  const edit = (key: number, change: (line: VoucherLineDraft) => VoucherLineDraft) => {
    setLines((all) => all.map((l) => (l.key === key ? change(l) : l)));
    setDirty(true);
    setProblems((p) => {
      if (!p.has(key)) return p;
      const next = new Map(p);
      next.delete(key);
      return next;
    });
  };
  const addLine = () => {
    setLines((all) => [...all, emptyLine()]);
    setDirty(true);
  };
  const removeLine = (key: number) => {
    setLines((all) => all.filter((l) => l.key !== key));
    setDirty(true);
  };

  const invalidateVoucher = (id: string, refetch = true) => {
    void qc.invalidateQueries({ queryKey: voucherKeys.lists });
    void qc.invalidateQueries({ queryKey: voucherKeys.one(id), refetchType: refetch ? "active" : "none" });
  };

  const save = (status: VoucherSaveRequest["status"]) => {
    const found = lineProblems(lines);
    if (found.size > 0) {
      setProblems(found);
      const [key, message] = found.entries().next().value as [number, string];
      const row = lines.findIndex((l) => l.key === key) + 1;
      toast(`ردیف ${toPersianDigits(row)}: ${message}`, "error");
      return;
    }
    void run(status, async () => {
      const body = saveRequest({ date, description, lines }, status);
      const saved = voucher
        ? await apiRequest<Voucher>(voucherPath(voucher.id), { method: "PUT", body })
        : await apiRequest<Voucher>("/accounting/vouchers", { method: "POST", body });
      toast(`سند ${toPersianDigits(saved.number)} ذخیره شد`, "success");
      void qc.invalidateQueries({ queryKey: voucherKeys.lists });
      qc.setQueryData(voucherKeys.one(saved.id), saved);
      setDirty(false);
      // A new voucher moves to its own address: nothing of it stays kept as a new one.
      kept.saved(voucher ? typed : undefined);
      if (!voucher) router.replace(voucherHref(saved.id));
    });
  };

  const finalize = () =>
    run("finalize", async () => {
      await apiRequest("/accounting/vouchers/finalize", { method: "POST", body: { ids: [voucher!.id] } });
      toast("سند قطعی شد", "success");
      invalidateVoucher(voucher!.id);
    });

  const reverse = () => {
    if (!window.confirm("سند معکوس صادر شود؟")) return;
    void run("reverse", async () => {
      const reversal = await apiRequest<Voucher>(`${voucherPath(voucher!.id)}/reverse`, { method: "POST", body: {} });
      toast("سند معکوس صادر شد", "success");
      invalidateVoucher(voucher!.id);
      router.push(voucherHref(reversal.id));
    });
  };

  const remove = () => {
    if (!window.confirm("سند حذف شود؟")) return;
    void run("delete", async () => {
      await apiRequest(voucherPath(voucher!.id), { method: "DELETE" });
      kept.saved();
      toast("سند حذف شد", "success");
      invalidateVoucher(voucher!.id, false);
      router.replace("/accounting/vouchers");
    });
  };

  useHotkey("Ctrl+S", refusals.guard(() => save("temporary")), editable);
  useHotkey("Ctrl+Enter", addLine, editable);

  const canDelete =
    voucher !== null && voucher.status !== "final" && EDITABLE_KINDS.has(voucher.kind) && can("accounting.voucher.delete");
  const canReverse =
    voucher !== null &&
    voucher.status === "final" &&
    !voucher.reversedById &&
    voucher.kind !== "reversal" &&
    can("accounting.voucher.create");
  const canFinalize = voucher !== null && voucher.status !== "final" && can("accounting.voucher.finalize");

  return (
    <div className="space-y-4">
      <PageHeader
        title={
          voucher ? (
            <span className="flex flex-wrap items-center gap-2">
              {`سند شماره ${toPersianDigits(voucher.number)}`}
              <StatusBadge map={VOUCHER_STATUS} value={voucher.status} />
              {voucher.reversedById && <Badge tone="red">معکوس‌شده</Badge>}
            </span>
          ) : (
            "سند جدید"
          )
        }
        description={
          voucher
            ? VOUCHER_KIND_LABELS[voucher.kind as keyof typeof VOUCHER_KIND_LABELS] ?? voucher.kind
            : "Ctrl+S ذخیره، Ctrl+Enter ردیف جدید"
        }
      />
      <KeptDraftNotice draft={kept} className="mb-0" />
      {/* The lists the lines choose from: a failed one says so, with its retry. */}
      <div className="flex flex-col gap-2 empty:hidden">
        <QueryError query={detailsQuery} />
        <QueryError query={costCentersQuery} />
        <QueryError query={projectsQuery} />
        <QueryError query={currenciesQuery} />
      </div>
      <Card>
        <div data-page-focus className="grid gap-3 md:grid-cols-4">
          <Field label="تاریخ">
            <DateInput value={date} onValueChange={(v) => {
              // Clearing the field keeps the last date.
              if (v) {
                setDate(v);
                setDirty(true);
              }
            }} disabled={!editable} />
          </Field>
          <Field label="شرح سند" className="md:col-span-3">
            <Input
              value={description}
              onChange={(e) => {
                setDescription(e.target.value);
                setDirty(true);
              }}
              disabled={!editable}
            />
          </Field>
        </div>
        <label className="mt-3 flex items-center gap-2 text-sm">
          <input type="checkbox" checked={showDims} onChange={(e) => setShowDims(e.target.checked)} />
          مرکز هزینه، پروژه و ارز در ردیف‌ها
        </label>
        <Table className="mt-3">
          <thead>
            <tr>
              <Th className="w-10">#</Th>
              <Th kind="text" className="min-w-56">حساب معین</Th>
              <Th kind="text" className="min-w-40">تفصیلی</Th>
              <Th kind="text" className="min-w-56">شرح ردیف</Th>
              <Th kind="amount" className="w-40">بدهکار</Th>
              <Th kind="amount" className="w-40">بستانکار</Th>
              {editable && <Th className="w-10" />}
            </tr>
          </thead>
          <tbody>
            {lines.map((line, index) => (
              <LineRows
                key={line.key}
                index={index}
                line={line}
                problem={problems.get(line.key)}
                editable={editable}
                removable={lines.length > 1}
                showDims={showDims}
                account={line.accountId ? accountById.get(line.accountId) : undefined}
                accountChoices={accountChoices}
                details={details}
                costCenters={costCenters}
                projects={projects}
                currencies={currencies}
                onChange={(change) => edit(line.key, change)}
                onBalance={() => edit(line.key, (l) => balanced(l, totals.difference))}
                onRemove={() => removeLine(line.key)}
              />
            ))}
          </tbody>
          <tfoot>
            <tr className="font-bold">
              <Td colSpan={4}>
                جمع
                {totals.difference !== 0n && (
                  <span className="ms-2 text-red-600 dark:text-red-400">
                    {`(اختلاف ${formatMoney(totals.difference < 0n ? -totals.difference : totals.difference)})`}
                  </span>
                )}
              </Td>
              <Td kind="amount" data-testid="total-debit">{formatMoney(totals.debit)}</Td>
              <Td kind="amount" data-testid="total-credit">{formatMoney(totals.credit)}</Td>
              {editable && <Td />}
            </tr>
          </tfoot>
        </Table>
        {editable && (
          <Button variant="ghost" size="sm" className="mt-2" onClick={addLine}>
            <Plus className="h-4 w-4" aria-hidden />
            ردیف جدید
          </Button>
        )}
        <div className="mt-4 flex flex-wrap items-center justify-end gap-2">
          {canDelete && (
            <Button variant="danger" loading={busy === "delete"} onClick={remove}>
              حذف
            </Button>
          )}
          {canReverse && (
            <Button variant="outline" loading={busy === "reverse"} onClick={reverse}>
              صدور سند معکوس
            </Button>
          )}
          {editable && (
            <ScopeAction variant="secondary" loading={busy === "draft"} onClick={() => save("draft")} notice={false}>
              ذخیره پیش‌نویس
            </ScopeAction>
          )}
          {editable && (
            <ScopeAction
              shortcut="Ctrl+S"
              loading={busy === "temporary"}
              disabled={totals.difference !== 0n || totals.debit === 0n}
              onClick={() => save("temporary")}
            >
              ثبت موقت
            </ScopeAction>
          )}
          {canFinalize && (
            <>
              {dirty && <span className="text-xs text-amber-700 dark:text-amber-400">{SAVE_FIRST}</span>}
              <Button
                variant="outline"
                loading={busy === "finalize"}
                disabled={dirty}
                title={dirty ? SAVE_FIRST : undefined}
                onClick={() => void finalize()}
              >
                قطعی کردن
              </Button>
            </>
          )}
        </div>
      </Card>
    </div>
  );
}

const codeOf = (r: { code: string }) => r.code;
const nameOf = (r: { name: string }) => r.name;
const choiceKey = (c: AccountChoice) => c.id;
const choiceLabel = (c: AccountChoice) => c.label;
const detailKey = (d: DetailAccount) => d.id;

interface LineRowsProps {
  index: number;
  line: VoucherLineDraft;
  problem: string | undefined;
  editable: boolean;
  removable: boolean;
  showDims: boolean;
  account: Account | undefined;
  accountChoices: AccountChoice[];
  details: DetailAccount[] | undefined;
  costCenters: CostCenter[] | undefined;
  projects: Project[] | undefined;
  currencies: Currency[] | undefined;
  onChange: (change: (line: VoucherLineDraft) => VoucherLineDraft) => void;
  onBalance: () => void;
  onRemove: () => void;
}

/** One voucher line and, under it, its dimension row when shown. */
function LineRows(props: LineRowsProps) {
  const { index, line, problem, editable, removable, account, onChange, onBalance } = props;
  const detailChoices = useMemo(() => {
    const types = account?.detailTypes ?? [];
    return (props.details ?? []).filter((d) => d.isActive && (types.length === 0 || types.includes(d.type)));
  }, [props.details, account]);
  const currencies = props.currencies;
  const dimsShown = props.showDims || Boolean(account?.currency) || Boolean(account?.requiresCostCenter);
  const disabled = !editable;
  const marked = problem !== undefined;

  return (
    <>
      <tr className={cn(marked && "bg-red-50 dark:bg-red-950/40")} aria-invalid={marked ? true : undefined}>
        <Td>{toPersianDigits(index + 1)}</Td>
        <Td className="min-w-56">
          <Combobox
            aria-label="حساب"
            items={props.accountChoices}
            getKey={choiceKey}
            getLabel={choiceLabel}
            getCode={codeOf}
            value={line.accountId}
            placeholder="کد یا نام حساب"
            disabled={disabled}
            onChange={(_key, choice) => onChange((l) => withAccount(l, choice?.account ?? null, currencies))}
          />
        </Td>
        <Td className="min-w-40">
          <Combobox
            aria-label="تفصیلی"
            items={detailChoices}
            getKey={detailKey}
            getLabel={nameOf}
            getCode={codeOf}
            value={line.detailId}
            placeholder={account?.requiresDetail ? "الزامی" : "—"}
            disabled={disabled || !line.accountId}
            onChange={(key) => onChange((l) => ({ ...l, detailId: key }))}
          />
        </Td>
        <Td className="min-w-56">
          <Input
            aria-label="شرح ردیف"
            value={line.description}
            disabled={disabled}
            onChange={(e) => {
              const text = e.target.value;
              onChange((l) => ({ ...l, description: text }));
            }}
          />
        </Td>
        <Td className="w-40" onDoubleClick={editable ? onBalance : undefined}>
          <MoneyInput
            aria-label="بدهکار"
            value={line.debit}
            disabled={disabled}
            onValueChange={(v) => onChange((l) => withDebit(l, v))}
          />
        </Td>
        <Td className="w-40" onDoubleClick={editable ? onBalance : undefined}>
          <MoneyInput
            aria-label="بستانکار"
            value={line.credit}
            disabled={disabled}
            onValueChange={(v) => onChange((l) => withCredit(l, v))}
          />
        </Td>
        {editable && (
          <Td>
            {removable && (
              <Button variant="ghost" size="sm" aria-label="حذف ردیف" onClick={props.onRemove}>
                <Trash2 className="h-4 w-4" aria-hidden />
              </Button>
            )}
          </Td>
        )}
      </tr>
      {marked && (
        <tr className="bg-red-50 dark:bg-red-950/40">
          <Td colSpan={editable ? 7 : 6}>
            <p role="alert" className="text-sm text-red-700 dark:text-red-300">
              {problem}
            </p>
          </Td>
        </tr>
      )}
      {dimsShown && (
        <tr className="bg-gray-50 dark:bg-gray-900/40">
          <Td />
          <Td colSpan={editable ? 6 : 5}>
            <div className="flex flex-wrap items-center gap-2">
              <Select
                aria-label="مرکز هزینه"
                className="w-48"
                value={line.costCenterId ?? ""}
                disabled={disabled}
                onChange={(e) => {
                  const v = e.target.value || null;
                  onChange((l) => ({ ...l, costCenterId: v }));
                }}
              >
                <option value="">{account?.requiresCostCenter ? "مرکز هزینه (الزامی)" : "بدون مرکز هزینه"}</option>
                {(props.costCenters ?? [])
                  .filter((c) => c.isActive)
                  .map((c) => (
                    <CodeOption key={c.id} value={c.id} code={c.code} label={c.name} />
                  ))}
              </Select>
              <Select
                aria-label="پروژه"
                className="w-48"
                value={line.projectId ?? ""}
                disabled={disabled}
                onChange={(e) => {
                  const v = e.target.value || null;
                  onChange((l) => ({ ...l, projectId: v }));
                }}
              >
                <option value="">بدون پروژه</option>
                {(props.projects ?? [])
                  .filter((p) => p.isActive)
                  .map((p) => (
                    <CodeOption key={p.id} value={p.id} code={p.code} label={p.name} />
                  ))}
              </Select>
              <Select
                aria-label="ارز"
                className="w-36"
                value={line.currency ?? ""}
                disabled={disabled || Boolean(account?.currency)}
                onChange={(e) => {
                  const code = e.target.value || null;
                  onChange((l) => withCurrency(l, code, currencies));
                }}
              >
                <option value="">ریال</option>
                {(props.currencies ?? []).map((c) => (
                  <option key={c.code} value={c.code}>
                    {c.name}
                  </option>
                ))}
              </Select>
              {line.currency && (
                <>
                  <NumberInput
                    aria-label="مبلغ ارزی"
                    rule="currency"
                    placeholder="0.00"
                    wrapperClassName="w-32"
                    className={cn(marked && "border-red-500")}
                    text={line.fx}
                    disabled={disabled}
                    onTextChange={(text) => onChange((l) => withFx(l, text, l.fxRate))}
                  />
                  <span className="text-sm text-gray-600 dark:text-gray-300">× نرخ</span>
                  <div className="w-40">
                    <MoneyInput
                      aria-label="نرخ ارز"
                      value={line.fxRate}
                      disabled={disabled}
                      onValueChange={(v) => onChange((l) => withFx(l, l.fx, v))}
                    />
                  </div>
                </>
              )}
            </div>
          </Td>
        </tr>
      )}
    </>
  );
}
