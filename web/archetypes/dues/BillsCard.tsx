"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, Input, ListView, Money, MoneyInput, StatusFilter, Table, TableHead, Td, useBusyAction, useToast } from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { askText } from "@/archetypes/shared";
import { BILL_STATES, canVoid, debtorDue, type DuesBill } from "./model";
import { donationSettlement, donationsQuery, duesBillsQuery, duesPaymentSettlement, voidDuesBill } from "./queries";

export function BillsCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { run } = useBusyAction();
  const [status, setStatus] = useState("open");
  const bills = useQuery(duesBillsQuery(status));
  const [receiving, setReceiving] = useState<{ bill: DuesBill; total: bigint } | null>(null);

  const voidBill = (bill: DuesBill) =>
    run("void", async () => {
      const reason = askText("علت ابطال");
      if (reason === null || reason.length < 2) return;
      await voidDuesBill(qc, bill.id, { reason });
      toast("صورت‌حساب باطل شد", "success");
    });

  return (
    <Card title="صورت‌حساب‌ها" actions={<StatusFilter map={BILL_STATES} value={status} onChange={setStatus} label="وضعیت صورت‌حساب" />}>
      <ListView query={bills} items={bills.data} empty={{ title: "صورت‌حسابی نیست", description: "شارژ ماه را با «صدور شارژ این ماه» صادر کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "شرح", "واحد", "بدهکار", "مبلغ", "مانده", "مهلت", ""]} />
            <tbody>
              {rows.map((b) => (
                <tr key={String(b.id)}>
                  <Td>{toPersianDigits(b.number)}</Td>
                  <Td>{b.title}</Td>
                  <Td>{b.unit}</Td>
                  <Td>{b.person}</Td>
                  <Td>
                    <Money value={b.amount} />
                  </Td>
                  <Td>
                    <Money value={b.due} />
                  </Td>
                  <Td>
                    {formatJalali(b.dueDate)} {b.overdue && <Badge tone="red">سررسید گذشته</Badge>}
                  </Td>
                  <Td>
                    {b.status === "open" ? (
                      <div className="flex gap-1">
                        <Button size="sm" onClick={() => setReceiving({ bill: b, total: debtorDue(b, rows) })}>
                          دریافت
                        </Button>
                        {canVoid(b) && can("sales.void") && (
                          <Button size="sm" variant="ghost" onClick={() => void voidBill(b)}>
                            ابطال
                          </Button>
                        )}
                      </div>
                    ) : b.status === "paid" ? (
                      <Badge tone="green">پرداخت‌شده</Badge>
                    ) : (
                      <Badge>باطل</Badge>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {receiving && (
        <SettleAndPost
          key={String(receiving.bill.id)}
          open
          onClose={() => setReceiving(null)}
          total={receiving.total}
          allowCredit
          title={`دریافت شارژ — ${receiving.bill.person}`}
          write={duesPaymentSettlement(receiving.bill.personId)}
          success={(answer) =>
            (answer as { surplus?: string } | null)?.surplus && (answer as { surplus: string }).surplus !== "0"
              ? "دریافت ثبت شد؛ مازاد به‌عنوان بستانکاری ماند"
              : "دریافت ثبت شد"
          }
        />
      )}
    </Card>
  );
}

export function DonationsCard() {
  const donations = useQuery(donationsQuery());
  const [donor, setDonor] = useState("");
  const [purpose, setPurpose] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const ready = donor.trim().length >= 2 && amount !== null && amount > 0n;
  return (
    <Card title="کمک‌ها و هدایا">
      <div className="space-y-3">
        <div className="grid items-end gap-2 md:grid-cols-4">
          <Input aria-label="نام اهداکننده" placeholder="نام اهداکننده" value={donor} onChange={(e) => setDonor(e.target.value)} />
          <Input aria-label="بابت" placeholder="بابت (اختیاری)" value={purpose} onChange={(e) => setPurpose(e.target.value)} />
          <MoneyInput aria-label="مبلغ کمک" value={amount} onValueChange={setAmount} />
          <Button disabled={!ready} onClick={() => setSettling(true)}>
            ثبت کمک
          </Button>
        </div>
        <ListView query={donations} items={donations.data} empty={{ title: "کمکی ثبت نشده", description: "کمک را با «ثبت کمک» در بالای همین بخش ثبت کنید." }}>
          {(rows) => (
            <ul className="space-y-1 text-sm">
              {rows.slice(0, 20).map((d) => (
                <li key={String(d.id)}>
                  {formatJalali(d.at)} — {d.donor}
                  {d.purpose ? ` (${d.purpose})` : ""}: <Money value={d.amount} />
                </li>
              ))}
            </ul>
          )}
        </ListView>
      </div>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title={`کمک ${donor.trim()}`}
          write={donationSettlement(donor.trim(), purpose.trim())}
          success="کمک ثبت شد"
          onDone={() => {
            setDonor("");
            setPurpose("");
            setAmount(null);
          }}
        />
      )}
    </Card>
  );
}
