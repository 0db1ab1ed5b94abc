"use client";

import { Suspense, useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter, useSearchParams } from "next/navigation";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge, Button, Card, Field, FormDialog, useFormState, LoadingState, ListView, PageHeader, RecordView, Select, Table, Td, Textarea,
  StatusBadge, cn, useToast, type BadgeTone, TableHead,
} from "@/frame/ui";
import { closeTicket, createTicket, grantSupportAccess, ticketClosed, ticketQuery, ticketsQuery, ticketsWritten, replyToTicket, revokeSupportAccess, supportAccessQuery, supportAccessWritten } from "./queries";
import type { SupportTicket } from "./model";
export type { SupportMessage, SupportTicket } from "./model";

export const TICKET_STATUS: Record<string, { label: string; tone: BadgeTone }> = {
  open: { label: "در انتظار پاسخ", tone: "amber" },
  waiting: { label: "در انتظار شما", tone: "blue" },
  answered: { label: "پاسخ داده شد", tone: "green" },
  closed: { label: "بسته", tone: "neutral" },
};
export const TICKET_CATEGORIES: Record<string, string> = { general: "عمومی", technical: "فنی", feature: "پیشنهاد امکان" };
const PRIORITIES: Record<string, string> = { low: "کم", normal: "معمولی", high: "فوری" };
export const ACCESS_HOURS: [number, string][] = [[1, "۱ ساعت"], [4, "۴ ساعت"], [24, "۲۴ ساعت"], [72, "۳ روز"]];

const when = (t: string) => formatJalali(t, "yyyy/MM/dd HH:mm");

function NewTicket({ open, onClose }: { open: boolean; onClose: () => void }) {
  const form = useFormState({ subject: "", category: "general", priority: "normal", body: "" });
  const { subject, body } = form.values;
  const qc = useQueryClient();
  const router = useRouter();
  const toast = useToast();
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="تیکت جدید"
      submitLabel="ثبت"
      successMessage={null}
      submitDisabled={subject.trim().length < 3 || body.trim().length < 3}
      missing={[subject.trim() === "" && "موضوع", body.trim() === "" && "شرح"]}
      submitDisabledReason={
        subject.trim().length > 0 && subject.trim().length < 3
          ? { text: "«موضوع» دست‌کم سه حرف است", field: "موضوع" }
          : body.trim().length > 0 && body.trim().length < 3
            ? { text: "«شرح» دست‌کم سه حرف است", field: "شرح" }
            : undefined
      }
      form={form}
      fields={[
        { kind: "text", name: "subject", label: "موضوع" },
        { kind: "select", name: "category", label: "دسته", options: Object.entries(TICKET_CATEGORIES).map(([value, label]) => ({ value, label })) },
        { kind: "select", name: "priority", label: "اولویت", options: Object.entries(PRIORITIES).map(([value, label]) => ({ value, label })) },
        { kind: "textarea", name: "body", label: "شرح", rows: 6 },
      ]}
      onSubmit={async (v) => {
        const reply = await createTicket({ subject: v.subject.trim(), body: v.body.trim(), category: v.category, priority: v.priority });
        void ticketsWritten(qc);
        toast(`تیکت ${toPersianDigits(reply.number)} ثبت شد`, "success");
        form.patch({ subject: "", body: "" });
        router.push(`/support?id=${encodeURIComponent(reply.id)}`);
      }}
    />
  );
}

function AccessCard() {
  const { can } = useSession();
  const manage = can("settings.manage");
  const qc = useQueryClient();
  const toast = useToast();
  const [hours, setHours] = useState(4);
  const access = useQuery(supportAccessQuery());
  const change = useMutation({
    mutationFn: (grant: boolean) =>
      grant ? grantSupportAccess(hours) : revokeSupportAccess(),
    onError: (e) => toast(errorText(e), "error"),
    onSettled: () => supportAccessWritten(qc),
  });
  return (
    <Card title="دسترسی موقت پشتیبانی">
      <p className="mb-3 text-sm">
        برای بررسی دقیق مشکل، می‌توانید به کارشناس کلوارو اجازه ورود محدود به زمان بدهید. همه کارهای او در گزارش تغییرات ثبت می‌شود.
      </p>
      <RecordView query={access}>{(grant) => grant?.expiresAt ? (
        <div className="flex items-center gap-2">
          <Badge tone="amber">فعال تا {when(grant.expiresAt)}</Badge>
          {manage && <Button size="sm" variant="secondary" loading={change.isPending} onClick={() => change.mutate(false)}>لغو دسترسی</Button>}
        </div>
      ) : (
        <div className="flex items-end gap-2">
          <Field label="مدت">
            <Select value={hours} disabled={!manage} onChange={(e) => setHours(Number(e.target.value))}>
              {ACCESS_HOURS.map(([h, label]) => <option key={h} value={h}>{label}</option>)}
            </Select>
          </Field>
          <Button disabled={!manage} loading={change.isPending} onClick={() => change.mutate(true)}>اجازه می‌دهم</Button>
        </div>
      )}</RecordView>
    </Card>
  );
}

function TicketView({ id }: { id: string }) {
  const qc = useQueryClient();
  const toast = useToast();
  const router = useRouter();
  const [reply, setReply] = useState("");
  const ticket = useQuery(ticketQuery(id));
  const send = useMutation({
    mutationFn: () => replyToTicket(id, reply.trim()),
    onSuccess: () => { setReply(""); void ticketsWritten(qc); },
    onError: (e) => toast(errorText(e), "error"),
  });
  const close = useMutation({
    mutationFn: () => closeTicket(id),
    onSuccess: () => void ticketClosed(qc, id),
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <RecordView query={ticket}>{(t) => (
    <div className="space-y-4">
      <PageHeader
        title={`تیکت ${toPersianDigits(t.number)}: ${t.subject}`}
        actions={
          <div className="flex gap-2">
            <Button variant="secondary" onClick={() => router.push("/support")}>بازگشت</Button>
            {t.status !== "closed" && <Button variant="secondary" loading={close.isPending} onClick={() => close.mutate()}>بستن تیکت</Button>}
          </div>
        }
      />
      <div className="flex gap-2"><StatusBadge map={TICKET_STATUS} value={t.status} /><Badge>{TICKET_CATEGORIES[t.category] ?? t.category}</Badge></div>
      <Card>
        <ul className="space-y-2">
          {(t.messages ?? []).map((m) => (
            <li key={m.id} className={cn("max-w-[80%] rounded p-2", m.fromStaff ? "me-auto bg-primary-50 dark:bg-primary-900/30" : "ms-auto bg-gray-100 dark:bg-gray-800")}>
              <div className="text-xs text-gray-600 dark:text-gray-400">{m.authorName}، {when(m.createdAt)}</div>
              <p className="whitespace-pre-line text-sm">{m.body}</p>
            </li>
          ))}
        </ul>
        <div className="mt-3 space-y-2">
          <Field label="پاسخ"><Textarea rows={3} value={reply} onChange={(e) => setReply(e.target.value)} /></Field>
          <Button disabled={reply.trim() === ""} loading={send.isPending} onClick={() => send.mutate()}>ارسال</Button>
        </div>
      </Card>
    </div>
    )}</RecordView>
  );
}

function TicketList() {
  const router = useRouter();
  const [creating, setCreating] = useState(false);
  const tickets = useQuery(ticketsQuery());
  const open = (t: SupportTicket) => router.push(`/support?id=${encodeURIComponent(t.id)}`);
  const newButton = <Button onClick={() => setCreating(true)}>تیکت جدید</Button>;
  return (
    <div className="space-y-4">
      <PageHeader title="پشتیبانی" description="پرسش، گزارش مشکل یا پیشنهاد؛ پاسخ کارشناسان کلوارو همین‌جا می‌آید" actions={newButton} />
      <Card>
        <ListView query={tickets} items={tickets.data} empty={{ title: "تیکتی ندارید", description: "هر سؤالی دارید، یک تیکت ثبت کنید.", action: newButton }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "موضوع", "دسته", "وضعیت", "آخرین تغییر"]} />
              <tbody>
                {rows.map((t) => (
                  <tr key={t.id} className="cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800" onClick={() => open(t)}>
                    <Td>{toPersianDigits(t.number)}</Td>
                    <Td><a href={`/support?id=${encodeURIComponent(t.id)}`} onClick={(e) => { e.preventDefault(); }} className="underline">{t.subject}</a></Td>
                    <Td>{TICKET_CATEGORIES[t.category] ?? t.category}</Td>
                    <Td><StatusBadge map={TICKET_STATUS} value={t.status} /></Td>
                    <Td>{when(t.updatedAt)}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <AccessCard />
      <NewTicket open={creating} onClose={() => setCreating(false)} />
    </div>
  );
}

function SupportInner() {
  const id = useSearchParams().get("id");
  return id ? <TicketView id={id} /> : <TicketList />;
}

export function SupportPage() {
  // The fallback stands while the address is read, not for a query.
  return (
    <Suspense fallback={<LoadingState />}>
      <SupportInner />
    </Suspense>
  );
}
