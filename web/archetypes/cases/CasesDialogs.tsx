"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Button, CodeInput, Field, FormDialog, Input, QueryError, Select, useFormState, type FormState } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDigits } from "@/framework/value";
import { caseFileEngine, type FieldType } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { FIELD_KEY, FIELD_TYPE_LABEL, customFormReady, newField, splitOptions, type DraftField } from "./model";
import { caseTemplatesQuery, createCaseFile, createTemplate } from "./queries";

const NO_FORM = "";

interface NewFileForm {
  person: Person | null;
  /** The form chosen; null until the user chooses (the first form is then the choice). */
  choice: string | null;
}

export function NewFileDialog({ open, onClose, onCreated }: { open: boolean; onClose: () => void; onCreated: (id: EntityId) => void }) {
  const qc = useQueryClient();
  const templates = useQuery(caseTemplatesQuery());
  const form = useFormState<NewFileForm>({ person: null, choice: null });
  const { person, choice } = form.values;
  const forms = templates.data?.templates ?? [];
  // Until the user chooses, the first form is the choice.
  const templateId = choice ?? (forms[0] ? String(forms[0].id) : NO_FORM);

  const submit = async () => {
    if (!person) return false;
    const { id } = await createCaseFile(qc, {
      personId: person.id,
      templateId: templateId === NO_FORM ? null : (forms.find((f) => String(f.id) === templateId)?.id ?? null),
    });
    form.reset({ person: null, choice: null });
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
      form={form}
      fields={[
        {
          kind: "custom",
          key: "person",
          render: ({ values, set }) => (
            <Field label="شخص">
              <PersonPicker label="شخص پرونده" value={values.person} onChange={(p) => set("person", p)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "template",
          render: ({ set }) => (
            <Field label="فرم">
              <QueryError query={templates} />
              {/* A failed list hides the select: "بدون فرم" alone would read as a choice. */}
              {!templates.isError && (
                <Select aria-label="فرم پرونده" value={templateId} onChange={(e) => set("choice", e.target.value)}>
                  <option value={NO_FORM}>بدون فرم</option>
                  {forms.map((f) => (
                    <option key={String(f.id)} value={String(f.id)}>
                      {f.name}
                    </option>
                  ))}
                </Select>
              )}
            </Field>
          ),
        },
      ]}
    />
  );
}

interface CustomForm {
  name: string;
  fields: DraftField[];
}

/** The rows of a form's fields: key, title, type, unit and a select's options, and one more row. */
function DraftFieldRows({ form }: { form: FormState<CustomForm> }) {
  const { fields } = form.values;
  const change = (i: number, patch: Partial<DraftField>) => form.set("fields", fields.map((f, j) => (j === i ? { ...f, ...patch } : f)));
  return (
    <div className="space-y-3">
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
      <Button size="sm" variant="outline" onClick={() => form.set("fields", [...fields, newField(fields.length + 1)])}>
        فیلد جدید
      </Button>
    </div>
  );
}

export function CustomFormDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<CustomForm>(() => ({ name: "", fields: [newField(1)] }));
  const { name, fields } = form.values;

  const submit = async () => {
    await createTemplate(qc, {
      name: name.trim(),
      fields: fields.map((f) => {
        const out: Record<string, unknown> = { key: f.key, label: f.label.trim(), type: f.type };
        if (f.unit.trim()) out.unit = f.unit.trim();
        if (f.type === "select") out.options = splitOptions(f.options);
        return out;
      }),
    });
    form.reset({ name: "", fields: [newField(1)] });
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
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام فرم", autoFocus: true },
        { kind: "custom", key: "fields", render: (state) => <DraftFieldRows form={state} /> },
      ]}
    />
  );
}
