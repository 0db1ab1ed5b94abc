"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Badge,
  Button,
  Code,
  Field,
  FormDialog,
  Input,
  ListView,
  MoneyInput,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  ViewDialog,
  NumberInput,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { bpToPercentText, formatJalali, readPercent, toggleInList } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { rosterQuery } from "./queries";
import {
  FEE_MODE_LABEL,
  WRITES,
  fa,
  attendanceTone,
  type FeeMode,
  type InstituteClass,
  type RosterRow,
} from "./model";

export function TeacherDialog({ item, onClose }: { item: InstituteClass; onClose: () => void }) {
  const qc = useQueryClient();
  const current = item.teacher;
  const [teacher, setTeacher] = useState<Person | null>(
    current ? ({ id: current.id, displayName: current.name } as Person) : null,
  );
  const [mode, setMode] = useState<FeeMode>(current?.feeMode ?? "session");
  const [fee, setFee] = useState<bigint | null>(current ? BigInt(current.fee || "0") : null);
  const [percentText, setPercentText] = useState(
    current?.feeMode === "percent" ? bpToPercentText(current.feeBp) : "40",
  );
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
      onSubmit={async () => {
        if (!teacher || !percent.ok) return false;
        await apiRequest(`/amoozeshgah/classes/${encodeURIComponent(String(item.id))}/teacher`, {
          method: "PUT",
          body: {
            teacherId: teacher.id,
            feeMode: mode,
            fee: mode === "session" ? String(fee ?? 0n) : "0",
            feeBp: mode === "percent" ? percent.bp : 0,
          },
        });
        onClose();
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <PersonPicker label="مدرس" value={teacher} onChange={setTeacher} />
      <Field label="نوع حق‌التدریس">
        <Select value={mode} onChange={(e) => setMode(e.target.value as FeeMode)}>
          {(Object.keys(FEE_MODE_LABEL) as FeeMode[]).map((m) => (
            <option key={m} value={m}>
              {FEE_MODE_LABEL[m]}
            </option>
          ))}
        </Select>
      </Field>
      {mode === "session" ? (
        <Field label="مبلغ هر جلسه">
          <MoneyInput value={fee} onValueChange={setFee} />
        </Field>
      ) : (
        <Field label="درصد از شهریه">
          <NumberInput rule="percentBp" text={percentText} onTextChange={(t) => setPercentText(t)} />
        </Field>
      )}
    </FormDialog>
  );
}

export function RosterDialog({ item, canRecord, onClose }: { item: InstituteClass; canRecord: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const id = encodeURIComponent(String(item.id));
  const roster = useQuery(rosterQuery(item.id));
  const [present, setPresent] = useState<EntityId[]>([]);
  const [topic, setTopic] = useState("");
  const noTeacher = item.teacher === null;

  // The roster stays open after the session is recorded.
  const record = async () => {
    const body: Record<string, unknown> = { present };
    if (topic.trim()) body.topic = topic.trim();
    const answer = await apiRequest<{ present: number; absent: number }>(`/amoozeshgah/classes/${id}/sessions`, {
      method: "POST",
      body,
    });
    toast(`جلسه ثبت شد — حاضر ${fa(answer.present)}، غایب ${fa(answer.absent)}`, "success");
    setPresent([]);
    setTopic("");
    await invalidateAfterWrite(qc, ...WRITES);
    return false;
  };

  const certify = (row: RosterRow) =>
    run(`cert-${row.membershipId}`, async () => {
      const answer = await apiRequest<{ number: string }>(
        `/amoozeshgah/memberships/${encodeURIComponent(String(row.membershipId))}/certificate`,
        { method: "POST", body: {} },
      );
      toast(`گواهی ${answer.number} صادر شد`, "success");
      await invalidateAfterWrite(qc, ...WRITES);
    });

  const content = (
    <>
      {noTeacher && <p className="mb-3 text-red-600">ابتدا مدرس کلاس را تعیین کنید.</p>}
      <ListView query={roster} items={roster.data} empty={{ title: "هنرجوی فعالی ثبت‌نام نکرده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>حاضر</Th>
                <Th>هنرجو</Th>
                <Th>حضور</Th>
                <Th>جلسات مانده</Th>
                <Th>گواهی</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.membershipId)}>
                  <Td>
                    <input
                      type="checkbox"
                      aria-label={`حاضر ${r.name}`}
                      checked={present.includes(r.membershipId)}
                      onChange={() => setPresent((p) => toggleInList(p, r.membershipId))}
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
