"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Button, Card, RecordView, Money, Select, todayIso, useBusyAction, useFormState, useToast } from "@/frame/ui";
import { contractEngine, type ContractStatus } from "@/framework/engines";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { askNumber } from "@/archetypes/shared";
import { BoqCard, CostsCard } from "./ContractParts";
import { amountOf, bpText, type Contract } from "./model";
import { advanceSettlement, contractQuery, releaseRetention, setContractStatus } from "./queries";
import { StatementDialog } from "./StatementDialogs";
import { StatementsCard } from "./StatementsCard";

function AdvanceFlow({ contract, onClose }: { contract: Contract; onClose: () => void }) {
  const form = useFormState<{ amount: bigint | null }>({ amount: null });
  const { amount } = form.values;
  const ready = amount !== null && amount > 0n;

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title="پیش‌پرداخت قرارداد"
        submitLabel="ادامه"
        submitDisabled={!ready}
        missing={[amount === null && "مبلغ پیش‌پرداخت"]}
        submitDisabledReason={
          amount !== null && amount <= 0n
            ? { text: "«مبلغ پیش‌پرداخت» باید بیشتر از صفر باشد", field: "مبلغ پیش‌پرداخت" }
            : undefined
        }
        settle={
          ready
            ? {
              total: amount,
              allowCredit: true,
              title: "دریافت پیش‌پرداخت",
              write: advanceSettlement(contract.id, amount, todayIso()),
              success: "پیش‌پرداخت ثبت شد",
            }
            : null
        }
        form={form}
        fields={[{ kind: "money", name: "amount", label: "مبلغ پیش‌پرداخت" }]}
      >
        <p className="text-xs text-gray-600 dark:text-gray-400">
          {`مبلغ به «پیش‌دریافت» کارفرما می‌رود و از هر صورت‌وضعیت ${bpText(contract.advanceRecoveryBp)} مستهلک می‌شود. دریافت وجه را می‌توانید الان یا بعداً ثبت کنید.`}
        </p>
      </SettleFormDialog>
    </>
  );
}

export function ContractDetail({ id }: { id: string }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [dialog, setDialog] = useState<"statement" | "advance" | null>(null);
  const query = useQuery(contractQuery(id));

  return (
    <RecordView query={query}>
      {(contract) => {
        const held = amountOf(contract.held);
        const setStatus = (status: ContractStatus) =>
          run("status", async () => {
            await setContractStatus(qc, contract.id, status);
            toast("ذخیره شد", "success");
          });
        const release = () => {
          const answer = askNumber("مبلغ آزادسازی سپرده (ریال)", {}, held.toString());
          if (!answer) return;
          return run("release", async () => {
            await releaseRetention(qc, contract.id, { amount: answer.text, date: todayIso(), note: "آزادسازی سپرده" });
            toast("سپرده آزاد شد", "success");
          });
        };
        return (
          <div className="space-y-4">
            <Card
              title={`قرارداد ${toPersianDigits(contract.number)} — ${contract.title}`}
              actions={
                <Select
                  aria-label="وضعیت قرارداد"
                  value={contract.status}
                  disabled={busy === "status"}
                  onChange={(e) => void setStatus(e.target.value as ContractStatus)}
                >
                  {contractEngine.CONTRACT_STATUSES.map((s) => (
                    <option key={s} value={s}>
                      {contractEngine.CONTRACT_LABEL[s]}
                    </option>
                  ))}
                </Select>
              }
            >
              <div className="grid gap-1 text-sm md:grid-cols-2" data-testid="contract-facts">
                <p>{`کارفرما: ${contract.employer}`}</p>
                <p>
                  {"مبلغ پیمان: "}
                  <Money value={contract.amount} />
                </p>
                <p>
                  {"کارکرد تجمعی: "}
                  <Money value={contract.cumulative} />
                  {` (${toPersianDecimal(contract.progress)}٪)`}
                  {contract.overCeiling && <span className="text-red-600 dark:text-red-400"> — بیش از سقف ۲۵٪</span>}
                </p>
                <p>{`کسور: حسن انجام کار ${bpText(contract.retentionBp)}، بیمه ${bpText(contract.insuranceBp)}، مالیات ${bpText(contract.taxBp)}`}</p>
                <p>
                  {"پیش‌پرداخت: "}
                  <Money value={contract.advance} />
                  {"، مانده: "}
                  <Money value={contract.advanceRemaining} />
                </p>
                <p>
                  {"سپرده نزد کارفرما: "}
                  <Money value={contract.held} />
                </p>
                <p>
                  {"درآمد پروژه: "}
                  <Money value={contract.revenue} />
                  {"، هزینه: "}
                  <Money value={contract.cost} />
                </p>
                <p>
                  {"سود پروژه: "}
                  <Money value={contract.margin} />
                </p>
              </div>
              <div className="mt-3 flex flex-wrap gap-2">
                <Button disabled={contract.status === "closed"} onClick={() => setDialog("statement")}>
                  صورت‌وضعیت جدید
                </Button>
                <Button variant="outline" onClick={() => setDialog("advance")}>
                  ثبت پیش‌پرداخت
                </Button>
                <Button variant="outline" disabled={held <= 0n} loading={busy === "release"} onClick={() => void release()}>
                  آزادسازی سپرده
                </Button>
              </div>
            </Card>
            <StatementsCard contract={contract} />
            <BoqCard contract={contract} />
            <CostsCard contract={contract} />
            {dialog === "statement" && <StatementDialog contract={contract} onClose={() => setDialog(null)} />}
            {dialog === "advance" && <AdvanceFlow contract={contract} onClose={() => setDialog(null)} />}
          </div>
        );
      }}
    </RecordView>
  );
}
