"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  ScopeAction,
  Card,
  Code,
  RecordView,
  Field,
  Input,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  Td,
  useToast,
  useBusyAction,
} from "@/frame/ui";
import {
  SettleAndPost,
  SettlementDialog,
  sendKeyed,
  serializePayments,
  useMoneySubmission,
  type PaymentLine,
} from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { counterTicketRequest, counterTicketWritten, pishkhanDayQuery, type CounterTicketBody, type Amount, type CounterDay, remitSettlement } from "./queries";

export { PISHKHAN_DAY_KEY } from "./queries";

/** The fee of a service: the typed fee, else the chosen item's sale price, else 0. */
export function serviceFee(typed: bigint | null, item: Pick<Item, "salePrice"> | null): bigint {
  if (typed !== null) return typed;
  if (item?.salePrice) return BigInt(item.salePrice);
  return 0n;
}

/** Which settlements a service needs, in order: the fee's, then the pass-through's. */
export function settlementSteps(fee: bigint, passThrough: bigint): Array<"fee" | "pass"> {
  const steps: Array<"fee" | "pass"> = [];
  if (fee > 0n) steps.push("fee");
  if (passThrough > 0n) steps.push("pass");
  return steps;
}

function ServiceForm() {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const [customer, setCustomer] = useState("");
  const [item, setItem] = useState<Item | null>(null);
  const [typedFee, setTypedFee] = useState<bigint | null>(null);
  const [passThrough, setPassThrough] = useState<bigint | null>(null);
  const [payee, setPayee] = useState<Person | null>(null);
  const [tracking, setTracking] = useState("");
  const [step, setStep] = useState<"fee" | "pass" | null>(null);
  const [feeLines, setFeeLines] = useState<PaymentLine[]>([]);
  const { busy, run } = useBusyAction();

  const fee = serviceFee(typedFee, item);
  const pass = passThrough ?? 0n;
  const ready = customer.trim().length >= 2 && item !== null && (pass <= 0n || payee !== null);

  const clear = () => {
    setCustomer("");
    setItem(null);
    setTypedFee(null);
    setPassThrough(null);
    setPayee(null);
    setTracking("");
    setFeeLines([]);
  };

  const post = async (lines: PaymentLine[], passLines: PaymentLine[]) => {
    if (!item) return;
    const body: CounterTicketBody = {
      customerName: customer.trim(),
      itemId: item.id,
      fee: fee.toString(),
      passThrough: pass.toString(),
      payeeId: pass > 0n ? (payee?.id ?? null) : null,
      payments: serializePayments(lines),
    };
    if (tracking.trim()) body.tracking = tracking.trim();
    if (passLines.length > 0) body.passPayments = serializePayments(passLines);
    const sent = await run("post", async () => {
      const { number } = await submission.attempt<{ number: string | number }>(counterTicketRequest(body), sendKeyed);
      setStep(null);
      toast(`خدمت ${toPersianDigits(number)} ثبت شد`, "success");
      clear();
      await counterTicketWritten(qc);
    });
    // On a failure the form comes back with what was typed; the same service sent again keeps its key.
    if (!sent) setStep(null);
  };

  const start = () => {
    const steps = settlementSteps(fee, pass);
    if (steps.length === 0) void post([], []);
    else setStep(steps[0]);
  };

  return (
    <Card title="ثبت خدمت">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام مشتری">
          <Input value={customer} onChange={(e) => setCustomer(e.target.value)} />
        </Field>
        <Field label="خدمت">
          <ItemPicker
            label="خدمت"
            kind="service"
            value={item}
            onChange={(next) => {
              setItem(next);
              setTypedFee(null);
            }}
          />
        </Field>
        <Field label="کارمزد">
          <MoneyInput value={fee} onValueChange={setTypedFee} />
        </Field>
        <Field label="وجه امانی (اختیاری)">
          <MoneyInput value={passThrough} onValueChange={setPassThrough} />
        </Field>
        {pass > 0n && (
          <Field label="دستگاه دریافت‌کننده">
            <PersonPicker label="دستگاه دریافت‌کننده" value={payee} onChange={setPayee} />
          </Field>
        )}
        <Field label="کد رهگیری">
          <Input kind="code" value={tracking} onChange={(e) => setTracking(e.target.value)} />
        </Field>
      </div>
      <div className="mt-3">
        <ScopeAction disabled={!ready || busy !== null} loading={busy !== null} onClick={start}>
          دریافت و ثبت
        </ScopeAction>
      </div>
      <SettlementDialog
        open={step === "fee"}
        total={fee}
        allowCredit={false}
        allowInstallments={false}
        title={`کارمزد ${item?.name ?? ""}`}
        busy={busy !== null}
        onClose={() => setStep(null)}
        onConfirm={(lines) => {
          setFeeLines(lines);
          if (pass > 0n) setStep("pass");
          else void post(lines, []);
        }}
      />
      <SettlementDialog
        open={step === "pass"}
        total={pass}
        allowCredit={false}
        allowInstallments={false}
        title={`وجه امانی برای ${payee?.displayName ?? ""}`}
        busy={busy !== null}
        onClose={() => setStep(null)}
        onConfirm={(lines) => void post(fee > 0n ? feeLines : [], lines)}
      />
    </Card>
  );
}

function Tile({ label, value }: { label: string; value: Amount }) {
  return (
    <div role="group" aria-label={label} className="rounded-lg border border-gray-200 p-2 dark:border-gray-700">
      <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
      <div className="font-bold">
        <Money value={value} />
      </div>
    </div>
  );
}

function DayBook({ day }: { day: CounterDay }) {
  return (
    <Card title={`دفتر روز — ${formatJalali(new Date(), "EEEE d MMMM")}`}>
      <div className="space-y-3">
        <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
          <Tile label="کارمزد (درآمد)" value={day.summary.fees} />
          <Tile label="امانی دریافتی" value={day.summary.collected} />
          <Tile label="تسویه‌شده" value={day.summary.remitted} />
          <Tile label="مانده امانی امروز" value={day.summary.outstanding} />
        </div>
        {day.tickets.length === 0 ? (
          <p className="text-sm text-gray-500 dark:text-gray-400">امروز خدمتی ثبت نشده</p>
        ) : (
          <Table>
            <TableHead columns={["شماره", "مشتری و خدمت", "کارمزد", "امانی", "رهگیری"]} />
            <tbody>
              {day.tickets.map((t) => (
                <tr key={String(t.id)}>
                  <Td>
                    <div>{toPersianDigits(t.number)}</div>
                    <div className="text-xs text-gray-500 dark:text-gray-400">{formatJalali(t.at, "HH:mm")}</div>
                  </Td>
                  <Td>
                    <div>{t.customer}</div>
                    <div className="text-xs text-gray-500 dark:text-gray-400">{t.service}</div>
                  </Td>
                  <Td>
                    <Money value={t.fee} />
                  </Td>
                  <Td>
                    {t.passThrough === "0" ? (
                      "—"
                    ) : (
                      <>
                        <Money value={t.passThrough} />
                        <div className="text-xs text-gray-500 dark:text-gray-400">
                          {t.payee ? `${t.payee}، ` : ""}
                          {t.remitted ? <Badge tone="green">تسویه</Badge> : <Badge tone="amber">در دست</Badge>}
                        </div>
                      </>
                    )}
                  </Td>
                  <Td>{t.tracking ? <Code>{t.tracking}</Code> : "—"}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </div>
    </Card>
  );
}

function PayeesCard({ day }: { day: CounterDay }) {
  const { can } = useSession();
  const [remitting, setRemitting] = useState<CounterDay["payees"][number] | null>(null);
  return (
    <Card title="وجوه امانی تسویه‌نشده">
      {day.payees.length === 0 ? (
        <p className="text-sm text-gray-500 dark:text-gray-400">همه وجوه امانی تسویه شده است</p>
      ) : (
        <Table>
          <TableHead columns={["دستگاه", "تعداد", "مانده", ""]} />
          <tbody>
            {day.payees.map((p) => (
              <tr key={String(p.id)}>
                <Td>{p.name}</Td>
                <Td>{toPersianDigits(p.count)}</Td>
                <Td>
                  <Money value={p.due} />
                </Td>
                <Td>
                  {can("treasury.pay") && (
                    <Button size="sm" aria-label={`تسویه ${p.name}`} onClick={() => setRemitting(p)}>
                      تسویه
                    </Button>
                  )}
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      {remitting && (
        <SettleAndPost
          key={String(remitting.id)}
          open
          onClose={() => setRemitting(null)}
          total={BigInt(remitting.due)}
          allowCredit={false}
          title={`تسویه با ${remitting.name}`}
          write={remitSettlement(remitting.id)}
          success="وجوه امانی تسویه شد"
        />
      )}
    </Card>
  );
}

/** The service counter: services recorded with their fee and pass-through funds, the day's book and remittances. */
export function DeskPage() {
  const { can } = useSession();
  const day = useQuery(pishkhanDayQuery());
  return (
    <div className="space-y-4">
      <PageHeader
        title="میز خدمت و دفتر روز"
        description="کارمزد درآمد دفتر است؛ وجه امانی مشتری جدا نگهداری و به دستگاه تسویه می‌شود"
      />
      <div className="grid gap-4 lg:grid-cols-2">
        {can("sales.invoice.create") && <ServiceForm />}
        <div className="space-y-4">
          <RecordView query={day}>
            {(data) => (
              <>
                <DayBook day={data} />
                <PayeesCard day={data} />
              </>
            )}
          </RecordView>
        </div>
      </div>
    </div>
  );
}
