"use client";

import { useState, type FormEvent, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, Code, CodeInput, Input, Money, PageHeader, QueryError, Select, Table, Td, Th, useBusyAction, Form, LoadingState, TableHead } from "@/frame/ui";
import { bankAccountLabel, TreasuryFailure, useTreasuryAccounts } from "@/shared/treasury";
import { addBankAccount, addCashBox, addPosTerminal, treasuryBalancesQuery, treasuryKeys, type BankForm, type TreasuryBalance } from "./queries";

export const TREASURY_BALANCES_KEY = treasuryKeys.balances;

export { TREASURY_PLACE_KEYS } from "./queries";

/**
 * The balance of a subsidiary-ledger entry: the answer's row, "0" when the
 * answer has none; undefined while the balances are not known (loading or
 * failed), so a failure never reads as an empty till.
 */
export function balanceOf(balances: readonly TreasuryBalance[] | undefined, detailId: string | null): string | undefined {
  if (!balances) return undefined;
  return balances.find((b) => b.detailId === detailId)?.balance ?? "0";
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

  /** Sends an add (which refreshes every screen's places); on success resets the form. */
  const add = async (write: Promise<void>, reset: () => void) => {
    await write;
    reset();
    return "ثبت شد";
  };

  // A failed read shows no balance ("—"), never the figures it last had.
  const balance = (detailId: string | null) => balanceOf(balances.isError ? undefined : balances.data, detailId);
  const bankById = new Map(accounts.banks.map((b) => [b.id, b]));

  return (
    <div>
      <PageHeader title="صندوق، بانک و کارت‌خوان" />
      <div className="mb-4 flex flex-col gap-2 empty:hidden">
        <TreasuryFailure accounts={accounts} />
        <QueryError query={balances} />
      </div>
      {/* The treasury's three lists come through their hook, not one query a kit view takes; the tables fill as they come. */}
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
            <AddForm onSubmit={() => add(addCashBox(qc, box), () => setBox({ name: "", kind: "cash" }))}>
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
                <Th kind="code">شماره حساب</Th>
                <Th className="text-left">مانده</Th>
              </tr>
            </thead>
            <tbody>
              {accounts.banks.map((b) => (
                <tr key={b.id}>
                  <Td>{bankAccountLabel(b)}</Td>
                  <Td kind="code">{b.accountNo || "—"}</Td>
                  <Td className="text-left">
                    <Balance value={balance(b.detailAccountId)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {manage && (
            <AddForm onSubmit={() => add(addBankAccount(qc, bankBody(bank)), () => setBank(EMPTY_BANK))}>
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
            <TableHead columns={["نام", "واریز به"]} />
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
            <AddForm onSubmit={() => add(addPosTerminal(qc, terminal), () => setTerminal({ name: "", bankAccountId: "" }))}>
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
