"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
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
  Th,
  NumberInput,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type EntityId, type Person } from "@/shared/lookups";
import {
  formatJalali,
  formatMoney,
  readPercent,
  sumAmounts,
  toPersianDigits,
  bpToPercentText,
} from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { INSURERS_KEY, INSURER_KINDS, pendingKey, type PharmacyInsurer } from "./shared";
import { pendingPrescriptionsQuery } from "./queries";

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
            <thead>
              <tr>
                <Th />
                <Th>نسخه</Th>
                <Th>تاریخ</Th>
                <Th>بیمار</Th>
                <Th>کد نسخه</Th>
                <Th>جمع</Th>
                <Th>سهم بیمه</Th>
              </tr>
            </thead>
            <tbody>
              {list.map((r) => (
                <tr key={r.id}>
                  <Td>
                    <input
                      type="checkbox"
                      aria-label={`انتخاب نسخه ${toPersianDigits(r.number)}`}
                      checked={chosen.some((c) => c.id === r.id)}
                      onChange={() => toggle(r.id)}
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
        path="/darookhane/claims/settle"
        body={{ insurerId: insurer.personId, prescriptionIds: chosen.map((r) => r.id) }}
        member="payments"
        success={(answer) => {
          const deduction = rialsOrZero((answer as { deduction?: string } | null)?.deduction);
          return deduction !== 0n ? `تسویه با ${formatMoney(deduction)} ریال کسورات ثبت شد` : "تسویه ثبت شد";
        }}
        invalidate={[INSURERS_KEY, pendingKey(insurer.personId)]}
        onDone={onClose}
      />
    </Card>
  );
}

export function InsurerDialog({ insurer, onClose }: { insurer: PharmacyInsurer | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [code, setCode] = useState(insurer?.code ?? "tamin");
  const [percent, setPercent] = useState(insurer ? bpToPercentText(insurer.coverBp) : "70");
  const [active, setActive] = useState(insurer?.isActive ?? true);
  const cover = readPercent(percent);
  const personId = insurer?.personId ?? person?.id ?? null;

  return (
    <FormDialog
      open
      onClose={onClose}
      title={insurer ? "ویرایش بیمه‌گر" : "بیمه‌گر جدید"}
      submitLabel="ذخیره"
      submitDisabled={personId === null || !cover.ok}
      missing={[personId === null && "شخص بیمه‌گر"]}
      submitDisabledReason={!cover.ok ? { text: "«درصد تعهد» را اصلاح کنید", field: "درصد تعهد" } : undefined}
      successMessage="بیمه‌گر ذخیره شد"
      onSubmit={async () => {
        if (personId === null || !cover.ok) return false;
        await apiRequest("/darookhane/insurers", {
          method: "PUT",
          body: { personId, code, coverBp: cover.bp, isActive: active },
        });
        await invalidateAfterWrite(qc, INSURERS_KEY);
      }}
    >
      {insurer ? (
        <Field label="شخص بیمه‌گر">
          <Input value={insurer.name} readOnly />
        </Field>
      ) : (
        <Field label="شخص بیمه‌گر">
          <PersonPicker label="شخص بیمه‌گر" placeholder="سازمان بیمه‌گر…" value={person} onChange={setPerson} />
        </Field>
      )}
      <Field label="نوع">
        <Select value={code} onChange={(e) => setCode(e.target.value)}>
          {INSURER_KINDS.map((k) => (
            <option key={k.value} value={k.value}>
              {k.label}
            </option>
          ))}
          {!INSURER_KINDS.some((k) => k.value === code) && <CodeOption value={code} code={code} label="" />}
        </Select>
      </Field>
      <Field label="درصد تعهد">
        <NumberInput rule="percentBp" text={percent} onTextChange={(t) => setPercent(t)} />
      </Field>
      <label className="flex items-center gap-2 text-sm">
        <input type="checkbox" checked={active} onChange={(e) => setActive(e.target.checked)} />
        فعال
      </label>
    </FormDialog>
  );
}
