"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  DateInput,
  ListView,
  Money,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  cn,
  jalaliText,
  todayIso,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { CHEQUE_STATUS, OPEN_CHEQUES, chequeActions, isPastDue, type ChequeAsked } from "./cheques";
import { chequesQuery, treasuryKeys } from "./queries";

export const CHEQUES_KEY = treasuryKeys.cheques;

// The action form comes once the page is idle, or when first opened.
const ActionDialog = lazyDialog(() => import("./ChequeDialogs").then((m) => m.ActionDialog));

export function ChequesPage() {
  const { can } = useSession();
  const [direction, setDirection] = useState<"in" | "out">("in");
  const [status, setStatus] = useState(OPEN_CHEQUES);
  const [dueTo, setDueTo] = useState<IsoDate | null>(null);
  const [asked, setAsked] = useState<ChequeAsked | null>(null);
  const list = useQuery(chequesQuery(direction, status, dueTo));
  usePreloadWhenIdle(ActionDialog);
  const manage = can("treasury.cheques.manage");
  const today = todayIso();

  return (
    <div>
      <PageHeader title="چک‌ها" description="دریافتی و پرداختی با شناسه صیادی، تقویم سررسید و گردش کامل" />
      <Card>
        <div className="mb-3 grid items-center gap-2 md:grid-cols-4">
          <Select aria-label="نوع" value={direction} onChange={(e) => setDirection(e.target.value === "out" ? "out" : "in")}>
            <option value="in">دریافتی</option>
            <option value="out">پرداختی</option>
          </Select>
          <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value)}>
            <option value={OPEN_CHEQUES}>باز</option>
            <option value="">همه</option>
            {Object.entries(CHEQUE_STATUS).map(([value, s]) => (
              <option key={value} value={value}>
                {s.label}
              </option>
            ))}
          </Select>
          <DateInput aria-label="سررسید تا" placeholder="سررسید تا" value={dueTo} onValueChange={setDueTo} />
          {list.data && (
            <span>
              جمع: <Money value={list.data.sum} className="font-bold" />
            </span>
          )}
        </div>
        <ListView query={list} items={list.data?.items} empty={{ title: "چکی یافت نشد" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>سررسید</Th>
                  <Th>شماره / صیادی</Th>
                  <Th>شخص</Th>
                  <Th>بانک</Th>
                  <Th className="text-left">مبلغ</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id}>
                    <Td className={cn(isPastDue(c, today) && "font-bold text-red-600 dark:text-red-400")}>{jalaliText(c.dueDate.slice(0, 10))}</Td>
                    <Td>
                      <Code>{c.number}</Code>
                      {c.sayadId && (
                        <div className="text-xs text-gray-500 dark:text-gray-400">
                          <Code>{c.sayadId}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>
                      {c.personName} {c.purpose === "guarantee" && <Badge tone="amber">ضمانت</Badge>}
                    </Td>
                    <Td>{c.bankName || "—"}</Td>
                    <Td className="text-left">
                      <Money value={c.amount} />
                    </Td>
                    <Td>
                      <StatusBadge map={CHEQUE_STATUS} value={c.status} />
                    </Td>
                    <Td>
                      {manage && (
                        <div className="flex flex-wrap gap-1">
                          {chequeActions(c).map((entry) => (
                            <Button key={entry.action} size="sm" variant="ghost" onClick={() => setAsked({ cheque: c, entry })}>
                              {entry.label}
                            </Button>
                          ))}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {asked && <ActionDialog asked={asked} onClose={() => setAsked(null)} />}
    </div>
  );
}
