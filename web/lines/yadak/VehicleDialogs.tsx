"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, QueryError, NumberInput, Select } from "@/frame/ui";
import { toPersianDigits, NUMBER_RULES } from "@/framework/value";
import { readYear, splitAliases, vehicleWords, type VehicleModel } from "./model";
import { activeVehiclesQuery, yadakKeys } from "./queries";

export const YEAR_RULE = NUMBER_RULES.year;

export function ModelDialog({ model, onClose }: { model: Omit<VehicleModel, "parts"> | null; onClose: () => void }) {
  const qc = useQueryClient();
  const { vehicle } = vehicleWords();
  const [make, setMake] = useState(model?.make ?? "");
  const [name, setName] = useState(model?.model ?? "");
  const [trim, setTrim] = useState(model?.trim ?? "");
  const [engine, setEngine] = useState(model?.engine ?? "");
  const [from, setFrom] = useState(model?.yearFrom != null ? String(model.yearFrom) : "");
  const [to, setTo] = useState(model?.yearTo != null ? String(model.yearTo) : "");
  const [aliases, setAliases] = useState((model?.aliases ?? []).join("، "));
  const [active, setActive] = useState(model?.isActive ?? true);
  const yearFrom = readYear(from);
  const yearTo = readYear(to);
  const valid = make.trim().length >= 2 && name.trim().length >= 1 && yearFrom !== undefined && yearTo !== undefined;
  const yearError = (y: number | null | undefined, text: string) =>
    y === undefined && text.trim() !== "" ? "سال شمسی از ۱۳۰۰ تا ۱۴۹۹" : undefined;

  const save = async () => {
    const body: Record<string, unknown> = {
      make: make.trim(),
      model: name.trim(),
      trim: trim.trim(),
      engine: engine.trim(),
      aliases: splitAliases(aliases),
      isActive: active,
    };
    if (yearFrom !== null && yearFrom !== undefined) body.yearFrom = yearFrom;
    if (yearTo !== null && yearTo !== undefined) body.yearTo = yearTo;
    await apiRequest(model ? `/yadak/vehicles/${model.id}` : "/yadak/vehicles", { method: model ? "PUT" : "POST", body });
    await invalidateAfterWrite(qc, yadakKeys.vehicles, yadakKeys.vehicleParts);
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
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="سازنده">
          <Input value={make} placeholder={vehicle === "خودرو" ? "ایران‌خودرو" : "هوندا"} onChange={(e) => setMake(e.target.value)} />
        </Field>
        <Field label="مدل">
          <Input value={name} placeholder="پژو ۲۰۶" onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="تیپ">
          <Input value={trim} placeholder="تیپ ۵" onChange={(e) => setTrim(e.target.value)} />
        </Field>
        <Field label="کد موتور">
          <CodeInput value={engine} placeholder="TU5" onChange={(e) => setEngine(e.target.value)} />
        </Field>
        <Field label="از سال (شمسی)" error={yearError(yearFrom, from)}>
          <NumberInput rule={YEAR_RULE} text={from} placeholder="1384" onTextChange={(t) => setFrom(t)} />
        </Field>
        <Field label="تا سال (خالی = هنوز تولید می‌شود)" error={yearError(yearTo, to)}>
          <NumberInput rule={YEAR_RULE} text={to} onTextChange={(t) => setTo(t)} />
        </Field>
        <Field label="نام‌های رایج بازار (با ویرگول)">
          <Input value={aliases} className="code-placeholder" placeholder="۲۰۶، صندوقدار، V8" onChange={(e) => setAliases(e.target.value)} />
        </Field>
        <Field label="وضعیت">
          <Select value={active ? "1" : "0"} onChange={(e) => setActive(e.target.value === "1")}>
            <option value="1">فعال</option>
            <option value="0">غیرفعال (در جستجو نمی‌آید)</option>
          </Select>
        </Field>
      </div>
    </FormDialog>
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
