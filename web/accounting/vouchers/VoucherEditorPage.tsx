"use client";

import { Suspense, useMemo, useState } from "react";
import { useRouter, useSearchParams } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus, Trash2 } from "lucide-react";
import { useSession, type Permission } from "@/frame/session";
import { documentVersion, KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import {
  Check,
  Code,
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
import { deleteVoucher, finalizeVoucher, reverseVoucher, saveVoucher, voucherQuery } from "./queries";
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
  // The fallback stands while the address is read, not for a query.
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

/** What the editor holds of the voucher while it is typed, and how a line changes. */
function useVoucherDraft(voucher: Voucher | null, editable: boolean) {
  const [date, setDate] = useState(() => voucher?.date.slice(0, 10) ?? todayIso());
  const [description, setDescription] = useState(voucher?.description ?? "");
  const [lines, setLines] = useState<VoucherLineDraft[]>(() =>
    voucher && voucher.lines.length > 0 ? voucher.lines.map(draftOf) : [emptyLine(), emptyLine()],
  );
  const [showDims, setShowDims] = useState(() => (voucher ? hasDimensions(voucher) : false));
  const [dirty, setDirty] = useState(false);
  const [problems, setProblems] = useState<Map<number, string>>(new Map());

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
    // A saved voucher's draft remembers the version it was typed over; after a save, the voucher as read again.
    basis: voucher ? documentVersion(voucher) : null,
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
  const setHead = (change: { date?: string; description?: string }) => {
    if (change.date !== undefined) setDate(change.date);
    if (change.description !== undefined) setDescription(change.description);
    setDirty(true);
  };

  return {
    date,
    description,
    lines,
    showDims,
    setShowDims,
    dirty,
    setDirty,
    problems,
    setProblems,
    typed,
    kept,
    edit,
    addLine,
    removeLine,
    setHead,
  };
}

type VoucherDraft = ReturnType<typeof useVoucherDraft>;

/** The editor's writes: save (as a draft or temporary), finalize, reverse and delete, each busy under its name. */
function useVoucherWrites(voucher: Voucher | null, draft: VoucherDraft) {
  const toast = useToast();
  const qc = useQueryClient();
  const router = useRouter();
  const { busy, run } = useBusyAction();
  const { lines, kept } = draft;

  const save = (status: VoucherSaveRequest["status"]) => {
    const found = lineProblems(lines);
    if (found.size > 0) {
      draft.setProblems(found);
      const [key, message] = found.entries().next().value as [number, string];
      const row = lines.findIndex((l) => l.key === key) + 1;
      toast(`ردیف ${toPersianDigits(row)}: ${message}`, "error");
      return;
    }
    void run(status, async () => {
      const body = saveRequest({ date: draft.date, description: draft.description, lines }, status);
      const saved = await saveVoucher(qc, voucher?.id ?? null, body);
      toast(`سند ${toPersianDigits(saved.number)} ذخیره شد`, "success");
      draft.setDirty(false);
      // A new voucher moves to its own address: nothing of it stays kept as a new one.
      kept.saved(voucher ? draft.typed : undefined);
      if (!voucher) router.replace(voucherHref(saved.id));
    });
  };

  const finalize = () =>
    run("finalize", async () => {
      await finalizeVoucher(qc, voucher!.id);
      toast("سند قطعی شد", "success");
    });

  const reverse = () => {
    if (!window.confirm("سند معکوس صادر شود؟")) return;
    void run("reverse", async () => {
      const reversal = await reverseVoucher(qc, voucher!.id);
      toast("سند معکوس صادر شد", "success");
      router.push(voucherHref(reversal.id));
    });
  };

  const remove = () => {
    if (!window.confirm("سند حذف شود؟")) return;
    void run("delete", async () => {
      await deleteVoucher(qc, voucher!.id);
      kept.saved();
      toast("سند حذف شد", "success");
      router.replace("/accounting/vouchers");
    });
  };

  return { busy, save, finalize, reverse, remove };
}

/** What the user may do with the voucher shown, by its state and the user's permissions. */
function voucherPermissions(voucher: Voucher | null, can: (p: Permission) => boolean) {
  const readOnly = voucher !== null && (voucher.status === "final" || !EDITABLE_KINDS.has(voucher.kind));
  return {
    editable: can("accounting.voucher.create") && !readOnly,
    canDelete: voucher !== null && voucher.status !== "final" && EDITABLE_KINDS.has(voucher.kind) && can("accounting.voucher.delete"),
    canReverse:
      voucher !== null &&
      voucher.status === "final" &&
      !voucher.reversedById &&
      voucher.kind !== "reversal" &&
      can("accounting.voucher.create"),
    canFinalize: voucher !== null && voucher.status !== "final" && can("accounting.voucher.finalize"),
  };
}

function VoucherForm({ voucher, accounts }: { voucher: Voucher | null; accounts: Account[] }) {
  const { can } = useSession();
  const refusals = useRefusals();
  const lists = useLineLists();
  const allowed = voucherPermissions(voucher, can);
  const { editable } = allowed;
  const draft = useVoucherDraft(voucher, editable);
  const writes = useVoucherWrites(voucher, draft);
  const totals = voucherTotals(draft.lines);

  useHotkey("Ctrl+S", refusals.guard(() => writes.save("temporary")), editable);
  useHotkey("Ctrl+Enter", draft.addLine, editable);

  return (
    <div className="space-y-4">
      <VoucherHeader voucher={voucher} />
      <KeptDraftNotice draft={draft.kept} className="mb-0" />
      {/* The lists the lines choose from: a failed one says so, with its retry. */}
      <div className="flex flex-col gap-2 empty:hidden">
        <QueryError query={lists.detailsQuery} />
        <QueryError query={lists.costCentersQuery} />
        <QueryError query={lists.projectsQuery} />
        <QueryError query={lists.currenciesQuery} />
      </div>
      <Card>
        <div data-page-focus className="grid gap-3 md:grid-cols-4">
          <Field label="تاریخ">
            <DateInput
              value={draft.date}
              onValueChange={(v) => {
                // Clearing the field keeps the last date.
                if (v) draft.setHead({ date: v });
              }}
              disabled={!editable}
            />
          </Field>
          <Field label="شرح سند" className="md:col-span-3">
            <Input value={draft.description} onChange={(e) => draft.setHead({ description: e.target.value })} disabled={!editable} />
          </Field>
        </div>
        <Check
          className="mt-3 flex items-center gap-2 text-sm"
          label="مرکز هزینه، پروژه و ارز در ردیف‌ها"
          checked={draft.showDims}
          onCheckedChange={draft.setShowDims}
        />
        <VoucherLinesTable draft={draft} accounts={accounts} lists={lists} editable={editable} totals={totals} />
        {editable && (
          <Button variant="ghost" size="sm" className="mt-2" onClick={draft.addLine}>
            <Plus className="h-4 w-4" aria-hidden />
            ردیف جدید
          </Button>
        )}
        <VoucherActions allowed={allowed} writes={writes} dirty={draft.dirty} totals={totals} />
      </Card>
    </div>
  );
}

/** The lists a line chooses from, each with its query for the failure it may show. */
function useLineLists() {
  const currenciesQuery = useCurrencies();
  const detailsQuery = useDetails();
  const costCentersQuery = useCostCenters();
  const projectsQuery = useProjects();
  return { currenciesQuery, detailsQuery, costCentersQuery, projectsQuery };
}

type LineLists = ReturnType<typeof useLineLists>;

/** The voucher's number, state and kind; a new voucher's title and keys. */
function VoucherHeader({ voucher }: { voucher: Voucher | null }) {
  return (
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
        voucher ? (
          VOUCHER_KIND_LABELS[voucher.kind as keyof typeof VOUCHER_KIND_LABELS] ?? voucher.kind
        ) : (
          <>
            <Code kind="key">Ctrl+S</Code> ذخیره، <Code kind="key">Ctrl+Enter</Code> ردیف جدید
          </>
        )
      }
    />
  );
}

type Totals = ReturnType<typeof voucherTotals>;

/** The lines, each with its dimension row when shown, and the totals with the difference. */
function VoucherLinesTable({
  draft,
  accounts,
  lists,
  editable,
  totals,
}: {
  draft: VoucherDraft;
  accounts: Account[];
  lists: LineLists;
  editable: boolean;
  totals: Totals;
}) {
  const accountChoices = useMemo(() => filterAccounts(accounts, { levels: [3] }), [accounts]);
  const accountById = useMemo(() => new Map(accounts.map((a) => [a.id, a])), [accounts]);
  const { lines } = draft;
  return (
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
            problem={draft.problems.get(line.key)}
            editable={editable}
            removable={lines.length > 1}
            showDims={draft.showDims}
            account={line.accountId ? accountById.get(line.accountId) : undefined}
            accountChoices={accountChoices}
            details={lists.detailsQuery.data}
            costCenters={lists.costCentersQuery.data}
            projects={lists.projectsQuery.data}
            currencies={lists.currenciesQuery.data}
            onChange={(change) => draft.edit(line.key, change)}
            onBalance={() => draft.edit(line.key, (l) => balanced(l, totals.difference))}
            onRemove={() => draft.removeLine(line.key)}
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
  );
}

/** Delete, reverse, save as a draft, save temporary, finalize: each shown when the voucher and the user allow it. */
function VoucherActions({
  allowed,
  writes,
  dirty,
  totals,
}: {
  allowed: ReturnType<typeof voucherPermissions>;
  writes: ReturnType<typeof useVoucherWrites>;
  dirty: boolean;
  totals: Totals;
}) {
  const { busy } = writes;
  return (
    <div className="mt-4 flex flex-wrap items-center justify-end gap-2">
      {allowed.canDelete && (
        <Button variant="danger" loading={busy === "delete"} onClick={writes.remove}>
          حذف
        </Button>
      )}
      {allowed.canReverse && (
        <Button variant="outline" loading={busy === "reverse"} onClick={writes.reverse}>
          صدور سند معکوس
        </Button>
      )}
      {allowed.editable && (
        <ScopeAction variant="secondary" loading={busy === "draft"} onClick={() => writes.save("draft")} notice={false}>
          ذخیره پیش‌نویس
        </ScopeAction>
      )}
      {allowed.editable && (
        <ScopeAction
          shortcut="Ctrl+S"
          loading={busy === "temporary"}
          disabled={totals.difference !== 0n || totals.debit === 0n}
          onClick={() => writes.save("temporary")}
        >
          ثبت موقت
        </ScopeAction>
      )}
      {allowed.canFinalize && (
        <>
          {dirty && <span className="text-xs text-amber-700 dark:text-amber-400">{SAVE_FIRST}</span>}
          <Button
            variant="outline"
            loading={busy === "finalize"}
            disabled={dirty}
            title={dirty ? SAVE_FIRST : undefined}
            onClick={() => void writes.finalize()}
          >
            قطعی کردن
          </Button>
        </>
      )}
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

/** One voucher line and, under it, its problem and its dimension row when shown. */
function LineRows(props: LineRowsProps) {
  const { problem, editable, account } = props;
  const dimsShown = props.showDims || Boolean(account?.currency) || Boolean(account?.requiresCostCenter);
  const marked = problem !== undefined;
  return (
    <>
      <LineMainRow {...props} />
      {marked && (
        <tr className="bg-red-50 dark:bg-red-950/40">
          <Td colSpan={editable ? 7 : 6}>
            <p role="alert" className="text-sm text-red-700 dark:text-red-300">
              {problem}
            </p>
          </Td>
        </tr>
      )}
      {dimsShown && <LineDimensionsRow {...props} marked={marked} />}
    </>
  );
}

/** The line's account, subsidiary entry, description, debit and credit (a double click balances the voucher on it). */
function LineMainRow(props: LineRowsProps) {
  const { index, line, problem, editable, removable, account, onChange, onBalance } = props;
  const detailChoices = useMemo(() => {
    const types = account?.detailTypes ?? [];
    return (props.details ?? []).filter((d) => d.isActive && (types.length === 0 || types.includes(d.type)));
  }, [props.details, account]);
  const currencies = props.currencies;
  const disabled = !editable;
  const marked = problem !== undefined;
  return (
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
        <MoneyInput aria-label="بدهکار" value={line.debit} disabled={disabled} onValueChange={(v) => onChange((l) => withDebit(l, v))} />
      </Td>
      <Td className="w-40" onDoubleClick={editable ? onBalance : undefined}>
        <MoneyInput aria-label="بستانکار" value={line.credit} disabled={disabled} onValueChange={(v) => onChange((l) => withCredit(l, v))} />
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
  );
}

/** The line's cost centre, project and currency; a foreign line's amount and rate. */
function LineDimensionsRow({
  line,
  account,
  editable,
  marked,
  costCenters,
  projects,
  currencies,
  onChange,
}: Pick<LineRowsProps, "line" | "account" | "editable" | "costCenters" | "projects" | "currencies" | "onChange"> & { marked: boolean }) {
  const disabled = !editable;
  return (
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
            {(costCenters ?? [])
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
            {(projects ?? [])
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
            {(currencies ?? []).map((c) => (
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
                <MoneyInput aria-label="نرخ ارز" value={line.fxRate} disabled={disabled} onValueChange={(v) => onChange((l) => withFx(l, l.fx, v))} />
              </div>
            </>
          )}
        </div>
      </Td>
    </tr>
  );
}
