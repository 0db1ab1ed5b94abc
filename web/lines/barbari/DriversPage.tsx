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
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { LineGate, rialsOrZero } from "@/archetypes/shared/lineKit";
import { SETTLE_KIND_LABEL, type DriverSettleKind, type FreightDriver } from "./model";
import { driversQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.BARBARI_LINE);

const muted = "text-xs text-gray-600 dark:text-gray-400";

const balanceOf = (d: FreightDriver) => rialsOrZero(d.balance);

// The settle dialog comes once the page is idle, or when first opened.
const SettleDialog = lazyDialog(() => import("./DriverDialogs").then((m) => m.SettleDialog));

export function DriversPage() {
  return (
    <LineGate line={loadLine}>
      <Drivers />
    </LineGate>
  );
}

function Drivers() {
  const { can } = useSession();
  const [settling, setSettling] = useState<{ driver: FreightDriver; kind: DriverSettleKind } | null>(null);
  const list = useQuery(driversQuery());
  const mayPay = can("treasury.receive");
  usePreloadWhenIdle(SettleDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="رانندگان و تسویه"
        description="طلب راننده از پیش‌کرایه‌ها، بدهی کمیسیون پس‌کرایه‌ها، علی‌الحساب و تسویه"
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "هنوز بارنامه‌ای برای راننده‌ای صادر نشده", action: { label: "صدور بارنامه", href: "/barbari/waybills" } }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>راننده</Th>
                  <Th>مانده</Th>
                  <Th>بار در راه</Th>
                  <Th>۳۰ روز اخیر</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((d) => {
                  const balance = balanceOf(d);
                  const kinds: DriverSettleKind[] = [];
                  if (balance < 0n) kinds.push("pay");
                  if (balance > 0n) kinds.push("receive");
                  kinds.push("advance");
                  return (
                    <tr key={d.id}>
                      <Td>
                        <div>{d.name}</div>
                        {d.mobile && <div className={muted}><Code kind="phone">{d.mobile}</Code></div>}
                      </Td>
                      <Td>
                        {balance === 0n ? (
                          <Badge>تسویه</Badge>
                        ) : (
                          <span className="flex items-center gap-2">
                            <Money value={balance < 0n ? -balance : balance} />
                            <Badge tone={balance < 0n ? "amber" : "blue"}>{balance < 0n ? "طلبکار" : "بدهکار"}</Badge>
                          </span>
                        )}
                      </Td>
                      <Td>{toPersianDigits(d.inTransit)}</Td>
                      <Td>
                        <div>
                          {toPersianDigits(d.monthLoads)} بار، کرایه <Money value={d.monthFreight} />
                        </div>
                        <div className={muted}>
                          کمیسیون <Money value={d.monthCommission} />
                        </div>
                      </Td>
                      <Td>
                        {mayPay && (
                          <div className="flex gap-2">
                            {kinds.map((kind) => (
                              <Button key={kind} size="sm" variant="secondary" onClick={() => setSettling({ driver: d, kind })}>
                                {SETTLE_KIND_LABEL[kind]}
                              </Button>
                            ))}
                          </div>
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
      {settling && <SettleDialog driver={settling.driver} kind={settling.kind} onClose={() => setSettling(null)} />}
    </div>
  );
}

