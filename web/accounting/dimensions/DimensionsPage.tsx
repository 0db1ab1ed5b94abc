"use client";

import { useState, type FormEvent } from "react";
import { useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  CodeInput,
  Input,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  cn,
  useToast,
  useBusyAction,
  Form,
} from "@/frame/ui";
import {
  COST_CENTERS_KEY,
  PROJECTS_KEY,
  toAmount,
  useCostCenters,
  useFiscalYearQuery,
  useProjects,
  type CostCenter,
} from "@/shared/account-lookups";
import { dimensionReport } from "./queries";

export interface DimensionRow {
  /** Null for the lines that carry no cost centre or project. */
  id: string | null;
  name: string;
  revenue: string;
  cogs: string;
  expense: string;
  profit: string;
}

type Dimension = "costCenter" | "project";

/** Cost centres and projects, and the profit and loss broken down by either. */
export function DimensionsPage() {
  const costCenters = useCostCenters();
  const projects = useProjects();
  return (
    <div className="space-y-4">
      <PageHeader
        title="مراکز هزینه و پروژه‌ها"
        description="تخصیص ردیف‌های سند به مرکز هزینه/پروژه و گزارش سود و زیان هر کدام"
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <DimensionCard title="مراکز هزینه" path="/accounting/cost-centers" queryKey={COST_CENTERS_KEY} list={costCenters} />
        <DimensionCard title="پروژه‌ها" path="/accounting/projects" queryKey={PROJECTS_KEY} list={projects} />
      </div>
      <BreakdownCard />
    </div>
  );
}

/** One dimension's entries: the add form and the list with activation. */
function DimensionCard({
  title,
  path,
  queryKey,
  list,
}: {
  title: string;
  path: string;
  queryKey: readonly unknown[];
  list: UseQueryResult<CostCenter[]>;
}) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const manage = can("accounting.accounts.manage");
  const [code, setCode] = useState("");
  const [name, setName] = useState("");
  const { busy, run } = useBusyAction();

  const add = (e: FormEvent) => {
    e.preventDefault();
    if (!code || !name) return;
    void run("add", async () => {
      await apiRequest(path, { method: "POST", body: { code, name } });
      setCode("");
      setName("");
      toast("ثبت شد", "success");
      await qc.invalidateQueries({ queryKey });
    });
  };

  const toggle = (entry: CostCenter) =>
    run(entry.id, async () => {
      await apiRequest(`${path}/${encodeURIComponent(entry.id)}`, { method: "PATCH", body: { isActive: !entry.isActive } });
      await qc.invalidateQueries({ queryKey });
    });

  return (
    <Card title={title}>
      {manage && (
        <Form className="mb-3 flex gap-2" onSubmit={add} aria-label={`افزودن به ${title}`}>
          <CodeInput aria-label="کد" placeholder="کد" className="w-24" value={code} onChange={(e) => setCode(e.target.value)} />
          <Input aria-label="نام" placeholder="نام" value={name} onChange={(e) => setName(e.target.value)} />
          <Button type="submit" disabled={!code || !name} loading={busy === "add"}>
            افزودن
          </Button>
        </Form>
      )}
      <ListView query={list} items={list.data} empty={{ title: `${title} تعریف نشده` }}>
        {(rows) => (
          <Table>
            <tbody>
              {rows.map((r) => (
                <tr key={r.id}>
                  <Td kind="code">{r.code}</Td>
                  <Td>{r.name}</Td>
                  <Td>{r.isActive ? <Badge tone="green">فعال</Badge> : <Badge>غیرفعال</Badge>}</Td>
                  {manage && (
                    <Td>
                      <Button size="sm" variant="ghost" aria-label={`${r.isActive ? "غیرفعال" : "فعال"} ${r.name}`} onClick={() => void toggle(r)}>
                        {r.isActive ? "غیرفعال" : "فعال"}
                      </Button>
                    </Td>
                  )}
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function BreakdownCard() {
  const [dimension, setDimension] = useState<Dimension>("costCenter");
  const report = useFiscalYearQuery(dimensionReport, { dimension });
  return (
    <Card
      title="سود و زیان به تفکیک"
      actions={
        <Select aria-label="بعد گزارش" value={dimension} onChange={(e) => setDimension(e.target.value as Dimension)}>
          <option value="costCenter">مرکز هزینه</option>
          <option value="project">پروژه</option>
        </Select>
      }
    >
      <ListView
        query={report}
        items={report.fetchStatus === "idle" && !report.data ? [] : report.data}
        empty={{ title: "گردشی در سال جاری نیست" }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>{dimension === "costCenter" ? "مرکز هزینه" : "پروژه"}</Th>
                <Th>درآمد</Th>
                <Th>بهای تمام‌شده</Th>
                <Th>هزینه</Th>
                <Th>سود (زیان)</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r, i) => (
                <tr key={r.id ?? `none-${i}`}>
                  <Td className={cn(r.id === null && "text-gray-500 dark:text-gray-400")}>{r.name}</Td>
                  <Td>
                    <Money value={r.revenue} />
                  </Td>
                  <Td>
                    <Money value={r.cogs} />
                  </Td>
                  <Td>
                    <Money value={r.expense} />
                  </Td>
                  <Td className={toAmount(r.profit) < 0n ? "text-red-600 dark:text-red-400" : "font-semibold"}>
                    <Money value={r.profit} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}
