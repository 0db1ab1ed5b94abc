"use client";

import { Suspense } from "react";
import { useSearchParams } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useSession } from "@/frame/session";
import { KeptDraftNotice } from "@/frame/drafts";
import {
  Badge,
  Button,
  Card,
  Check,
  Code,
  DateInput,
  Field,
  Input,
  LoadingState,
  PageHeader,
  QueryError,
  RecordView,
  RefusalScope,
  StatusBadge,
  useHotkey,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { VOUCHER_KIND_LABELS, VOUCHER_STATUS, useAccounts, type Account, type Voucher } from "@/shared/account-lookups";
import { voucherQuery } from "./queries";
import { voucherPermissions, voucherTotals } from "./model";
import { useVoucherDraft } from "./useVoucherDraft";
import { useVoucherWrites } from "./useVoucherWrites";
import { VoucherLinesTable, useLineLists } from "./VoucherLinesTable";
import { VoucherActions } from "./VoucherActions";

export { SAVE_FIRST } from "./VoucherActions";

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

function VoucherForm({ voucher, accounts }: { voucher: Voucher | null; accounts: Account[] }) {
  const { can } = useSession();
  const lists = useLineLists();
  const allowed = voucherPermissions(voucher, can);
  const { editable } = allowed;
  const draft = useVoucherDraft(voucher, editable);
  const writes = useVoucherWrites(voucher, draft);
  const totals = voucherTotals(draft.lines);

  // Ctrl+S is the temporary save's own key (its button in the actions).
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

/** The voucher's number, state and kind; a new voucher's title and keys. */
function VoucherHeader({ voucher }: { voucher: Voucher | null }) {
  return (
    <PageHeader
      title={
        voucher ? (
          <span className="flex flex-wrap items-center gap-2">
            {`سند شماره ${toPersianDigits(voucher.number)}`}
            <StatusBadge map={VOUCHER_STATUS} value={voucher.status} />
            {voucher.reversedById && <Badge tone="red">معکوس شده</Badge>}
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
