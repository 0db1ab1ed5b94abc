"use client";

import { useMemo } from "react";
import { Trash2 } from "lucide-react";
import { Button, CodeOption, Combobox, MoneyInput, NumberInput, Input, Select, Td, cn } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import type { Account, AccountChoice, CostCenter, Currency, DetailAccount, Project } from "@/shared/account-lookups";
import { withAccount, withCredit, withCurrency, withDebit, withFx, type VoucherLineDraft } from "./model";

const codeOf = (r: { code: string }) => r.code;

const nameOf = (r: { name: string }) => r.name;

const choiceKey = (c: AccountChoice) => c.id;

const choiceLabel = (c: AccountChoice) => c.label;

const detailKey = (d: DetailAccount) => d.id;

export interface LineRowsProps {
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
export function LineRows(props: LineRowsProps) {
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
