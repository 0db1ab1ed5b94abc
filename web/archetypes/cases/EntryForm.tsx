"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Check, Button, ScopeAction, DateInput, Field, Input, NumberInput, Select, Textarea, useBusyAction, useToast, FileField } from "@/frame/ui";
import { readFileBase64 } from "@/frame/inputs";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import type { EntryKind } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import {
  ATTACHMENT_ACCEPT,
  ATTACHMENT_MAX_BYTES,
  ENTRY_KINDS,
  ENTRY_LABEL,
  type CaseField,
} from "./model";
import { addCaseEntry } from "./queries";

/** A number field of a case form (a temperature, a dose change): four decimals, below zero allowed; its own rule, no other form reads numbers so. */
const NUMBER_RULE = { decimals: 4, allowNegative: true } as const;
const TOO_BIG = (name: string) => `فایل «${name}» بیشتر از ۳ مگابایت است`;

/** One form field as an input, labelled "<label> (<unit>)". */
function FieldInput({ field, value, onChange }: { field: CaseField; value: string; onChange: (v: string) => void }) {
  const label = field.unit ? `${field.label} (${field.unit})` : field.label;
  switch (field.type) {
    case "select":
      return (
        <Field label={label}>
          <Select value={value} onChange={(e) => onChange(e.target.value)}>
            <option value="">—</option>
            {(field.options ?? []).map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </Select>
        </Field>
      );
    case "bool":
      return (
        <Check label={label} checked={value === "true"} onCheckedChange={(checked) => onChange(checked ? "true" : "")} />
      );
    case "date":
      return (
        <Field label={label}>
          <DateInput value={(value || null) as IsoDate | null} onValueChange={(v) => onChange(v ?? "")} />
        </Field>
      );
    case "number":
      return (
        <Field label={label}>
          <NumberInput rule={NUMBER_RULE} text={value} onTextChange={(t) => onChange(t)} />
        </Field>
      );
    default:
      return (
        <Field label={label}>
          <Input value={value} onChange={(e) => onChange(e.target.value)} />
        </Field>
      );
  }
}

/**
 * The values of a new entry as sent: only fields with a value, a ticked box as
 * true, a number as the reader's text, the rest as typed. Null when a number
 * cannot be read.
 */
export function entryData(fields: readonly CaseField[], values: Record<string, string>): Record<string, unknown> | null {
  const data: Record<string, unknown> = {};
  for (const f of fields) {
    const v = values[f.key] ?? "";
    if (v.trim() === "") continue;
    if (f.type === "bool") data[f.key] = true;
    else if (f.type === "number") {
      const read = readTypedNumber(v, NUMBER_RULE);
      if (!read.ok) return null;
      if (read.value !== null) data[f.key] = read.text;
    } else data[f.key] = v;
  }
  return data;
}

/** A new entry on an open file: its kind, the form's values, the description, prescription, next visit and files. */
export function EntryForm({ id, fields }: { id: EntityId; fields: readonly CaseField[] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [kind, setKind] = useState<EntryKind>("visit");
  const [values, setValues] = useState<Record<string, string>>({});
  const [text, setText] = useState("");
  const [rx, setRx] = useState<Array<{ name: string; dose: string }>>([]);
  const [nextVisit, setNextVisit] = useState<IsoDate | null>(null);
  const [files, setFiles] = useState<File[]>([]);

  const withFields = kind !== "note";
  const shownFields = withFields ? fields : [];
  const data = entryData(shownFields, values);
  const ready = data !== null && (text.trim() !== "" || Object.keys(data).length > 0 || (kind === "prescription" && rx.length > 0) || files.length > 0);

  const reset = () => {
    setKind("visit");
    setValues({});
    setText("");
    setRx([]);
    setNextVisit(null);
    setFiles([]);
  };

  const chooseFiles = (chosen: File[]) => {
    const big = chosen.find((f) => f.size > ATTACHMENT_MAX_BYTES);
    if (big) {
      toast(TOO_BIG(big.name), "error");
      setFiles([]);
      return;
    }
    setFiles(chosen);
  };

  const save = () =>
    run("entry", async () => {
      if (!ready || data === null) return;
      const attachments = [];
      for (const f of files) {
        const content = await readFileBase64(f, { maxBytes: ATTACHMENT_MAX_BYTES, tooBig: TOO_BIG(f.name) });
        attachments.push({ name: f.name, mime: f.type, base64: content.base64 });
      }
      await addCaseEntry(qc, id, {
        kind,
        data,
        text: text.trim(),
        rx: kind === "prescription" ? rx.filter((r) => r.name.trim() !== "").map((r) => ({ name: r.name.trim(), dose: r.dose.trim() })) : [],
        nextVisit: nextVisit ?? "",
        attachments,
      });
      toast("سابقه ثبت شد", "success");
      reset();
    });

  return (
    <div className="space-y-3 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
      <div className="flex flex-wrap gap-1" role="group" aria-label="نوع سابقه">
        {ENTRY_KINDS.map((k) => (
          <Button key={k} size="sm" variant={k === kind ? "primary" : "outline"} aria-pressed={k === kind} onClick={() => setKind(k)}>
            {ENTRY_LABEL[k]}
          </Button>
        ))}
      </div>
      {shownFields.length > 0 && (
        <div className="grid gap-2 md:grid-cols-3">
          {shownFields.map((f) => (
            <FieldInput key={f.key} field={f} value={values[f.key] ?? ""} onChange={(v) => setValues((all) => ({ ...all, [f.key]: v }))} />
          ))}
        </div>
      )}
      <Field label="شرح / تشخیص">
        <Textarea aria-label="شرح سابقه" rows={2} value={text} onChange={(e) => setText(e.target.value)} />
      </Field>
      {kind === "prescription" && (
        <div className="space-y-2">
          {rx.map((r, i) => (
            <div key={i} className="grid gap-2 md:grid-cols-2">
              <Input
                aria-label={`قلم نسخه ${toPersianDigits(i + 1)}`}
                placeholder="دارو / قلم"
                value={r.name}
                onChange={(e) => setRx(rx.map((x, j) => (j === i ? { ...x, name: e.target.value } : x)))}
              />
              <Input
                aria-label={`دستور مصرف ${toPersianDigits(i + 1)}`}
                placeholder="دستور مصرف"
                value={r.dose}
                onChange={(e) => setRx(rx.map((x, j) => (j === i ? { ...x, dose: e.target.value } : x)))}
              />
            </div>
          ))}
          <Button size="sm" variant="outline" onClick={() => setRx([...rx, { name: "", dose: "" }])}>
            قلم جدید نسخه
          </Button>
        </div>
      )}
      <div className="grid gap-2 md:grid-cols-2">
        <Field label="مراجعه بعدی">
          <DateInput value={nextVisit} onValueChange={setNextVisit} />
        </Field>
        <Field label="پیوست (تصویر یا pdf، حداکثر ۳ مگابایت)">
          <FileField
            aria-label="پیوست"
            multiple
            accept={ATTACHMENT_ACCEPT}
            chosen={files.map((f) => f.name)}
            onFiles={chooseFiles}
          />
        </Field>
      </div>
      <ScopeAction disabled={!ready} loading={busy === "entry"} onClick={() => void save()}>
        ثبت در پرونده
      </ScopeAction>
    </div>
  );
}

/**
 * Shows an attachment in a new window of this program: a PDF embedded at the
 * window's height, anything else as an image no wider than the window. The
 * name becomes the window's title as text.
 */
export function showAttachment(name: string, content: { mime: string; base64: string }): void {
  const bytes = Uint8Array.from(atob(content.base64), (c) => c.charCodeAt(0));
  const pdf = content.mime === "application/pdf";
  const url = URL.createObjectURL(new Blob([bytes], { type: pdf ? "application/pdf" : content.mime }));
  const win = window.open("", "_blank");
  if (!win) throw new Error("پنجره پیوست باز نشد");
  const doc = win.document;
  doc.title = name;
  doc.body.style.margin = "0";
  const view = doc.createElement(pdf ? "embed" : "img");
  if (pdf) {
    view.setAttribute("type", "application/pdf");
    view.setAttribute("style", "width:100%;height:100vh;border:0");
  } else view.setAttribute("style", "max-width:100%");
  view.setAttribute("src", url);
  doc.body.appendChild(view);
}
