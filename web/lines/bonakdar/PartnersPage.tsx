"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
  cn,
  lazyDialog,
} from "@/frame/ui";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { bonakdarPartnersQuery } from "./queries";
import { type TradePartner } from "./model";

const muted = "text-gray-600 dark:text-gray-400";

export type { TradePartner };

// The netting dialog comes once the page is idle, or when first opened.
const NetDialog = lazyDialog(() => import("./PartnerDialogs").then((m) => m.NetDialog));

export function PartnersPage() {
  const { can } = useSession();
  const list = useQuery(bonakdarPartnersQuery());
  const [netting, setNetting] = useState<TradePartner | null>(null);
  const netRight = can("accounting.voucher.create");
  usePreloadWhenIdle(NetDialog);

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
            action: { label: "اشخاص", href: "/persons" },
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

