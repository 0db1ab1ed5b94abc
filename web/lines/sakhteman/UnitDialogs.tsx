"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Button,
  Code,
  Field,
  FormDialog,
  Input,
  NumberInput,
  Money,
  MoneyInput,
  RecordView,
  RowRemoveButton,
  StatusBadge,
  Table,
  Td,
  jalaliText,
  todayIso,
  useBusyAction,
  useRowEditor,
  useToast,
  ViewDialog,
  useFormState,
} from "@/frame/ui";
import { readLineNumber, toPersianDigits, readServiceRial } from "@/framework/value";
import { SettleAndPost, SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { createBuildingProject, deliverPresale, presaleContractQuery, presaleSettlement, presalePaymentSettlement } from "./queries";
import { type BuildingUnit, INSTALMENT_STATE, defaultDownPayment, readFloor, readInstalmentCount } from "./model";

export function PresaleDialog({ unit, onClose }: { unit: BuildingUnit; onClose: () => void }) {
  const price = readServiceRial(unit.price) ?? 0n;
  const form = useFormState(() => ({ person: null as Person | null, down: defaultDownPayment(price) as bigint | null, count: "12" }));
  const { person, down, count: countText } = form.values;
  const count = readInstalmentCount(countText);
  const ready = person !== null && down !== null && down !== 0n && count !== null;

  return (
    <SettleFormDialog
      onClose={onClose}
      title={
        <>
          پیش‌فروش واحد <Code>{unit.code}</Code>
        </>
      }
      submitLabel="دریافت پیش‌پرداخت و ثبت"
      submitDisabled={!ready}
      missing={[person === null && "خریدار", down === null && "پیش‌پرداخت"]}
      submitDisabledReason={
        down === 0n
          ? { text: "«پیش‌پرداخت» باید بیشتر از صفر باشد", field: "پیش‌پرداخت" }
          : count === null
            ? { text: "«تعداد اقساط ماهانه» را اصلاح کنید", field: "تعداد اقساط ماهانه" }
            : undefined
      }
      settle={
        ready
          ? {
              total: down,
              allowCredit: false,
              title: (
                <>
                  پیش‌پرداخت واحد <Code>{unit.code}</Code>
                </>
              ),
              // The first instalment's date is the device's own day, not the UTC one.
              write: presaleSettlement({ unitId: unit.id, personId: person.id, downPayment: down.toString(), count, firstDate: todayIso() }),
              success: (answer) => `قرارداد پیش‌فروش ${toPersianDigits(String((answer as { number?: unknown }).number ?? ""))} ثبت شد`,
            }
          : null
      }
      form={form}
      fields={[
        {
          kind: "custom",
          key: "price",
          render: () => (
            <p className="text-sm">
              {"قیمت واحد "}
              <Money value={price} className="font-bold" />
            </p>
          ),
        },
        personField<typeof form.values>("person", { label: "خریدار" }),
        { kind: "money", name: "down", label: "پیش‌پرداخت" },
        {
          kind: "custom",
          key: "count",
          render: ({ values, set }) => (
            <Field label="تعداد اقساط ماهانه" error={count === null ? "عدد نامعتبر: " + values.count : undefined}>
              <Input dir="ltr" inputMode="numeric" value={values.count} onChange={(e) => set("count", e.target.value)} />
            </Field>
          ),
        },
      ]}
    />
  );
}

export function ContractDialog({ id, onClose }: { id: string; onClose: () => void }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const contract = useQuery(presaleContractQuery(id));
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const c = contract.data;
  const active = c?.status === "active";
  const receiving = active && can("treasury.receive");
  const delivering = active && can("sales.invoice.create");

  const deliver = () =>
    run("deliver", async () => {
      try {
        const answer = await deliverPresale(qc, id);
        toast(`واحد تحویل شد — فاکتور ${toPersianDigits(String(answer?.number ?? ""))}`, "success");
        onClose();
      } catch (error) {
        toast(errorText(error), "error");
      }
    });

  return (
    <>
      <ViewDialog
        open={!settling}
        wide
        onClose={onClose}
        title={c ? `قرارداد ${toPersianDigits(String(c.number))}` : "قرارداد"}
        // Enter in the instalment's box takes the instalment, never the handover.
        actions={[
          receiving && { label: "دریافت قسط", disabled: amount === null || amount === 0n, onClick: () => setSettling(true) },
          delivering && {
            label: "تحویل واحد",
            loading: busy === "deliver",
            disabled: busy !== null,
            onClick: () => void deliver(),
          },
        ]}
      >
        <RecordView query={contract}>
          {(c) => (
            <div className="space-y-3">
              <p className="text-sm" data-testid="contract-figures">
                {"مبلغ "}
                <Money value={c.price} />
                {"، دریافتی "}
                <Money value={c.paid} />
                {"، مانده "}
                <Money value={c.remaining} className="font-bold" />
              </p>
              <Table>
                <TableHead columns={["سررسید", "مبلغ", "پرداختی", "وضعیت"]} />
                <tbody>
                  {c.schedule.map((s, i) => (
                    <tr key={`${s.dueDate}-${i}`}>
                      <Td>{jalaliText(s.dueDate)}</Td>
                      <Td>
                        <Money value={s.amount} />
                      </Td>
                      <Td>
                        <Money value={s.paid} />
                      </Td>
                      <Td>
                        <StatusBadge map={INSTALMENT_STATE} value={s.state} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
              {receiving && (
                <Field label="مبلغ قسط">
                  <MoneyInput value={amount} onValueChange={setAmount} />
                </Field>
              )}
            </div>
          )}
        </RecordView>
      </ViewDialog>
      {receiving && amount !== null && amount !== 0n && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title="دریافت قسط"
          write={presalePaymentSettlement(id)}
          success="قسط دریافت شد"
          closeOnFailure
          onDone={() => setAmount(null)}
        />
      )}
    </>
  );
}

export interface UnitRow {
  code: string;
  floor: string;
  area: string;
  price: bigint | null;
}

export const rowArea = (r: UnitRow) => {
  const read = readLineNumber(r.area);
  return read.ok ? (read.value ?? 0) : Number.NaN;
};

/** A unit row counts with a code, an area above 0 and a price that is present and not 0. */
export const unitCounts = (r: UnitRow) => r.code.trim() !== "" && rowArea(r) > 0 && r.price !== null && r.price !== 0n;

export function NewProjectDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ code: "", name: "" });
  const { code, name } = form.values;
  const shown = useRef<readonly UnitRow[]>([]);
  const rows = useRowEditor<UnitRow>({
    initial: () => [{ code: "1", floor: "1", area: "", price: null }],
    // A new row is numbered after the rows there are and takes the last row's price per metre.
    empty: () => {
      const last = shown.current[shown.current.length - 1];
      return { code: String(shown.current.length + 1), floor: "1", area: "", price: last?.price ?? null };
    },
    isValid: unitCounts,
  });
  shown.current = rows.rows;
  const refused = rows.rows.some((r) => readFloor(r.floor) === null || !readLineNumber(r.area).ok);
  const ready = code.trim() !== "" && name.trim().length >= 2 && rows.valid.length > 0 && !refused;

  const save = async () => {
    await createBuildingProject(qc, {
      code,
      name,
      units: rows.valid.map((r) => ({ code: r.code, floor: readFloor(r.floor) ?? 0, areaM2: rowArea(r), pricePerM2: (r.price ?? 0n).toString() })),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="پروژه جدید"
      submitDisabled={!ready}
      missing={[code.trim() === "" && "کد پروژه", name.trim() === "" && "نام"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : refused
            ? "طبقه و متراژ واحدها را اصلاح کنید"
            : rows.valid.length === 0
              ? "دست‌کم یک واحد بیفزایید"
              : undefined
      }
      successMessage="پروژه ساخته شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        { kind: "code", name: "code", label: "کد پروژه" },
        { kind: "text", name: "name", label: "نام" },
      ]}
    >
      <div className="mt-3 space-y-2">
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label="واحد">
                <Input aria-label={`واحد ردیف ${n}`} kind="code" value={row.code} onChange={(e) => rows.update(i, { code: e.target.value })} />
              </Field>
              <Field label="طبقه" error={readFloor(row.floor) === null ? "عدد نامعتبر: " + row.floor : undefined}>
                <Input aria-label={`طبقه ردیف ${n}`} dir="ltr" inputMode="numeric" value={row.floor} onChange={(e) => rows.update(i, { floor: e.target.value })} />
              </Field>
              <Field label="متراژ">
                <NumberInput aria-label={`متراژ ردیف ${n}`} dir="ltr" rule="lineQuantity" text={row.area} onTextChange={(area) => rows.update(i, { area })} />
              </Field>
              <Field label="قیمت هر متر">
                <MoneyInput aria-label={`قیمت هر متر ردیف ${n}`} value={row.price} onValueChange={(price) => rows.update(i, { price })} />
              </Field>
              <RowRemoveButton rows={rows} index={i} />
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          واحد
        </Button>
      </div>
    </FormDialog>
  );
}
