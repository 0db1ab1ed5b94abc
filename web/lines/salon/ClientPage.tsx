"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Trash2 } from "lucide-react";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  Input,
  Money,
  PageHeader,
  RecordView,
  Select,
  StatusBadge,
  Table,
  Td,
  useToast,
  useBusyAction,
  Form,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { confirmed } from "@/archetypes/shared";
import { formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import {
  APPOINTMENT_STATUSES,
  NOTE_KINDS,
  customerHint,
  type ClientPackage,
  type SalonClientFile,
} from "./model";
import { addClientNote, removeClientNote, salonClientQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.SALON_LINE);

const muted = "text-sm text-gray-600 dark:text-gray-400";

export function ClientPage() {
  return (
    <LineGate line={loadLine}>
      <Client />
    </LineGate>
  );
}

function Client() {
  const [customer, setCustomer] = useState<Person | null>(null);
  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده مشتری"
        description="فرمول رنگ و مواد، حساسیت‌ها، پکیج‌ها با جلسات باقی‌مانده و سابقه نوبت‌ها"
      />
      <Card>
        <Field label="مشتری">
          <PersonPicker label="جستجوی مشتری" value={customer} onChange={setCustomer} placeholder="نام یا موبایل…" hint={customerHint} />
        </Field>
      </Card>
      {customer === null ? (
        <Card>
          <EmptyState title="مشتری را انتخاب کنید" description="نام یا موبایل مشتری را در جستجوی بالا بنویسید." />
        </Card>
      ) : (
        <ClientFile key={String(customer.id)} personId={String(customer.id)} />
      )}
    </div>
  );
}

function ClientFile({ personId }: { personId: string }) {
  const file = useQuery(salonClientQuery(personId));
  return <RecordView query={file}>{(data) => <ClientFileView personId={personId} data={data} />}</RecordView>;
}

function ClientFileView({ personId, data }: { personId: string; data: SalonClientFile }) {
  return (
    <>
      <Card
        title={
          <span>
            {data.person.displayName}{" "}
            <span className={`font-normal ${muted}`}>
              جمع خرید <Money value={data.spent} /> ({toPersianDigits(data.invoices)} فاکتور)
            </span>
          </span>
        }
      >
        <Notes personId={personId} file={data} />
      </Card>
      <Card title="پکیج‌ها">
        {data.packages.length === 0 ? (
          <EmptyState title="پکیجی ندارد" action={{ label: "فروش پکیج", href: "/salon/packages" }} />
        ) : (
          <ul className="space-y-3">
            {data.packages.map((p) => (
              <li key={p.id}>
                <div className="flex flex-wrap items-center gap-2">
                  <span className="font-medium">{p.name}</span>
                  <PackageBadge pkg={p} />
                </div>
                <div className={muted}>
                  {joinParts([
                    p.services.join("، "),
                    `${toPersianDigits(p.sessionsUsed)} از ${toPersianDigits(p.sessionsTotal)} استفاده شده`,
                    ...(p.expiresAt ? [`تا ${formatJalali(p.expiresAt, "yyyy/MM/dd")}`] : []),
                  ])}
                </div>
              </li>
            ))}
          </ul>
        )}
      </Card>
      <Card title="سابقه نوبت‌ها">
        {data.appointments.length === 0 ? (
          <EmptyState title="نوبتی ندارد" action={{ label: "نوبت جدید", href: "/x/appointments" }} />
        ) : (
          <Table>
            <TableHead columns={["تاریخ", "خدمت", "پرسنل", "وضعیت", "مبلغ"]} />
            <tbody>
              {data.appointments.map((a) => (
                <tr key={a.id}>
                  <Td>{formatJalali(a.startsAt, "yyyy/MM/dd HH:mm")}</Td>
                  <Td>{a.service}</Td>
                  <Td>{a.staff}</Td>
                  <Td>
                    <StatusBadge map={APPOINTMENT_STATUSES} value={a.status} />
                  </Td>
                  <Td>{a.package ? <Badge tone="blue">{`از پکیج ${a.package}`}</Badge> : <Money value={a.price} />}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </Card>
    </>
  );
}

function PackageBadge({ pkg }: { pkg: ClientPackage }) {
  if (pkg.status === "active" && pkg.remaining > 0) {
    return <Badge tone="green">{`${toPersianDigits(pkg.remaining)} جلسه باقی‌مانده`}</Badge>;
  }
  return <Badge>{pkg.status === "cancelled" ? "لغو" : "تمام/منقضی"}</Badge>;
}

function Notes({ personId, file }: { personId: string; file: SalonClientFile }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const [kind, setKind] = useState(NOTE_KINDS[0].value);
  const [text, setText] = useState("");
  const { busy, run } = useBusyAction();
  const manages = can("persons.manage");
  const ready = text.trim().length >= 2;

  const add = async () => {
    if (!ready || busy !== null) return;
    await run("save", async () => {
      await addClientNote(qc, personId, { kind, text: text.trim() });
      setText("");
    });
  };

  const remove = async (id: string) => {
    if (!confirmed("این یادداشت حذف شود؟")) return;
    try {
      await removeClientNote(qc, personId, id);
    } catch (error) {
      toast(errorText(error), "error");
    }
  };

  return (
    <div className="space-y-4">
      {file.notes.length === 0 ? (
        <p className={muted}>یادداشتی ثبت نشده</p>
      ) : (
        <ul className="space-y-2">
          {file.notes.map((n) => (
            <li key={n.id} className="flex items-start gap-2">
              <Badge tone={NOTE_KINDS.find((k) => k.value === n.kind)?.tone ?? "neutral"}>{n.kindLabel}</Badge>
              <span className="flex-1 whitespace-pre-wrap">{n.text}</span>
              <span className={muted}>{formatJalali(n.createdAt, "yyyy/MM/dd")}</span>
              {manages && (
                <Button size="sm" variant="ghost" aria-label="حذف یادداشت" title="حذف یادداشت" onClick={() => void remove(n.id)}>
                  <Trash2 className="h-4 w-4" aria-hidden />
                </Button>
              )}
            </li>
          ))}
        </ul>
      )}
      {manages && (
        <Form
          className="grid gap-3 sm:grid-cols-[12rem_1fr_auto] sm:items-end"
          onSubmit={(e) => {
            e.preventDefault();
            void add();
          }}
        >
          <Field label="نوع یادداشت">
            <Select value={kind} onChange={(e) => setKind(e.target.value)}>
              {NOTE_KINDS.map((k) => (
                <option key={k.value} value={k.value}>
                  {k.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="متن یادداشت">
            <Input value={text} placeholder="مثلاً ۷.۱ + اکسیدان ۶٪" onChange={(e) => setText(e.target.value)} />
          </Field>
          <Button type="submit" disabled={!ready} loading={busy !== null}>
            ثبت
          </Button>
        </Form>
      )}
    </div>
  );
}
