"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  FormDialog,
  Input,
  NumberInput,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  TableHead,
  useBusyAction,
  useToast,
  type BadgeTone,
  useFormState,
  RecordView,
} from "@/frame/ui";
import { groupedNumber, readLineNumber, typedNumberOr } from "@/framework/value";
import { NANVAEI_BOARD_KEY, NANVAEI_REPORT_KEY, nanvaeiBoardQuery, nanvaeiReportQuery, recordBake, saveFlourQuota, type FlourQuota, type BreadToday } from "./queries";

export { NANVAEI_BOARD_KEY } from "./queries";
export { NANVAEI_REPORT_KEY } from "./queries";

const num = (value: number) => groupedNumber(value);

/** A yield variance as shown: "+" before a value ≥ 0, then the value and "٪". */
export function varianceText(pct: number): string {
  return `${pct >= 0 ? "+" : ""}${num(pct)}٪`;
}

/** Red below −3%, amber from −3% up to (not including) 0, green from 0. */
export function varianceTone(pct: number): BadgeTone {
  if (pct < -3) return "red";
  if (pct < 0) return "amber";
  return "green";
}

export function BakePage() {
  const { can } = useSession();
  const [quotaOpen, setQuotaOpen] = useState(false);
  const board = useQuery(nanvaeiBoardQuery());
  const report = useQuery(nanvaeiReportQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="پخت روزانه و سهمیه"
        description="ثبت پخت با کیسه آرد و عدد نان، بازده هر کیسه، بهای هر نان و سهمیه ماهانه آرد یارانه‌ای"
        actions={
          board.data &&
          can("settings.manage") && (
            <Button variant="ghost" onClick={() => setQuotaOpen(true)}>
              سهمیه ماهانه
            </Button>
          )
        }
      />
      <RecordView query={board}>
        {(data) => (
          <>
            <QuotaFigures quota={data.quota} />
            {can("inventory.docs.create") && <BakeForm breads={data.breads} />}
            <Card title="امروز">
              <Table>
                <TableHead columns={["نان", "استاندارد هر کیسه", "کیسه", "عدد", "انتظار"]} />
                <tbody>
                  {data.breads.map((b) => (
                    <tr key={b.id}>
                      <Td>{b.name}</Td>
                      <Td>{num(b.piecesPerBag)}</Td>
                      <Td>{num(b.todayBags)}</Td>
                      <Td>{num(b.todayPieces)}</Td>
                      <Td>{num(b.todayExpected)}</Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            </Card>
            <Card title="گزارش ماه جاری">
              <ListView query={report} items={report.data?.rows} empty={{ title: "پختی در این ماه ثبت نشده", description: "پخت هر روز را با «ثبت پخت» ثبت کنید." }}>
                {(rows) => (
                  <Table>
                    <TableHead columns={["نان", "کیسه", "عدد", "هر کیسه", "انحراف", "بهای هر عدد"]} />
                    <tbody>
                      {rows.map((r) => (
                        <tr key={r.itemId}>
                          <Td>{r.name}</Td>
                          <Td>{num(r.bags)}</Td>
                          <Td>{num(r.pieces)}</Td>
                          <Td>{num(r.perBag)}</Td>
                          <Td>
                            <Badge tone={varianceTone(r.variancePct)}>{varianceText(r.variancePct)}</Badge>
                          </Td>
                          <Td>
                            <Money value={r.unitCost} />
                          </Td>
                        </tr>
                      ))}
                    </tbody>
                  </Table>
                )}
              </ListView>
            </Card>
          </>
        )}
      </RecordView>
      {quotaOpen && board.data && <QuotaDialog bags={board.data.settings.monthlyQuotaBags} onClose={() => setQuotaOpen(false)} />}
    </div>
  );
}

function Figure({ title, value, hint }: { title: string; value: number; hint?: string }) {
  return (
    <Card>
      <p className="text-sm text-gray-500 dark:text-gray-400">{title}</p>
      <p className="mt-1 text-xl font-bold">{num(value)}</p>
      {hint && <p className="mt-1 text-xs text-red-600 dark:text-red-400">{hint}</p>}
    </Card>
  );
}

function QuotaFigures({ quota }: { quota: FlourQuota }) {
  return (
    <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
      <Figure title="سهمیه ماه (کیسه)" value={quota.quotaBags} />
      <Figure title="دریافتی ماه" value={quota.receivedBags} hint={quota.overQuota ? "بیش از سهمیه" : undefined} />
      <Figure title="مصرف در پخت" value={quota.usedBags} />
      <Figure title="مانده دریافت‌نشده" value={quota.unreceivedBags} />
    </div>
  );
}

const positive = (text: string, decimals: number): number => {
  const read = readLineNumber(text, decimals);
  return read.ok && read.value !== null ? read.value : 0;
};

function BakeForm({ breads }: { breads: BreadToday[] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [breadId, setBreadId] = useState("");
  const [bagsText, setBagsText] = useState("");
  const [piecesText, setPiecesText] = useState("");
  const piecesRead = readLineNumber(piecesText, 0);
  const bags = typedNumberOr(bagsText, "lineMeasure", 0) ?? 0;
  const pieces = positive(piecesText, 0);

  if (breads.length === 0) {
    return (
      <Card title="ثبت پخت">
        <EmptyState title="نانی تعریف نشده" description="کالای نان با «عدد نان استاندارد هر کیسه» بسازید." action={{ label: "کالای جدید", href: "/inventory/item" }} />
      </Card>
    );
  }

  const itemId = breads.some((b) => b.id === breadId) ? breadId : breads[0].id;
  const bake = () =>
    run("bake", async () => {
      const answer = await recordBake(qc, { itemId, bags, pieces });
      toast(`پخت ثبت شد — ${num(answer.perBag)} عدد در کیسه (${varianceText(answer.variancePct)})`, "success");
      setBagsText("");
      setPiecesText("");
    });

  return (
    <Card title="ثبت پخت">
      <div className="flex flex-wrap items-end gap-3">
        <Field label="نان" className="min-w-48">
          <Select value={itemId} onChange={(e) => setBreadId(e.target.value)}>
            {breads.map((b) => (
              <option key={b.id} value={b.id}>
                {b.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کیسه آرد">
          <NumberInput dir="ltr" rule="lineMeasure" text={bagsText} onTextChange={setBagsText} />
        </Field>
        <Field label="عدد نان" error={piecesRead.ok ? undefined : piecesRead.error}>
          <Input dir="ltr" inputMode="numeric" value={piecesText} onChange={(e) => setPiecesText(e.target.value)} />
        </Field>
        <Button disabled={!(bags > 0 && pieces > 0)} loading={busy === "bake"} onClick={() => void bake()}>
          ثبت پخت
        </Button>
      </div>
    </Card>
  );
}

function QuotaDialog({ bags, onClose }: { bags: number; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ quota: String(bags ?? "") });
  const read = readLineNumber(form.values.quota, 3);

  const save = async () => {
    if (!read.ok) return false;
    await saveFlourQuota(qc, { monthlyQuotaBags: read.value ?? 0 });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="سهمیه ماهانه آرد"
      submitDisabled={!read.ok}
      submitDisabledReason={{ text: "«سهمیه هر ماه» را اصلاح کنید", field: "سهمیه هر ماه (کیسه)" }}
      successMessage="سهمیه ذخیره شد"
      onSubmit={save}
      form={form}
      fields={[{ kind: "number", name: "quota", label: "سهمیه هر ماه (کیسه)", rule: "lineQuantity" }]}
    />
  );
}
