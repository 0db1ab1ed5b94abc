"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { FRESHNESS_STATES, wiltedCount } from "./model";
import { GOL_FRESH_KEY } from "./shared";
import { golFreshQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.GOL_LINE);

// The dialogs come once the page is idle, or when first opened.
const ReceiveDialog = lazyDialog(() => import("./FreshDialogs").then((m) => m.ReceiveDialog));

export function FreshPage() {
  return (
    <LineGate line={loadLine}>
      <Fresh />
    </LineGate>
  );
}

function Fresh() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(golFreshQuery());
  const [receiving, setReceiving] = useState(false);
  const wilted = wiltedCount(list.data ?? []);
  usePreloadWhenIdle(ReceiveDialog);

  const writeOff = () =>
    run("waste", async () => {
      const answer = await apiRequest<{ stems?: number }>("/gol/fresh/waste", { method: "POST" });
      toast(`ضایعات ${toPersianDigits(answer?.stems ?? 0)} شاخه ثبت شد`, "success");
      await invalidateAfterWrite(qc, GOL_FRESH_KEY);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="تازگی و ضایعات"
        description="بچ روزانه گل شاخه‌ای با ماندگاری؛ گل پژمرده را روزانه ضایعات بزنید"
        actions={
          <>
            {can("inventory.docs.create") && (
              <Button variant="danger" disabled={wilted === 0} loading={busy === "waste"} onClick={() => void writeOff()}>
                {"ثبت ضایعات پژمرده" + (wilted > 0 ? ` (${toPersianDigits(wilted)})` : "")}
              </Button>
            )}
            {can("purchase.invoice.create") && <Button onClick={() => setReceiving(true)}>دریافت گل</Button>}
          </>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "گل شاخه‌ای موجود نیست", action: can("purchase.invoice.create") ? { label: "دریافت گل", onClick: () => setReceiving(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>گل</Th>
                  <Th>بچ</Th>
                  <Th>موجودی</Th>
                  <Th>قیمت شاخه</Th>
                  <Th>ماندگاری</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={`${r.itemId}/${r.batchNo}`}>
                    <Td>{r.name}</Td>
                    <Td>
                      <Code>{r.batchNo}</Code>
                    </Td>
                    <Td>{toPersianDigits(r.qty)}</Td>
                    <Td>
                      <Money value={r.salePrice} />
                    </Td>
                    <Td>
                      <StatusBadge map={FRESHNESS_STATES} value={r.state} />
                      {r.state === "fresh" && ` ${toPersianDigits(r.daysLeft)} روز`}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {receiving && <ReceiveDialog onClose={() => setReceiving(false)} />}
    </div>
  );
}
