"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Code, Badge, Button, Card, Field, FormDialog, ListView, Money, MoneyInput, PageHeader, Table, TableHead, Td, cn, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { BONAKDAR_PARTNERS_KEY, bonakdarPartnersQuery } from "./queries";

/** A person we both buy from and sell to, with both sides of the account. */
export interface TradePartner {
  id: string;
  displayName: string;
  partner: boolean;
  mobile: string | null;
  receivable: string;
  payable: string;
  net: string;
  chequesIn: string;
  chequesOut: string;
  nettable: string;
}

const muted = "text-gray-600 dark:text-gray-400";

export function PartnersPage() {
  const { can } = useSession();
  const list = useQuery(bonakdarPartnersQuery());
  const [netting, setNetting] = useState<TradePartner | null>(null);
  const netRight = can("accounting.voucher.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="همکاران و تهاتر"
        description="اشخاص با برچسب «همکار» یا هم مشتری و هم تأمین‌کننده؛ طلب و بدهی جدا و تهاتر با یک سند"
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "همکاری ثبت نشده",
            description: "به شخص برچسب «همکار» بدهید یا هر دو نقش مشتری و تأمین‌کننده را برایش فعال کنید.",
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["همکار", "طلب ما", "بدهی ما", "خالص", "چک‌های در جریان", netRight ? "تهاتر" : ""]} />
              <tbody>
                {rows.map((p) => {
                  const net = rialsOrZero(p.net);
                  return (
                    <tr key={p.id}>
                      <Td>
                        <div className="flex items-center gap-2 font-medium">
                          {p.displayName}
                          {p.partner && <Badge tone="blue">همکار</Badge>}
                        </div>
                        {p.mobile && <div className={`text-xs ${muted}`}><Code kind="phone">{p.mobile}</Code></div>}
                      </Td>
                      <Td>
                        <Money value={p.receivable} />
                      </Td>
                      <Td>
                        <Money value={p.payable} />
                      </Td>
                      <Td>
                        <div className={cn(net < 0n && "text-red-600 dark:text-red-400")}>
                          <Money value={p.net} />
                        </div>
                        <div className={`text-xs ${muted}`}>{net >= 0n ? "بدهکار به ما" : "بستانکار از ما"}</div>
                      </Td>
                      <Td>
                        <div>
                          {"دریافتی "}
                          <Money value={p.chequesIn} />
                        </div>
                        <div>
                          {"پرداختی "}
                          <Money value={p.chequesOut} />
                        </div>
                      </Td>
                      <Td>
                        {netRight && rialsOrZero(p.nettable) > 0n && (
                          <Button size="sm" aria-label={`تهاتر ${p.displayName}`} onClick={() => setNetting(p)}>
                            تهاتر
                          </Button>
                        )}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {netting && <NetDialog partner={netting} onClose={() => setNetting(null)} />}
    </div>
  );
}

function NetDialog({ partner, onClose }: { partner: TradePartner; onClose: () => void }) {
  const qc = useQueryClient();
  const nettable = rialsOrZero(partner.nettable);
  const [amount, setAmount] = useState<bigint | null>(nettable);
  const ready = amount !== null && amount > 0n && amount <= nettable;
  const toast = useToast();

  const save = async () => {
    const answer = await apiRequest<{ voucherNumber: string | number }>(`/bonakdar/partners/${partner.id}/net`, {
      method: "POST",
      body: { amount: (amount ?? 0n).toString() },
    });
    await invalidateAfterWrite(qc, BONAKDAR_PARTNERS_KEY);
    toast(`تهاتر با سند ${toPersianDigits(answer?.voucherNumber ?? "")} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تهاتر — ${partner.displayName}`}
      submitLabel="ثبت تهاتر"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      <p className="mb-3 text-sm">
        {"طلب ما "}
        <Money value={partner.receivable} />
        {"، بدهی ما "}
        <Money value={partner.payable} />
        {"، حداکثر قابل تهاتر "}
        <Money value={partner.nettable} className="font-bold" />
      </p>
      <Field label="مبلغ تهاتر">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </FormDialog>
  );
}
