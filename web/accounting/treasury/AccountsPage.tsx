"use client";

import { useState, type FormEvent, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, Code, CodeInput, ErrorState, Input, Money, PageHeader, Select, Table, Td, Th, useBusyAction, Form, LoadingState } from "@/frame/ui";
import { BANKS_KEY, CASHBOXES_KEY, POS_TERMINALS_KEY, bankAccountLabel, useTreasuryAccounts } from "@/shared/treasury";
import { toPersianDigits } from "@/framework/value";
import { treasuryBalancesQuery, treasuryKeys } from "./queries";

export const TREASURY_BALANCES_KEY = treasuryKeys.balances;

export interface TreasuryBalance {
  /** The `detailAccountId` of a cash box or bank account. */
  detailId: string;
  balance: string;
}

/** Every key an added cash box, bank account or terminal changes. */
export const TREASURY_PLACE_KEYS = [CASHBOXES_KEY, BANKS_KEY, POS_TERMINALS_KEY, TREASURY_BALANCES_KEY] as const;

/**
 * The balance of a subsidiary-ledger entry: the answer's row, "0" when the
 * answer has none; undefined while the balances are not known (loading or
 * failed), so a failure never reads as an empty till.
 */
export function balanceOf(balances: readonly TreasuryBalance[] | undefined, detailId: string | null): string | undefined {
  if (!balances) return undefined;
  return balances.find((b) => b.detailId === detailId)?.balance ?? "0";
}

interface BankForm {
  bankName: string;
  title: string;
  accountNo: string;
  sheba: string;
  cardNo: string;
}

const EMPTY_BANK: BankForm = { bankName: "", title: "", accountNo: "", sheba: "", cardNo: "" };

/** The bank body: only the members that hold text. */
export function bankBody(form: BankForm): Partial<BankForm> {
  return Object.fromEntries(Object.entries(form).filter(([, v]) => v.trim() !== "")) as Partial<BankForm>;
}

/** A one-line add form under a table: the kit checks the required fields, the button is busy while it sends. */
function AddForm({ onSubmit, children }: { onSubmit: () => Promise<string>; children: ReactNode }) {
  const write = useBusyAction();
  const submit = (e: FormEvent) => {
    e.preventDefault();
    void write.run("write", onSubmit);
  };
  return (
    <Form onSubmit={submit} className="mt-3 flex flex-wrap items-center gap-2 [&>*]:min-w-32 [&>*]:flex-1">
      {children}
      <Button type="submit" variant="outline" loading={write.busy !== null} className="flex-none">
        افزودن
      </Button>
    </Form>
  );
}

function Balance({ value }: { value: string | undefined }) {
  return value === undefined ? <span>—</span> : <Money value={value} colored />;
}

export function AccountsPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const balances = useQuery(treasuryBalancesQuery());
  const manage = can("treasury.accounts.manage");

  const [box, setBox] = useState({ name: "", kind: "cash" as "cash" | "petty" });
  const [bank, setBank] = useState<BankForm>(EMPTY_BANK);
  const [terminal, setTerminal] = useState({ name: "", bankAccountId: "" });

  /** Sends an add; on success refreshes every screen's places and resets the form. */
  const add = async (path: string, body: unknown, reset: () => void) => {
    await apiRequest(path, { method: "POST", body });
    reset();
    void Promise.all(TREASURY_PLACE_KEYS.map((queryKey) => qc.invalidateQueries({ queryKey })));
    return "ثبت شد";
  };

  const balance = (detailId: string | null) => balanceOf(balances.isError ? undefined : balances.data, detailId);
  const bankById = new Map(accounts.banks.map((b) => [b.id, b]));

  return (
    <div>
      <PageHeader title="صندوق، بانک و کارت‌خوان" />
      {(accounts.error || balances.isError) && (
        <div className="mb-4">
          <ErrorState
            error={accounts.error ?? balances.error}
            onRetry={() => {
              void accounts.retry();
              if (balances.isError) void balances.refetch();
            }}
          />
        </div>
      )}
      {accounts.loading && <LoadingState />}
      <div className="grid gap-4 lg:grid-cols-2">
        <Card title="صندوق‌ها و تنخواه">
          <Table>
            <thead>
              <tr>
                <Th>کد</Th>
                <Th>نام</Th>
                <Th className="text-left">مانده</Th>
              </tr>
            </thead>
            <tbody>
              {accounts.boxes.map((b) => (
                <tr key={b.id}>
                  <Td kind="code">{b.code}</Td>
                  <Td>
                    {b.name} {b.kind === "petty" && <Badge tone="amber">تنخواه</Badge>}
                  </Td>
                  <Td className="text-left">
                    <Balance value={balance(b.detailAccountId)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {manage && (
            <AddForm onSubmit={() => add("/treasury/cashboxes", box, () => setBox({ name: "", kind: "cash" }))}>
              <Input aria-label="نام صندوق" placeholder="نام صندوق" required value={box.name} onChange={(e) => setBox({ ...box, name: e.target.value })} />
              <Select aria-label="نوع صندوق" value={box.kind} onChange={(e) => setBox({ ...box, kind: e.target.value === "petty" ? "petty" : "cash" })}>
                <option value="cash">صندوق</option>
                <option value="petty">تنخواه</option>
              </Select>
            </AddForm>
          )}
        </Card>

        <Card title="حساب‌های بانکی">
          <Table>
            <thead>
              <tr>
                <Th>بانک</Th>
                <Th>شماره حساب</Th>
                <Th className="text-left">مانده</Th>
              </tr>
            </thead>
            <tbody>
              {accounts.banks.map((b) => (
                <tr key={b.id}>
                  <Td>{bankAccountLabel(b)}</Td>
                  <Td>{b.accountNo ? <Code>{b.accountNo}</Code> : "—"}</Td>
                  <Td className="text-left">
                    <Balance value={balance(b.detailAccountId)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {manage && (
            <AddForm onSubmit={() => add("/treasury/banks", bankBody(bank), () => setBank(EMPTY_BANK))}>
              <Input aria-label="نام بانک" placeholder="نام بانک" required value={bank.bankName} onChange={(e) => setBank({ ...bank, bankName: e.target.value })} />
              <Input aria-label="عنوان حساب" placeholder="عنوان (جاری، پس‌انداز…)" required value={bank.title} onChange={(e) => setBank({ ...bank, title: e.target.value })} />
              <CodeInput aria-label="شماره حساب" placeholder="شماره حساب" value={bank.accountNo} onChange={(e) => setBank({ ...bank, accountNo: e.target.value })} />
              <CodeInput aria-label="شبا" placeholder="شبا (IR…)" value={bank.sheba} onChange={(e) => setBank({ ...bank, sheba: e.target.value })} />
              <CodeInput aria-label="شماره کارت" placeholder="شماره کارت" value={bank.cardNo} onChange={(e) => setBank({ ...bank, cardNo: e.target.value })} />
            </AddForm>
          )}
        </Card>

        <Card title="کارت‌خوان‌ها">
          <Table>
            <thead>
              <tr>
                <Th>نام</Th>
                <Th>واریز به</Th>
              </tr>
            </thead>
            <tbody>
              {accounts.pos.map((p) => {
                const into = p.bankAccountId ? bankById.get(p.bankAccountId) : undefined;
                return (
                  <tr key={p.id}>
                    <Td>{p.name}</Td>
                    <Td>{into ? bankAccountLabel(into) : ""}</Td>
                  </tr>
                );
              })}
            </tbody>
          </Table>
          {manage && (
            <AddForm onSubmit={() => add("/treasury/pos", terminal, () => setTerminal({ name: "", bankAccountId: "" }))}>
              <Input aria-label="نام کارت‌خوان" placeholder="نام کارت‌خوان" required value={terminal.name} onChange={(e) => setTerminal({ ...terminal, name: e.target.value })} />
              <Select aria-label="حساب بانکی کارت‌خوان" required value={terminal.bankAccountId} onChange={(e) => setTerminal({ ...terminal, bankAccountId: e.target.value })}>
                <option value="">حساب بانکی</option>
                {accounts.banks.map((b) => (
                  <option key={b.id} value={b.id}>
                    {bankAccountLabel(b)}
                  </option>
                ))}
              </Select>
            </AddForm>
          )}
        </Card>
      </div>
    </div>
  );
}
