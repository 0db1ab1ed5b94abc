"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Code, CodeInput, Field, FormDialog, Input, NumberInput, useFormState } from "@/frame/ui";
import { readTypedNumber } from "@/framework/value";
import { COMMODITY_CODE } from "./model";
import { addCommodity } from "./queries";

interface CommodityForm {
  name: string;
  code: string;
  unit: string;
  maxAge: string;
  isPublic: boolean;
}

const newCommodity = (): CommodityForm => ({ name: "", code: "", unit: "گرم", maxAge: "60", isPublic: true });

export function CommodityDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<CommodityForm>(newCommodity);
  const { name, code, unit, maxAge, isPublic } = form.values;
  const maxAgeRead = readTypedNumber(maxAge, "count");
  const ready = COMMODITY_CODE.test(code) && name.trim() !== "" && unit.trim() !== "" && maxAgeRead.ok;

  const submit = async () => {
    if (!ready || !maxAgeRead.ok) return false;
    const maxAgeMin = maxAgeRead.value === null ? 60 : Number(maxAgeRead.value);
    await addCommodity(qc, { code, name: name.trim(), unit: unit.trim(), maxAgeMin, isPublic });
    form.reset(newCommodity());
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
          : !maxAgeRead.ok
            ? { text: "«اعتبار نرخ» را اصلاح کنید", field: "اعتبار نرخ" }
            : undefined
      }
      successMessage="کالای پایه ذخیره شد"
      onSubmit={submit}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "name",
          render: ({ values, set }) => (
            <Field label="نام">
              <Input aria-label="نام کالای پایه" placeholder="طلای ۱۸ عیار" value={values.name} onChange={(e) => set("name", e.target.value)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "code",
          // The code is kept in lower case as typed.
          render: ({ values, set }) => (
            <Field
              label="کد لاتین"
              hint={
                <>
                  مثلاً <Code>gold18</Code> یا <Code>usd</Code>
                </>
              }
            >
              <CodeInput aria-label="کد کالای پایه" value={values.code} onChange={(e) => set("code", e.target.value.toLowerCase())} />
            </Field>
          ),
        },
        { kind: "text", name: "unit", label: "واحد نرخ" },
        {
          kind: "custom",
          key: "maxAge",
          render: ({ values, set }) => (
            <Field label="اعتبار نرخ (دقیقه)" hint="بعد از آن فروش تا ثبت نرخ جدید متوقف می‌شود">
              <NumberInput aria-label="اعتبار نرخ" text={values.maxAge} onTextChange={(text) => set("maxAge", text)} />
            </Field>
          ),
        },
        { kind: "check", name: "isPublic", label: "نمایش در تابلوی عمومی" },
      ]}
    />
  );
}
