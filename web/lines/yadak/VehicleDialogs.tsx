"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, QueryError, NumberInput, useFormState } from "@/frame/ui";
import { toPersianDigits, NUMBER_RULES } from "@/framework/value";
import { readYear, splitAliases, vehicleWords, type VehicleModel } from "./model";
import { activeVehiclesQuery, saveVehicle, type VehicleBody } from "./queries";

export const YEAR_RULE = NUMBER_RULES.year;

export function ModelDialog({ model, onClose }: { model: Omit<VehicleModel, "parts"> | null; onClose: () => void }) {
  const qc = useQueryClient();
  const { vehicle } = vehicleWords();
  const form = useFormState(() => ({
    make: model?.make ?? "",
    name: model?.model ?? "",
    trim: model?.trim ?? "",
    engine: model?.engine ?? "",
    from: model?.yearFrom != null ? String(model.yearFrom) : "",
    to: model?.yearTo != null ? String(model.yearTo) : "",
    aliases: (model?.aliases ?? []).join("، "),
    status: (model?.isActive ?? true) ? "1" : "0",
  }));
  const { make, name, trim, engine, from, to, aliases } = form.values;
  const active = form.values.status === "1";
  const yearFrom = readYear(from);
  const yearTo = readYear(to);
  const valid = make.trim().length >= 2 && name.trim().length >= 1 && yearFrom !== undefined && yearTo !== undefined;
  const yearError = (y: number | null | undefined, text: string) =>
    y === undefined && text.trim() !== "" ? "سال شمسی از ۱۳۰۰ تا ۱۴۹۹" : undefined;

  const save = async () => {
    const body: VehicleBody = {
      make: make.trim(),
      model: name.trim(),
      trim: trim.trim(),
      engine: engine.trim(),
      aliases: splitAliases(aliases),
      isActive: active,
    };
    if (yearFrom !== null && yearFrom !== undefined) body.yearFrom = yearFrom;
    if (yearTo !== null && yearTo !== undefined) body.yearTo = yearTo;
    await saveVehicle(qc, model ? model.id : null, body);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={model ? `ویرایش ${vehicle}` : `${vehicle} جدید`}
      submitDisabled={!valid}
      missing={[make.trim() === "" && "سازنده", name.trim() === "" && "مدل"]}
      submitDisabledReason={
        make.trim().length === 1
          ? { text: "«سازنده» دست‌کم دو حرف است", field: "سازنده" }
          : yearFrom === undefined || yearTo === undefined
            ? "سال‌ها را اصلاح کنید"
            : undefined
      }
      successMessage={`${vehicle} ذخیره شد`}
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "make", label: "سازنده", placeholder: vehicle === "خودرو" ? "ایران‌خودرو" : "هوندا" },
        { kind: "text", name: "name", label: "مدل", placeholder: "پژو ۲۰۶" },
        { kind: "text", name: "trim", label: "تیپ", placeholder: "تیپ ۵" },
        { kind: "code", name: "engine", label: "کد موتور", placeholder: "TU5" },
        {
          kind: "custom",
          key: "from",
          render: ({ values, set }) => (
            <Field label="از سال (شمسی)" error={yearError(yearFrom, values.from)}>
              <NumberInput rule={YEAR_RULE} text={values.from} placeholder="1384" onTextChange={(t) => set("from", t)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "to",
          render: ({ values, set }) => (
            <Field label="تا سال (خالی = هنوز تولید می‌شود)" error={yearError(yearTo, values.to)}>
              <NumberInput rule={YEAR_RULE} text={values.to} onTextChange={(t) => set("to", t)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "aliases",
          // Names typed in either script: the placeholder reads in the code face.
          render: ({ values, set }) => (
            <Field label="نام‌های رایج بازار (با ویرگول)">
              <Input value={values.aliases} className="code-placeholder" placeholder="۲۰۶، صندوقدار، V8" onChange={(e) => set("aliases", e.target.value)} />
            </Field>
          ),
        },
        {
          kind: "select",
          name: "status",
          label: "وضعیت",
          options: [
            { value: "1", label: "فعال" },
            { value: "0", label: "غیرفعال (در جستجو نمی‌آید)" },
          ],
        },
      ]}
    />
  );
}

export function GroupDialog({ onClose, onLink, busy }: { onClose: () => void; onLink: (ids: string[]) => void; busy: boolean }) {
  const { vehicle, vehicles } = vehicleWords();
  const [text, setText] = useState("");
  const search = text.trim();
  const found = useQuery({ ...activeVehiclesQuery(search), enabled: search.length > 1 });
  const rows = search.length > 1 ? found.data ?? [] : [];
  const go = () => {
    if (rows.length > 0 && !busy) onLink(rows.map((v) => v.id));
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`افزودن گروهی ${vehicles}`}
      submitLabel={`افزودن ${toPersianDigits(rows.length)} ${vehicle}`}
      submitDisabled={rows.length === 0}
      submitDisabledReason={search.length > 1 ? "موردی یافت نشد" : `نام ${vehicle} را جستجو کنید`}
      busy={busy}
      successMessage={null}
      onSubmit={() => {
        go();
        return false;
      }}
    >
      <Input
        data-autofocus
        aria-label={`جستجوی ${vehicle}`}
        placeholder={vehicle === "خودرو" ? "TU5، پراید، ۲۰۶ …" : "نام یا مدل…"}
        value={text}
        onChange={(e) => setText(e.target.value)}
      />
      {search.length > 1 && <QueryError query={found} />}
      {rows.length > 0 && (
        <ul className="mt-3 max-h-64 overflow-y-auto text-sm">
          {rows.map((v) => (
            <li key={v.id} className="border-b border-gray-100 py-1 dark:border-gray-800">{`${v.make} — ${v.title}`}</li>
          ))}
        </ul>
      )}
    </FormDialog>
  );
}
