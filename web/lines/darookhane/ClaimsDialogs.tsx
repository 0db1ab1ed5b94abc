"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Check,
  Code,
  CodeOption,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  Select,
  Table,
  Td,
  useFormState,
  TableHead,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { personField, type EntityId, type Person } from "@/shared/lookups";
import {
  formatJalali,
  formatMoney,
  readPercent,
  sumAmounts,
  toPersianDigits,
  bpToPercentText,
  serviceRialOrZero,
} from "@/framework/value";
import { INSURER_KINDS, type PharmacyInsurer } from "./shared";
import { insurerClaimsSettlement, pendingPrescriptionsQuery, saveInsurer } from "./queries";

export function PendingPanel({ insurer, onClose }: { insurer: PharmacyInsurer; onClose: () => void }) {
  const { can } = useSession();
  const pending = useQuery(pendingPrescriptionsQuery(insurer.personId));
  // Every row counts until the user ticks or unticks one; from then on the ticks rule.
  const [picked, setPicked] = useState<EntityId[] | null>(null);
  const [settling, setSettling] = useState(false);
  const rows = pending.data ?? [];
  const chosen = picked === null ? rows : rows.filter((r) => picked.includes(r.id));
  const toggle = (id: EntityId) => {
    const current = picked ?? rows.map((r) => r.id);
    setPicked(current.includes(id) ? current.filter((x) => x !== id) : [...current, id]);
  };
  const total = sumAmounts(chosen.map((r) => r.insurerShare));

  return (
    <Card
      title={`نسخه‌های تسویه‌نشده ${insurer.name}`}
      actions={
        can("treasury.receive") && (
          <Button disabled={chosen.length === 0} onClick={() => setSettling(true)}>
            {`ثبت دریافت (${toPersianDigits(chosen.length)} نسخه)`}
          </Button>
        )
      }
    >
      <ListView query={pending} items={pending.data} empty={{ title: "نسخه تسویه‌نشده‌ای نیست" }}>
        {(list) => (
          <Table>
            <TableHead columns={["", "نسخه", "تاریخ", "بیمار", "کد نسخه", "جمع", "سهم بیمه"]} />
            <tbody>
              {list.map((r) => (
                <tr key={r.id}>
                  <Td>
                    <Check
                      aria-label={`انتخاب نسخه ${toPersianDigits(r.number)}`}
                      checked={chosen.some((c) => c.id === r.id)}
                      onCheckedChange={() => toggle(r.id)}
                    />
                  </Td>
                  <Td>{toPersianDigits(r.number)}</Td>
                  <Td>{formatJalali(new Date(r.createdAt), "yyyy/MM/dd")}</Td>
                  <Td>{r.patient || "آزاد"}</Td>
                  <Td>
                    <Code>{r.eCode}</Code>
                  </Td>
                  <Td>
                    <Money value={r.total} />
                  </Td>
                  <Td>
                    <Money value={r.insurerShare} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      <SettleAndPost
        open={settling}
        onClose={() => setSettling(false)}
        total={total}
        allowCredit
        title={`دریافت از ${insurer.name} (مانده = کسورات)`}
        write={insurerClaimsSettlement(insurer.personId, chosen.map((r) => r.id))}
        success={(answer) => {
          const deduction = serviceRialOrZero((answer as { deduction?: string } | null)?.deduction);
          return deduction !== 0n ? `تسویه با ${formatMoney(deduction)} ریال کسورات ثبت شد` : "تسویه ثبت شد";
        }}
        onDone={onClose}
      />
    </Card>
  );
}

interface InsurerForm {
  person: Person | null;
  code: string;
  percent: string;
  active: boolean;
}

export function InsurerDialog({ insurer, onClose }: { insurer: PharmacyInsurer | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<InsurerForm>(() => ({
    person: null,
    code: insurer?.code ?? "tamin",
    percent: insurer ? bpToPercentText(insurer.coverBp) : "70",
    active: insurer?.isActive ?? true,
  }));
  const { person, code, percent, active } = form.values;
  const cover = readPercent(percent);
  const personId = insurer?.personId ?? person?.id ?? null;

  return (
    <FormDialog
      open
      onClose={onClose}
      title={insurer ? "ویرایش بیمه‌گر" : "بیمه‌گر جدید"}
      submitLabel="ذخیره"
      form={form}
      fields={[
        insurer
          ? { kind: "custom", key: "person", render: () => <Field label="شخص بیمه‌گر"><Input value={insurer.name} readOnly /></Field> }
          : personField<InsurerForm>("person", { label: "شخص بیمه‌گر", placeholder: "سازمان بیمه‌گر…" }),
        {
          // A kind this list does not know (set elsewhere) is kept and shown by its code.
          kind: "custom",
          key: "code",
          render: ({ values, set }) => (
            <Field label="نوع">
              <Select value={values.code} onChange={(e) => set("code", e.target.value)}>
                {INSURER_KINDS.map((k) => (
                  <option key={k.value} value={k.value}>
                    {k.label}
                  </option>
                ))}
                {!INSURER_KINDS.some((k) => k.value === values.code) && <CodeOption value={values.code} code={values.code} label="" />}
              </Select>
            </Field>
          ),
        },
        { kind: "number", name: "percent", label: "درصد تعهد", rule: "percentBp" },
        { kind: "check", name: "active", label: "فعال" },
      ]}
      submitDisabled={personId === null || !cover.ok}
      missing={[personId === null && "شخص بیمه‌گر"]}
      submitDisabledReason={!cover.ok ? { text: "«درصد تعهد» را اصلاح کنید", field: "درصد تعهد" } : undefined}
      successMessage="بیمه‌گر ذخیره شد"
      onSubmit={async () => {
        if (personId === null || !cover.ok) return false;
        await saveInsurer(qc, { personId, code, coverBp: cover.bp, isActive: active });
      }}
    />
  );
}
