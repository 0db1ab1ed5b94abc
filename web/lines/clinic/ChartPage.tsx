"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Lock, Settings } from "lucide-react";
import { ApiError } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  EmptyState,
  Field,
  PageHeader,
  RecordView,
  Textarea,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { NOTE_SECTIONS, type NoteSection } from "./model";
import { addClinicalNote, clinicalNotesQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.CLINIC_LINE);

const mobileHint = (p: Person) => p.mobile ?? "";
const muted = "text-sm text-gray-600 dark:text-gray-400";

export function ChartPage() {
  return (
    <LineGate line={loadLine}>
      <Chart />
    </LineGate>
  );
}

// The dialog comes once the page is idle, or when first opened.
const CareTeamDialog = lazyDialog(() => import("./ChartDialogs").then((m) => m.CareTeamDialog));

function Chart() {
  usePreloadWhenIdle(CareTeamDialog);
  const { can } = useSession();
  const [patient, setPatient] = useState<Person | null>(null);
  const [team, setTeam] = useState(false);

  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده بالینی"
        description="یادداشت‌های ویزیت رمزنگاری‌شده؛ فقط کادر درمان می‌بیند و هر مشاهده ثبت می‌شود"
        actions={
          can("settings.manage") && (
            <Button variant="secondary" aria-label="کادر درمان" onClick={() => setTeam(true)}>
              <Settings className="size-4" aria-hidden />
            </Button>
          )
        }
      />
      <Card>
        <div className="max-w-md">
          <Field label="بیمار">
            <PersonPicker label="بیمار" placeholder="نام یا موبایل بیمار…" hint={mobileHint} value={patient} onChange={setPatient} />
          </Field>
        </div>
      </Card>
      {patient ? <PatientRecord key={patient.id} personId={patient.id} /> : <EmptyState title="بیمار را انتخاب کنید" />}
      {team && <CareTeamDialog onClose={() => setTeam(false)} />}
    </div>
  );
}

function PatientRecord({ personId }: { personId: EntityId }) {
  const notes = useQuery({ ...clinicalNotesQuery(personId), retry: false });

  // Not a failure to retry: one outside the care team is told so.
  if (notes.isError && !notes.isFetching && notes.error instanceof ApiError && notes.error.status === 403) {
    return (
      <Card>
        <div className="flex items-center gap-3 py-6">
          <Lock className="size-6 shrink-0 text-gray-600 dark:text-gray-400" aria-hidden />
          <p>شما عضو کادر درمان نیستید و به پرونده بالینی دسترسی ندارید.</p>
        </div>
      </Card>
    );
  }

  return (
    <RecordView query={notes}>
      {(list) => (
        <div className="grid gap-4 lg:grid-cols-2">
          <NoteForm personId={personId} />
          <Card title={`سابقه (${toPersianDigits(list.length)})`}>
            {list.length === 0 ? (
              <EmptyState title="یادداشتی ثبت نشده" />
            ) : (
              <ul className="space-y-3">
                {list.map((n) => (
                  <li key={n.id} className="space-y-1 border-b border-gray-200 pb-3 last:border-0 dark:border-gray-700">
                    <p className={muted}>
                      {formatJalali(new Date(n.createdAt), "yyyy/MM/dd HH:mm")} — {n.author}
                    </p>
                    {NOTE_SECTIONS.filter((s) => (n.note[s.key] ?? "") !== "").map((s) => (
                      <p key={s.key} className="whitespace-pre-line text-sm">
                        <span className="font-medium">{s.label}: </span>
                        {n.note[s.key]}
                      </p>
                    ))}
                  </li>
                ))}
              </ul>
            )}
          </Card>
        </div>
      )}
    </RecordView>
  );
}

function NoteForm({ personId }: { personId: EntityId }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  // Only the sections the user typed into; an emptied one stays, as "".
  const [note, setNote] = useState<Partial<Record<NoteSection, string>>>({});
  const ready = Object.values(note).some((t) => (t ?? "").trim() !== "");

  const save = () =>
    run("save", async () => {
      await addClinicalNote(qc, personId, note);
      setNote({});
      toast("یادداشت ویزیت ثبت شد", "success");
    });

  return (
    <Card title="یادداشت ویزیت جدید">
      <div className="space-y-3">
        {NOTE_SECTIONS.map((s) => (
          <Field key={s.key} label={s.label}>
            <Textarea value={note[s.key] ?? ""} onChange={(e) => setNote((n) => ({ ...n, [s.key]: e.target.value }))} />
          </Field>
        ))}
        <Button disabled={!ready || busy !== null} loading={busy === "save"} onClick={() => void save()}>
          ثبت یادداشت
        </Button>
      </div>
    </Card>
  );
}

