"use client";

import { useDeferredValue, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  Input,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  useBusyAction,
  useToast,
  FormDialog,
  useFormState,
} from "@/frame/ui";
import { jalaliText } from "@/frame/inputs";
import { toPersianDigits } from "@/framework/value";
import { notifyUnclaimed, openWarrantyRework, unclaimedQuery, warrantyQuery, type WarrantyJob } from "./queries";


export function AftercarePage() {
  return (
    <div className="space-y-4">
      <PageHeader title="ضمانت و تحویل‌نگرفته‌ها" description="برگشتی‌های دوره ضمانت و دستگاه‌های آماده‌ای که صاحبشان نبرده" />
      <Warranty />
      <Unclaimed />
    </div>
  );
}

function JobCell({ number, customer }: { number: string; customer: string }) {
  return (
    <>
      <div className="font-medium">{toPersianDigits(number)}</div>
      <div className="text-xs text-gray-500 dark:text-gray-400">{customer}</div>
    </>
  );
}

function Warranty() {
  const { can } = useSession();
  const [text, setText] = useState("");
  const search = useDeferredValue(text.trim());
  const [rework, setRework] = useState<WarrantyJob | null>(null);
  const jobs = useQuery(warrantyQuery(search));
  return (
    <Card title="ضمانت تعمیر">
      <Input
        aria-label="جستجوی کار"
        className="mb-3 max-w-sm"
        placeholder="شماره یا دستگاه…"
        value={text}
        onChange={(e) => setText(e.target.value)}
      />
      <ListView query={jobs} items={jobs.data} empty={{ title: "کار تحویل‌شده‌ای نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کار", "دستگاه", "ضمانت تا", ""]} />
            <tbody>
              {rows.map((job) => (
                <tr key={String(job.id)}>
                  <Td>
                    <JobCell number={job.number} customer={job.customer} />
                  </Td>
                  <Td>
                    <div>{job.subject}</div>
                    {job.reworks > 0 && <div className="text-xs text-amber-700 dark:text-amber-400">{`${toPersianDigits(job.reworks)} برگشتی`}</div>}
                  </Td>
                  <Td>
                    {job.inWarranty ? <Badge tone="green">{jalaliText(job.warrantyUntil)}</Badge> : <Badge tone="neutral">پایان یافته</Badge>}
                  </Td>
                  <Td>
                    {job.inWarranty && can("sales.invoice.create") && (
                      <Button size="sm" variant="secondary" onClick={() => setRework(job)}>
                        برگشتی
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      <ReworkDialog job={rework} onClose={() => setRework(null)} />
    </Card>
  );
}

function ReworkDialog({ job, onClose }: { job: WarrantyJob | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ problem: "" });
  const { problem } = form.values;
  const ready = problem.trim().length >= 2;
  const close = () => {
    form.reset();
    onClose();
  };
  const open = async () => {
    if (!job || !ready) return false;
    const answer = await openWarrantyRework(qc, job.id, { problem: problem.trim() });
    form.reset();
    return `کارت کار برگشتی ${toPersianDigits(answer.number)} باز شد`;
  };
  return (
    <FormDialog
      open={job !== null}
      onClose={close}
      title={`برگشتی ضمانت — کار ${toPersianDigits(job?.number ?? "")}`}
      submitLabel="باز کردن کارت کار"
      submitDisabled={!ready}
      missing={[problem.trim() === "" && "ایراد"]}
      submitDisabledReason={problem.trim().length === 1 ? { text: "«ایراد» دست‌کم دو حرف است", field: "ایراد" } : undefined}
      onSubmit={open}
      successMessage={(notice) => notice as string}
      form={form}
      fields={[{ kind: "text", name: "problem", label: "ایراد", autoFocus: true }]}
    />
  );
}

function Unclaimed() {
  const { can } = useSession();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const jobs = useQuery(unclaimedQuery());
  const notify = () =>
    run("notify", async () => {
      const answer = await notifyUnclaimed();
      toast(`${toPersianDigits(answer.sent)} پیامک ارسال شد`, "success");
    });
  return (
    <Card
      title="تحویل‌نگرفته‌ها"
      actions={
        can("crm.manage") && (
          <Button size="sm" variant="secondary" loading={busy === "notify"} onClick={() => void notify()}>
            پیامک یادآوری
          </Button>
        )
      }
    >
      <ListView query={jobs} items={jobs.data} empty={{ title: "دستگاه منتظری نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کار", "دستگاه", "آماده از", "هزینه انبارداری"]} />
            <tbody>
              {rows.map((job) => (
                <tr key={String(job.id)}>
                  <Td>
                    <JobCell number={job.number} customer={job.customer} />
                  </Td>
                  <Td>{job.subject}</Td>
                  <Td>
                    <div>{jalaliText(job.readySince)}</div>
                    <div className="text-xs text-gray-500 dark:text-gray-400">{`${toPersianDigits(job.days)} روز`}</div>
                  </Td>
                  <Td>
                    <Money value={job.fee} />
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
