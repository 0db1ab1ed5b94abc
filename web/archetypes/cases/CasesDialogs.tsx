"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Button, CodeInput, ErrorState, Field, FormDialog, Input, Select } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDigits } from "@/framework/value";
import { caseFileEngine, type FieldType } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { FIELD_KEY, FIELD_TYPE_LABEL, customFormReady, newField, splitOptions, type DraftField } from "./model";
import { caseKeys, caseTemplatesQuery } from "./queries";

const NO_FORM = "";

export function NewFileDialog({ open, onClose, onCreated }: { open: boolean; onClose: () => void; onCreated: (id: EntityId) => void }) {
  const qc = useQueryClient();
  const templates = useQuery(caseTemplatesQuery());
  const [person, setPerson] = useState<Person | null>(null);
  const [choice, setChoice] = useState<string | null>(null);
  const forms = templates.data?.templates ?? [];
  // Until the user chooses, the first form is the choice.
  const templateId = choice ?? (forms[0] ? String(forms[0].id) : NO_FORM);

  const submit = async () => {
    if (!person) return false;
    const { id } = await apiRequest<{ id: EntityId }>("/x/cases", {
      method: "POST",
      body: { personId: person.id, templateId: templateId === NO_FORM ? null : (forms.find((f) => String(f.id) === templateId)?.id ?? null) },
    });
    await invalidateAfterWrite(qc, caseKeys.files);
    setPerson(null);
    setChoice(null);
    onCreated(id);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="پرونده جدید"
      submitLabel="تشکیل پرونده"
      submitDisabled={!person}
      missing={[!person && "شخص"]}
      onSubmit={submit}
      successMessage="پرونده تشکیل شد"
    >
      <div className="grid gap-3">
        <Field label="شخص">
          <PersonPicker label="شخص پرونده" value={person} onChange={setPerson} />
        </Field>
        <Field label="فرم">
          {templates.isError ? (
            <ErrorState error={templates.error} onRetry={() => void templates.refetch()} />
          ) : (
            <Select aria-label="فرم پرونده" value={templateId} onChange={(e) => setChoice(e.target.value)}>
              <option value={NO_FORM}>بدون فرم</option>
              {forms.map((f) => (
                <option key={String(f.id)} value={String(f.id)}>
                  {f.name}
                </option>
              ))}
            </Select>
          )}
        </Field>
      </div>
    </FormDialog>
  );
}

export function CustomFormDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState("");
  const [fields, setFields] = useState<DraftField[]>([newField(1)]);
  const change = (i: number, patch: Partial<DraftField>) => setFields(fields.map((f, j) => (j === i ? { ...f, ...patch } : f)));

  const submit = async () => {
    await apiRequest("/x/cases/templates", {
      method: "POST",
      body: {
        name: name.trim(),
        fields: fields.map((f) => {
          const out: Record<string, unknown> = { key: f.key, label: f.label.trim(), type: f.type };
          if (f.unit.trim()) out.unit = f.unit.trim();
          if (f.type === "select") out.options = splitOptions(f.options);
          return out;
        }),
      },
    });
    await invalidateAfterWrite(qc, caseKeys.templates);
    setName("");
    setFields([newField(1)]);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      wide
      title="فرم دلخواه"
      submitLabel="ذخیره فرم"
      submitDisabled={!customFormReady(name, fields)}
      missing={[name.trim() === "" && "نام فرم", ...fields.map((f, i) => f.label.trim() === "" && `عنوان فیلد ${toPersianDigits(i + 1)}`)]}
      submitDisabledReason={(() => {
        const bad = fields.findIndex((f) => f.label.trim() !== "" && !FIELD_KEY.test(f.key));
        return bad >= 0 ? { text: `«کلید فیلد ${toPersianDigits(bad + 1)}» را با حروف لاتین بنویسید`, field: `کلید فیلد ${toPersianDigits(bad + 1)}` } : undefined;
      })()}
      onSubmit={submit}
      successMessage="فرم ذخیره شد"
    >
      <div className="space-y-3">
        <Field label="نام فرم">
          <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        {fields.map((f, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={i} className="grid gap-2 md:grid-cols-5">
              <CodeInput aria-label={`کلید فیلد ${n}`} value={f.key} onChange={(e) => change(i, { key: e.target.value })} />
              <Input aria-label={`عنوان فیلد ${n}`} placeholder="عنوان" value={f.label} onChange={(e) => change(i, { label: e.target.value })} />
              <Select aria-label={`نوع فیلد ${n}`} value={f.type} onChange={(e) => change(i, { type: e.target.value as FieldType })}>
                {caseFileEngine.FIELD_TYPES.map((t) => (
                  <option key={t} value={t}>
                    {FIELD_TYPE_LABEL[t]}
                  </option>
                ))}
              </Select>
              <Input aria-label={`واحد فیلد ${n}`} placeholder="واحد" value={f.unit} onChange={(e) => change(i, { unit: e.target.value })} />
              <Input
                aria-label={`گزینه‌های فیلد ${n}`}
                placeholder="گزینه‌ها (با ویرگول)"
                disabled={f.type !== "select"}
                value={f.options}
                onChange={(e) => change(i, { options: e.target.value })}
              />
            </div>
          );
        })}
        <Button size="sm" variant="outline" onClick={() => setFields([...fields, newField(fields.length + 1)])}>
          فیلد جدید
        </Button>
      </div>
    </FormDialog>
  );
}
