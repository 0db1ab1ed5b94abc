"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { JALALI_MONTHS, currentJalaliMonth, toPersianDigits } from "@/framework/value";
import { CONTRACTS_KEY, WEEKDAYS, type CateringContract } from "./model";
import { contractsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.CATERING_LINE);

const muted = "text-xs text-gray-500 dark:text-gray-400";

export function ContractsPage() {
  return (
    <LineGate line={loadLine}>
      <Contracts />
    </LineGate>
  );
}

// The dialog comes once the page is idle, or when first opened.
const ContractDialog = lazyDialog(() => import("./ContractDialogs").then((m) => m.ContractDialog));

function Contracts() {
  usePreloadWhenIdle(ContractDialog);
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [adding, setAdding] = useState(false);
  const list = useQuery(contractsQuery());
  const now = currentJalaliMonth();
  const billedNow = (c: CateringContract) => c.lastBill?.year === now.year && c.lastBill?.month === now.month;

  const bill = (c: CateringContract) =>
    run(c.id, async () => {
      const answer = await apiRequest<{ number: number | string }>(`/catering/contracts/${encodeURIComponent(c.id)}/bill`, {
        method: "POST",
        body: { year: now.year, month: now.month },
      });
      toast(`صورت‌حساب با فاکتور ${toPersianDigits(answer?.number ?? "")} صادر شد`, "success");
      await invalidateAfterWrite(qc, CONTRACTS_KEY);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="قراردادها و صورت‌حساب"
        description="قرارداد سازمان‌ها با نرخ پرس، حداقل ماهانه و منوی هفتگی؛ صورت‌حساب ماه"
        actions={
          acting && (
            <PageAction onClick={() => setAdding(true)}>
              <Plus className="size-4" aria-hidden /> قرارداد جدید
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "قراردادی نیست", action: acting ? { label: "قرارداد جدید", onClick: () => setAdding(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["قرارداد", "نرخ پرس", "حداقل ماهانه", `پرس ${JALALI_MONTHS[now.month - 1]}`, "منو", ""]} />
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`contract-${c.id}`}>
                    <Td>
                      <div>{c.title}</div>
                      <div className={muted}>{c.customer}</div>
                    </Td>
                    <Td>
                      <Money value={c.mealPrice} />
                    </Td>
                    <Td>{c.minMeals > 0 ? toPersianDigits(c.minMeals) : "—"}</Td>
                    <Td>{toPersianDigits(c.monthMeals)}</Td>
                    <Td>
                      {c.menu.map((dish, i) =>
                        dish.trim() === "" ? null : (
                          <div key={i} className="text-xs">
                            {`${WEEKDAYS[i]}: ${dish}`}
                          </div>
                        ),
                      )}
                    </Td>
                    <Td>
                      {billedNow(c) ? (
                        <Badge tone="green">صادر شد</Badge>
                      ) : (
                        acting && (
                          <Button
                            size="sm"
                            variant="secondary"
                            loading={busy === c.id}
                            disabled={busy !== null && busy !== c.id}
                            onClick={() => void bill(c)}
                          >
                            صورت‌حساب ماه
                          </Button>
                        )
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {adding && <ContractDialog onClose={() => setAdding(false)} />}
    </div>
  );
}

