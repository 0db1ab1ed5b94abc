"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Check,
  Code,
  Field,
  FormDialog,
  Input,
  ListView,
  Table,
  Td,
  useBusyAction,
  useFormState,
  useToast,
  ViewDialog,
  TableHead,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { bpToPercentText, formatJalali, readPercent, serviceRialOrZero, toggleInList } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { assignTeacher, issueCertificate, recordSession, rosterQuery, type SessionBody } from "./queries";
import {
  FEE_MODE_LABEL,
  fa,
  attendanceTone,
  type FeeMode,
  type InstituteClass,
  type RosterRow,
} from "./model";

interface TeacherForm {
  teacher: Person | null;
  mode: string;
  fee: bigint | null;
  percentText: string;
}

const FEE_MODES = (Object.keys(FEE_MODE_LABEL) as FeeMode[]).map((m) => ({ value: m, label: FEE_MODE_LABEL[m] }));

export function TeacherDialog({ item, onClose }: { item: InstituteClass; onClose: () => void }) {
  const qc = useQueryClient();
  const current = item.teacher;
  const form = useFormState<TeacherForm>(() => ({
    teacher: current ? ({ id: current.id, displayName: current.name } as Person) : null,
    mode: current?.feeMode ?? "session",
    fee: current ? serviceRialOrZero(current.fee) : null,
    percentText: current?.feeMode === "percent" ? bpToPercentText(current.feeBp) : "40",
  }));
  const { teacher, fee, percentText } = form.values;
  const mode = form.values.mode as FeeMode;
  const percent = readPercent(percentText);

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`مدرس — ${item.name}`}
      submitDisabled={teacher === null || (mode === "percent" && !percent.ok)}
      missing={[teacher === null && "مدرس"]}
      submitDisabledReason={mode === "percent" && !percent.ok ? { text: "«درصد از شهریه» را اصلاح کنید", field: "درصد از شهریه" } : undefined}
      successMessage="مدرس ذخیره شد"
      form={form}
      fields={[
        {
          kind: "custom",
          key: "teacher",
          render: ({ values, set }) => <PersonPicker label="مدرس" value={values.teacher} onChange={(p) => set("teacher", p)} />,
        },
        { kind: "select", name: "mode", label: "نوع حق‌التدریس", options: FEE_MODES },
        { kind: "money", name: "fee", label: "مبلغ هر جلسه", hidden: mode !== "session" },
        { kind: "number", name: "percentText", label: "درصد از شهریه", rule: "percentBp", hidden: mode === "session" },
      ]}
      onSubmit={async () => {
        if (!teacher || !percent.ok) return false;
        await assignTeacher(qc, item.id, {
          teacherId: teacher.id,
          feeMode: mode,
          fee: mode === "session" ? String(fee ?? 0n) : "0",
          feeBp: mode === "percent" ? percent.bp : 0,
        });
        onClose();
      }}
    />
  );
}

export function RosterDialog({ item, canRecord, onClose }: { item: InstituteClass; canRecord: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const roster = useQuery(rosterQuery(item.id));
  const [present, setPresent] = useState<EntityId[]>([]);
  const [topic, setTopic] = useState("");
  const noTeacher = item.teacher === null;

  // The roster stays open after the session is recorded.
  const record = async () => {
    const body: SessionBody = { present };
    if (topic.trim()) body.topic = topic.trim();
    const answer = await recordSession(qc, item.id, body);
    toast(`جلسه ثبت شد — حاضر ${fa(answer.present)}، غایب ${fa(answer.absent)}`, "success");
    setPresent([]);
    setTopic("");
    return false;
  };

  const certify = (row: RosterRow) =>
    run(`cert-${row.membershipId}`, async () => {
      const answer = await issueCertificate(qc, row.membershipId);
      toast(`گواهی ${answer.number} صادر شد`, "success");
    });

  const content = (
    <>
      {noTeacher && <p className="mb-3 text-red-600">ابتدا مدرس کلاس را تعیین کنید.</p>}
      <ListView query={roster} items={roster.data} empty={{ title: "هنرجوی فعالی ثبت‌نام نکرده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["حاضر", "هنرجو", "حضور", "جلسات مانده", "گواهی"]} />
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.membershipId)}>
                  <Td>
                    <Check
                      aria-label={`حاضر ${r.name}`}
                      checked={present.includes(r.membershipId)}
                      onCheckedChange={() => setPresent((p) => toggleInList(p, r.membershipId))}
                    />
                  </Td>
                  <Td>
                    {r.name}
                    {r.mobile && (
                      <span className="block text-xs text-gray-500 dark:text-gray-400">
                        <Code kind="phone">{r.mobile}</Code>
                      </span>
                    )}
                  </Td>
                  <Td>
                    {fa(r.attended)} از {fa(r.held)} <Badge tone={attendanceTone(r.pct)}>{fa(r.pct)}٪</Badge>
                  </Td>
                  <Td>{r.sessionsLeft === null || r.sessionsLeft === undefined ? "—" : fa(r.sessionsLeft)}</Td>
                  <Td>
                    {r.certificate ? (
                      <>
                        <Code>{r.certificate.number}</Code>، {formatJalali(r.certificate.issuedAt, "d MMMM yyyy")}
                      </>
                    ) : (
                      canRecord && (
                        <Button size="sm" variant="outline" disabled={!r.eligible || busy !== null} onClick={() => certify(r)}>
                          صدور گواهی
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
      {canRecord && (
        <Field label="موضوع جلسه">
          <Input value={topic} onChange={(e) => setTopic(e.target.value)} disabled={noTeacher} />
        </Field>
      )}
    </>
  );

  if (!canRecord) {
    return (
      <ViewDialog open wide onClose={onClose} title={`${item.name} — حضور و گواهی`}>
        {content}
      </ViewDialog>
    );
  }
  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={`${item.name} — حضور و گواهی`}
      submitLabel="ثبت جلسه امروز"
      submitDisabled={noTeacher || busy !== null || !roster.data}
      submitDisabledReason={noTeacher ? "ابتدا مدرس کلاس را تعیین کنید" : undefined}
      onSubmit={record}
    >
      {content}
    </FormDialog>
  );
}
