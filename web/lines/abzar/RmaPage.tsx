"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { ABZAR_LINE } from "./config";
import { abzarRmaKeys, abzarRmaQuery } from "./queries";

export type WarrantyStatus = "received" | "sent" | "returned" | "delivered" | "rejected";
export type WarrantyResult = "repaired" | "replaced" | "refused";

export interface WarrantyCase {
  id: string;
  number: number;
  customer: string;
  item: string;
  serial: string;
  problem: string;
  status: WarrantyStatus;
  statusLabel: string;
  agent: string;
  daysAtAgent: number;
  resultLabel: string;
  next: WarrantyStatus[];
}

/** The label of each status on its action button and dialog. */
export const WARRANTY_STATUS_LABELS: Readonly<Record<WarrantyStatus, string>> = {
  received: "دریافت از مشتری",
  sent: "ارسال به نمایندگی",
  returned: "برگشت از نمایندگی",
  delivered: "تحویل به مشتری",
  rejected: "رد گارانتی",
};

export const WARRANTY_RESULTS: ReadonlyArray<readonly [WarrantyResult, string]> = [
  ["repaired", "تعمیر شد"],
  ["replaced", "تعویض شد"],
  ["refused", "خارج از گارانتی"],
];

export const ABZAR_RMA_KEY = abzarRmaKeys.all;
const ITEMS_KEY = "abzar-items";

const muted = "text-xs text-gray-600 dark:text-gray-400";

const statusTone = (status: WarrantyStatus): BadgeTone =>
  status === "returned" ? "green" : status === "rejected" ? "red" : "blue";

/** Whether an intake can be sent: a customer, an item or a serial, and a fault of at least 2 characters. */
export function intakeReady(input: { person: Person | null; itemId: string; serial: string; problem: string }): boolean {
  return input.person !== null && (input.itemId !== "" || input.serial.trim() !== "") && input.problem.trim().length >= 2;
}

export function RmaPage() {
  return (
    <LineGate line={ABZAR_LINE}>
      <Cases />
    </LineGate>
  );
}

function Cases() {
  const { can } = useSession();
  const list = useQuery(abzarRmaQuery());
  const [intake, setIntake] = useState(false);
  const [moving, setMoving] = useState<{ row: WarrantyCase; to: WarrantyStatus } | null>(null);
  const acting = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="گارانتی و نمایندگی"
        description="پذیرش ابزار معیوب، ارسال به نمایندگی، برگشت با نتیجه و تحویل به مشتری"
        actions={acting && <Button onClick={() => setIntake(true)}>پذیرش</Button>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پرونده بازی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>پرونده</Th>
                  <Th>ابزار</Th>
                  <Th>ایراد</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`rma-${c.number}`}>
                    <Td>
                      <div>{toPersianDigits(c.number)}</div>
                      <div className={muted}>{c.customer}</div>
                    </Td>
                    <Td>
                      <div>{c.item}</div>
                      {c.serial && (
                        <div className={muted}>
                          <Code>{c.serial}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>{c.problem}</Td>
                    <Td>
                      <Badge tone={statusTone(c.status)}>{c.statusLabel}</Badge>
                      {c.agent && (
                        <div className={muted}>
                          {c.daysAtAgent > 0 ? joinParts([c.agent, `${toPersianDigits(c.daysAtAgent)} روز`]) : c.agent}
                        </div>
                      )}
                      {c.resultLabel && <div className={muted}>{c.resultLabel}</div>}
                    </Td>
                    <Td>
                      {acting && (
                        <div className="flex flex-wrap gap-1">
                          {(c.next ?? []).map((to) => (
                            <Button key={to} size="sm" variant="secondary" onClick={() => setMoving({ row: c, to })}>
                              {WARRANTY_STATUS_LABELS[to] ?? to}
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
      {intake && <IntakeDialog onClose={() => setIntake(false)} />}
      {moving && <TransitionDialog row={moving.row} to={moving.to} onClose={() => setMoving(null)} />}
    </div>
  );
}

function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const [person, setPerson] = useState<Person | null>(null);
  const [serial, setSerial] = useState("");
  const [itemId, setItemId] = useState("");
  const [problem, setProblem] = useState("");
  const ready = intakeReady({ person, itemId, serial, problem });

  const save = async () => {
    if (!ready || !person) return false;
    const answer = await apiRequest<{ number: number }>("/abzar/rma", {
      method: "POST",
      body: { personId: person.id, itemId: itemId === "" ? null : itemId, serial, problem },
    });
    toast(`پرونده ${toPersianDigits(answer?.number ?? "")} ثبت شد`, "success");
    await invalidateAfterWrite(qc, abzarRmaKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="پذیرش ابزار گارانتی"
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        <Field label="سریال">
          <CodeInput aria-label="سریال" value={serial} onChange={(e) => setSerial(e.target.value)} />
        </Field>
        {items.isError ? (
          <ErrorState message={errorText(items.error)} onRetry={() => void items.refetch()} />
        ) : (
          <Field label="کالا (اگر سریال در سیستم نیست)">
            <Select value={itemId} onChange={(e) => setItemId(e.target.value)}>
              <option value="">از سریال</option>
              {(items.data ?? []).map((i) => (
                <option key={i.id} value={i.id}>
                  {i.name}
                </option>
              ))}
            </Select>
          </Field>
        )}
        <Field label="ایراد">
          <Input aria-label="ایراد" value={problem} onChange={(e) => setProblem(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

function TransitionDialog({ row, to, onClose }: { row: WarrantyCase; to: WarrantyStatus; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [agent, setAgent] = useState<Person | null>(null);
  const [result, setResult] = useState<WarrantyResult>("repaired");
  const label = WARRANTY_STATUS_LABELS[to] ?? to;
  const ready = to !== "sent" || agent !== null;

  const save = async () => {
    if (!ready) return false;
    await apiRequest(`/abzar/rma/${row.id}/status`, {
      method: "POST",
      body: { to, agentId: to === "sent" && agent ? agent.id : null, result: to === "returned" ? result : null },
    });
    toast(`پرونده ${toPersianDigits(row.number)}: ${label}`, "success");
    await invalidateAfterWrite(qc, abzarRmaKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${label} — پرونده ${toPersianDigits(row.number)}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      {to === "sent" ? (
        <Field label="نمایندگی">
          <PersonPicker label="نمایندگی" value={agent} onChange={setAgent} />
        </Field>
      ) : to === "returned" ? (
        <Field label="نتیجه">
          <Select aria-label="نتیجه" value={result} onChange={(e) => setResult(e.target.value as WarrantyResult)}>
            {WARRANTY_RESULTS.map(([value, text]) => (
              <option key={value} value={value}>
                {text}
              </option>
            ))}
          </Select>
        </Field>
      ) : (
        <p>{`وضعیت به «${label}» تغییر می‌کند.`}</p>
      )}
    </FormDialog>
  );
}
