"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  useRowEditor,
} from "@/frame/ui";
import { formatMeasure, readLineNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import {
  ItemAmountRows,
  PersonPicker,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type Person,
} from "@/shared/lookups";
import { TASISAT_KITS_KEY, tasisatKitsQuery } from "./queries";

/** An installation kit: materials and labour for one unit of work. */
export interface InstallKit {
  id: string;
  name: string;
  unitLabel: string;
  labor: string;
  estimate: string;
  lines: Array<{ itemId: string; name: string; qty: number | string }>;
}

/** The service's answer to a kit applied as a quote or a sale. */
export interface KitDocument {
  type: string;
  number: number | string;
  total: string;
}

export { TASISAT_KITS_KEY } from "./queries";
const ITEMS_KEY = "tasisat-items";

export function KitsPage() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [quoting, setQuoting] = useState<InstallKit | null>(null);
  const list = useQuery(tasisatKitsQuery());
  const selling = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="کیت نصب و پیش‌فاکتور"
        description="مصالح و اجرت هر واحد؛ پیش‌فاکتور یا فاکتور برای چند واحد"
        actions={can("inventory.items.manage") && <Button onClick={() => setCreating(true)}>کیت جدید</Button>}
      />
      <ListView query={list} items={list.data} empty={{ title: "کیتی تعریف نشده" }}>
        {(kits) => (
          <div className="grid gap-4 md:grid-cols-2">
            {kits.map((kit) => (
              <Card
                key={kit.id}
                title={kit.name}
                actions={
                  selling && (
                    <Button size="sm" aria-label={`پیش‌فاکتور ${kit.name}`} onClick={() => setQuoting(kit)}>
                      پیش‌فاکتور
                    </Button>
                  )
                }
              >
                <div className="flex flex-wrap gap-1">
                  {kit.lines.map((line) => (
                    <Badge key={line.itemId}>{`${line.name} × ${formatMeasure(line.qty, { maxDecimals: 3, grouped: true })}`}</Badge>
                  ))}
                </div>
                <p className="mt-2 text-sm">
                  {`هر ${kit.unitLabel}: اجرت `}
                  <Money value={kit.labor} />
                  {"، برآورد کل "}
                  <Money value={kit.estimate} />
                </p>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewKitDialog onClose={() => setCreating(false)} />}
      {quoting && <KitQuoteDialog kit={quoting} onClose={() => setQuoting(null)} />}
    </div>
  );
}

function KitQuoteDialog({ kit, onClose }: { kit: InstallKit; onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [countText, setCountText] = useState("1");
  const count = readLineNumber(countText, 0);
  const countValue = count.ok ? (count.value ?? 0) : 0;
  const ready = person !== null && countValue > 0;
  const order = () => ({ kitId: kit.id, count: countValue, personId: person?.id ?? null });

  const sale = useQuotedSale<KitDocument>({
    // The count prices the job; another customer keeps the quote.
    inputs: { count: countText },
    quote: () => apiRequest<KitDocument>("/tasisat/kits/apply", { method: "POST", body: { ...order(), mode: "quote" } }),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => ({ path: "/tasisat/kits/apply", body: order() }),
    title: `${kit.name} × ${toPersianDigits(countValue)}`,
    success: (answer) => `فاکتور ${toPersianDigits((answer as KitDocument).number)} صادر شد`,
    invalidate: [TASISAT_KITS_KEY],
    onSold: onClose,
  });
  const quote = sale.quote;
  // Ask the price first; with the quote in hand the same action settles it.
  const act = async () => {
    if (quote) sale.settle();
    else await sale.ask();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        onClose={onClose}
        title={kit.name}
        submitLabel={quote ? "تبدیل به فاکتور" : "صدور پیش‌فاکتور"}
        submitDisabled={quote ? person === null : !ready}
        busy={sale.quoting}
        cancelLabel="بستن"
        onSubmit={act}
      >
        <div className="grid gap-3">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Field label={`تعداد ${kit.unitLabel}`} error={count.ok ? undefined : count.error}>
            <Input dir="ltr" inputMode="numeric" value={countText} onChange={(e) => setCountText(e.target.value)} />
          </Field>
          {quote && (
            <div className="rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
              <p>{`پیش‌فاکتور ${toPersianDigits(quote.number)} صادر شد`}</p>
              <p>
                {"جمع پیش‌فاکتور "}
                <Money value={quote.total} className="font-bold" />
              </p>
            </div>
          )}
        </div>
      </FormDialog>
      {sale.dialog}
    </>
  );
}

function NewKitDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const [name, setName] = useState("");
  const [unitLabel, setUnitLabel] = useState("واحد");
  const [labor, setLabor] = useState<bigint | null>(null);
  const ready = name.trim().length >= 2 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const save = async () => {
    await apiRequest("/tasisat/kits", {
      method: "POST",
      body: {
        name,
        unitLabel,
        labor: (labor ?? 0n).toString(),
        lines: rows.valid.map((r) => ({ itemId: r.itemId, qty: itemAmount(r) })),
      },
    });
    await invalidateAfterWrite(qc, TASISAT_KITS_KEY);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="کیت نصب"
      submitDisabled={!ready}
      successMessage="کیت ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="واحد">
          <Input value={unitLabel} onChange={(e) => setUnitLabel(e.target.value)} />
        </Field>
        <Field label="اجرت هر واحد">
          <MoneyInput value={labor} onValueChange={setLabor} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قلم" amountLabel="مقدار هر واحد" />
      </div>
    </FormDialog>
  );
}
