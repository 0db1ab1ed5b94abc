"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, NumberInput } from "@/frame/ui";
import { readTypedNumber, type TypedNumber } from "@/framework/value";
import { COMMODITY_CODE } from "./model";
import { rateKeys } from "./queries";

type Typed = { text: string; reading: TypedNumber };

export function CommodityDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState("");
  const [code, setCode] = useState("");
  const [unit, setUnit] = useState("گرم");
  const [maxAge, setMaxAge] = useState<Typed>({ text: "60", reading: readTypedNumber("60", "count") });
  const [isPublic, setIsPublic] = useState(true);
  const ready = COMMODITY_CODE.test(code) && name.trim() !== "" && unit.trim() !== "" && maxAge.reading.ok;

  const reset = () => {
    setName("");
    setCode("");
    setUnit("گرم");
    setMaxAge({ text: "60", reading: readTypedNumber("60", "count") });
    setIsPublic(true);
  };

  const submit = async () => {
    if (!ready || !maxAge.reading.ok) return false;
    const maxAgeMin = maxAge.reading.value === null ? 60 : Number(maxAge.reading.value);
    await apiRequest("/x/rates/commodities", {
      method: "POST",
      body: { code, name: name.trim(), unit: unit.trim(), maxAgeMin, isPublic },
    });
    reset();
    await invalidateAfterWrite(qc, rateKeys.board);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="کالای پایه جدید"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام", code === "" && "کد لاتین", unit.trim() === "" && "واحد نرخ"]}
      submitDisabledReason={
        code !== "" && !COMMODITY_CODE.test(code)
          ? { text: "«کد لاتین» را با حروف و رقم لاتین بنویسید", field: "کد لاتین" }
          : !maxAge.reading.ok
            ? { text: "«اعتبار نرخ» را اصلاح کنید", field: "اعتبار نرخ" }
            : undefined
      }
      successMessage="کالای پایه ذخیره شد"
      onSubmit={submit}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input aria-label="نام کالای پایه" placeholder="طلای ۱۸ عیار" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="کد لاتین" hint="مثلاً gold18 یا usd">
          <CodeInput aria-label="کد کالای پایه" value={code} onChange={(e) => setCode(e.target.value.toLowerCase())} />
        </Field>
        <Field label="واحد نرخ">
          <Input aria-label="واحد نرخ" value={unit} onChange={(e) => setUnit(e.target.value)} />
        </Field>
        <Field label="اعتبار نرخ (دقیقه)" hint="بعد از آن فروش تا ثبت نرخ جدید متوقف می‌شود">
          <NumberInput aria-label="اعتبار نرخ" text={maxAge.text} onTextChange={(text, reading) => setMaxAge({ text, reading })} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={isPublic} onChange={(e) => setIsPublic(e.target.checked)} />
          نمایش در تابلوی عمومی
        </label>
      </div>
    </FormDialog>
  );
}
