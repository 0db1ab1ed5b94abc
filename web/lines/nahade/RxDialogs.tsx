"use client";

import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { Button, FormDialog, LoadingState, Money, NumberInput, useFormState, useRowEditor, useToast } from "@/frame/ui";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { type Item, ItemPicker, type Person, personField } from "@/shared/lookups";
import { DECIMAL_RULE, MAX_RX_ROWS, decimalText, saleNotice, type PesticideRx } from "./model";
import { createRx, rxPricesQuery, rxSaleRequest, rxWritten, rxSaleSettlement } from "./queries";

export interface RxRow {
  item: Item | null;
  dose: string;
}

export function NewRxDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ farmer: null as Person | null, number: "", area: "", engineer: "", license: "", crop: "", pest: "" });
  const { farmer, number, area, engineer, license, crop, pest } = form.values;
  const rows = useRowEditor<RxRow>({
    empty: () => ({ item: null, dose: "" }),
    isValid: (r) => r.item !== null && decimalText(r.dose) !== null,
  });
  const areaHa = decimalText(area);
  const ready =
    farmer !== null &&
    number.trim() !== "" &&
    engineer.trim().length >= 2 &&
    license.trim().length >= 3 &&
    crop.trim() !== "" &&
    pest.trim() !== "" &&
    areaHa !== null &&
    rows.valid.length === rows.rows.length;

  const submit = async () => {
    const answer = await createRx({
      number: number.trim(),
      engineer: engineer.trim(),
      license: license.trim(),
      crop: crop.trim(),
      pest: pest.trim(),
      areaHa,
      personId: farmer!.id,
      lines: rows.rows.map((r) => ({ itemId: r.item!.id, dosePerHa: decimalText(r.dose) })),
    });
    const packs = (answer?.lines ?? []).map((l) => `${l.name}: ${toPersianDigits(l.qty)} بسته`).join("، ");
    toast(`نسخه ${toPersianDigits(answer?.number ?? number.trim())} ثبت شد — ${packs}`, "success");
    await rxWritten(qc);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="نسخه گیاه‌پزشک"
      submitLabel="ثبت نسخه"
      submitDisabled={!ready}
      missing={[
        farmer === null && "کشاورز",
        number.trim() === "" && "شماره نسخه",
        area.trim() === "" && "سطح زیر کشت (هکتار)",
        engineer.trim() === "" && "گیاه‌پزشک",
        license.trim() === "" && "شماره نظام مهندسی",
        crop.trim() === "" && "محصول",
        pest.trim() === "" && "آفت/بیماری",
      ]}
      submitDisabledReason={
        engineer.trim().length === 1
          ? { text: "«گیاه‌پزشک» دست‌کم دو حرف است", field: "گیاه‌پزشک" }
          : license.trim() !== "" && license.trim().length < 3
            ? { text: "«شماره نظام مهندسی» دست‌کم سه نویسه است", field: "شماره نظام مهندسی" }
            : area.trim() !== "" && areaHa === null
              ? { text: "«سطح زیر کشت» را اصلاح کنید", field: "سطح زیر کشت (هکتار)" }
              : rows.valid.length !== rows.rows.length
                ? "نهاده و مقدار هر ردیف را کامل کنید"
                : undefined
      }
      successMessage={null}
      onSubmit={submit}
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("farmer", { label: "کشاورز", role: "customer" }),
        { kind: "code", name: "number", label: "شماره نسخه" },
        { kind: "number", name: "area", label: "سطح زیر کشت (هکتار)", rule: DECIMAL_RULE },
        { kind: "text", name: "engineer", label: "گیاه‌پزشک" },
        { kind: "code", name: "license", label: "شماره نظام مهندسی" },
        { kind: "text", name: "crop", label: "محصول" },
        { kind: "text", name: "pest", label: "آفت/بیماری" },
      ]}
    >
      <fieldset className="mt-4 space-y-2">
        <legend className="mb-2 font-medium">اقلام نسخه</legend>
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-start gap-2">
              <div className="min-w-56 flex-1">
                <ItemPicker label={`نهاده ${n}`} placeholder="سم/کود…" value={row.item} onChange={(item) => rows.update(i, { item })} />
              </div>
              <div className="w-40">
                <NumberInput
                  aria-label={`مصرف در هکتار ${n}`}
                  placeholder="مصرف/هکتار"
                  rule={DECIMAL_RULE}
                  text={row.dose}
                  onTextChange={(dose) => rows.update(i, { dose })}
                />
              </div>
              {rows.canRemove && (
                <Button variant="ghost" aria-label={`حذف ردیف ${n}`} onClick={() => rows.remove(i)}>
                  ×
                </Button>
              )}
            </div>
          );
        })}
        {rows.rows.length < MAX_RX_ROWS && (
          <Button size="sm" variant="secondary" onClick={rows.add}>
            + نهاده
          </Button>
        )}
      </fieldset>
    </FormDialog>
  );
}

export function SaleDialog({ rx, onClose }: { rx: PesticideRx; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const money = useMoneySubmission();
  const [paying, setPaying] = useState(false);
  // The settlement stays mounted once opened, so a retry after a failure keeps its key.
  const [started, setStarted] = useState(false);
  const openSettlement = () => {
    setStarted(true);
    setPaying(true);
  };
  const prices = useQuery(rxPricesQuery(rx));
  // A price that cannot be read keeps the sale loading; the failure is still told.
  const failure = prices.isError ? errorText(prices.error) : null;
  useEffect(() => {
    if (failure) toast(failure, "error");
  }, [failure, toast]);
  const lines = prices.data;
  const total = (lines ?? []).reduce((sum, l) => sum + l.price * BigInt(l.qty), 0n);
  const title = `فروش نسخه ${toPersianDigits(rx.number)} — ${rx.farmer}`;
  const onCredit = async () => {
    const answer = await money.attempt(rxSaleRequest(rx.id, true), sendKeyed);
    await rxWritten(qc);
    return answer;
  };

  return (
    <>
      <FormDialog
        open={!paying}
        onClose={onClose}
        title={title}
        submitLabel="نسیه تا برداشت"
        submitDisabled={!lines}
        onSubmit={onCredit}
        successMessage={(answer) => saleNotice(answer as { number?: unknown; markup?: unknown })}
        secondaryActions={[{ label: "فروش نقدی", disabled: !lines, onClick: openSettlement }]}
      >
        {!lines ? (
          <LoadingState />
        ) : (
          <div className="space-y-2 text-sm">
            {lines.map((l, i) => (
              <div key={i} className="flex flex-wrap justify-between gap-2">
                <span>{`${l.name} — ${toPersianDecimal(l.dosePerHa)} در هکتار × ${toPersianDecimal(rx.areaHa)} ← ${toPersianDigits(l.qty)} بسته`}</span>
                <Money value={l.price * BigInt(l.qty)} />
              </div>
            ))}
            <div className="font-bold" data-testid="cash-total">
              جمع نقدی <Money value={total} />
            </div>
            <p className="text-xs text-gray-500 dark:text-gray-400">
              در فروش نسیه تا برداشت، مابه‌التفاوت ماهانه اضافه و سررسید روی تاریخ برداشت کشاورز ثبت می‌شود.
            </p>
          </div>
        )}
      </FormDialog>
      {started && (
      <SettleAndPost
        open={paying}
        onClose={() => setPaying(false)}
        total={total}
        allowCredit={false}
        title={`فروش نسخه ${toPersianDigits(rx.number)}`}
        write={rxSaleSettlement(rx.id, false)}
        closeOnFailure
        success={(answer) => saleNotice(answer as { number?: unknown; markup?: unknown })}
        onDone={onClose}
      />
      )}
    </>
  );
}
