"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
} from "@/frame/ui";
import { FormThenSettle, SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { joinParts, readTypedNumber, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { lineMeasure, rialsOrZero } from "@/archetypes/shared/lineKit";
import { PARCHE_LINE } from "./config";
import { GARMENTS, METRE_RULE, SIZE_FACTORS, estimateTotal, yardage, type FabricStock } from "./model";
import { PARCHE_FABRICS_KEY, parcheFabricsQuery } from "./queries";

export { PARCHE_FABRICS_KEY };

/** Metres on screen: at most two decimals, grouped, Persian digits and "٫". */
const metres = (value: number) => lineMeasure(value, 2).replace(".", "٫");

export function SellPage() {
  return (
    <LineGate line={PARCHE_LINE}>
      <Sell />
    </LineGate>
  );
}

function Sell() {
  const { can } = useSession();
  const list = useQuery(parcheFabricsQuery());
  const fabrics = list.data?.fabrics ?? undefined;
  const [picked, setPicked] = useState<string[]>([]);
  // A ticked remnant that left the list (sold meanwhile) no longer counts.
  const ticked = picked.filter((id) => (fabrics ?? []).some((f) => f.rolls.some((r) => r.id === id && r.status === "remnant")));
  const [selling, setSelling] = useState(false);
  const toggle = (id: string) => setPicked((now) => (now.includes(id) ? now.filter((x) => x !== id) : [...now, id]));

  return (
    <div className="space-y-4">
      <PageHeader
        title="فروش متری و تکه‌ها"
        description="فروش پارچه به متر، تکه‌های ته طاقه و برآورد متراژ"
        actions={
          can("sales.invoice.create") &&
          list.isSuccess && (
            <Button onClick={() => setSelling(true)}>
              {ticked.length > 0 ? `فروش (${toPersianDigits(ticked.length)} تکه)` : "فروش"}
            </Button>
          )
        }
      />
      <Card>
        <ListView
          query={list}
          items={fabrics}
          empty={{ title: "طاقه‌ای ثبت نشده", description: "طاقه‌ها را در صفحه ابعادی ثبت کنید." }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>پارچه</Th>
                  <Th>هر متر</Th>
                  <Th>طاقه‌ها (متر باقیمانده)</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((f) => (
                  <tr key={f.id} data-testid={`fabric-${f.id}`}>
                    <Td>
                      <div>{f.name}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">
                        {joinParts([
                          f.attrs?.material || null,
                          f.attrs?.widthCm ? `عرض ${toPersianDigits(f.attrs.widthCm)}` : null,
                        ])}
                      </div>
                    </Td>
                    <Td>
                      <Money value={f.pricePerM} />
                      <div className="text-xs text-gray-500 dark:text-gray-400">
                        {"تکه "}
                        <Money value={f.remnantPricePerM} />
                      </div>
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-2">
                        {f.rolls.map((r) =>
                          r.status === "remnant" ? (
                            <label
                              key={r.id}
                              className="flex items-center gap-1 rounded border border-amber-400 px-2 py-0.5 text-sm"
                            >
                              <input type="checkbox" checked={ticked.includes(r.id)} onChange={() => toggle(r.id)} />
                              {`تکه ${r.code}: ${metres(r.remainingM)}`}
                            </label>
                          ) : (
                            <Badge key={r.id} tone="neutral">{`${r.code}: ${metres(r.remainingM)}`}</Badge>
                          ),
                        )}
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <YardageCard />
      {selling && (
        <SaleDialog
          fabrics={fabrics ?? []}
          ticked={ticked}
          onClose={() => setSelling(false)}
          onSold={() => setPicked([])}
        />
      )}
    </div>
  );
}

type Row = { itemId: string; meters: string };

function SaleDialog({
  fabrics,
  ticked,
  onClose,
  onSold,
}: {
  fabrics: FabricStock[];
  ticked: string[];
  onClose: () => void;
  onSold: () => void;
}) {
  const [person, setPerson] = useState<Person | null>(null);
  const [rows, setRows] = useState<Row[]>(() => (ticked.length > 0 ? [] : [{ itemId: "", meters: "" }]));
  const edit = (i: number, change: Partial<Row>) => setRows((now) => now.map((r, j) => (j === i ? { ...r, ...change } : r)));

  const fabricOf = (id: string) => fabrics.find((f) => f.id === id);
  const counted = rows.flatMap((r) => {
    const read = readTypedNumber(r.meters, METRE_RULE);
    const fabric = fabricOf(r.itemId);
    if (!fabric || !read.ok || read.value === null || read.value <= 0n) return [];
    return [{ itemId: r.itemId, meters: read.text, price: rialsOrZero(fabric.pricePerM) }];
  });
  const remnants = fabrics.flatMap((f) =>
    f.rolls
      .filter((r) => ticked.includes(r.id))
      .map((r) => ({ id: r.id, fabric: f.name, code: r.code, meters: r.remainingM, price: rialsOrZero(f.remnantPricePerM) })),
  );
  const total = estimateTotal(counted, remnants);
  const ready = person !== null && (counted.length > 0 || remnants.length > 0);

  return (
    <SettleFormDialog
      title="فروش پارچه"
      submitLabel="تسویه"
      submitDisabled={!ready}
      wide
      onClose={onClose}
      onDone={onSold}
      settle={{
        title: `فروش پارچه — ${person?.displayName ?? ""}`,
        total,
        allowCredit: true,
        path: "/parche/sell",
        body: {
          personId: person?.id ?? "",
          lines: counted.map((r) => ({ itemId: r.itemId, meters: Number(r.meters) })),
          remnantRollIds: remnants.map((r) => r.id),
        },
        member: "payments",
        success: (answer) => `فاکتور ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت و برش‌ها انجام شد`,
        invalidate: [PARCHE_FABRICS_KEY],
      }}
    >
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        {rows.map((r, i) => (
          <div key={i} className="flex items-end gap-2">
            <Field label="پارچه">
              <Select aria-label={`پارچه ${toPersianDigits(i + 1)}`} value={r.itemId} onChange={(e) => edit(i, { itemId: e.target.value })}>
                <option value="">انتخاب…</option>
                {fabrics.map((f) => (
                  <option key={f.id} value={f.id}>
                    {f.name}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="متر">
              <NumberInput
                aria-label={`متر ${toPersianDigits(i + 1)}`}
                rule={METRE_RULE}
                text={r.meters}
                onTextChange={(meters) => edit(i, { meters })}
              />
            </Field>
            <Button
              variant="ghost"
              size="sm"
              aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`}
              onClick={() => setRows((now) => now.filter((_, j) => j !== i))}
            >
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        ))}
        <Button variant="secondary" size="sm" onClick={() => setRows((now) => [...now, { itemId: "", meters: "" }])}>
          <Plus className="size-4" aria-hidden /> ردیف متری
        </Button>
        {remnants.length > 0 && (
          <p className="text-sm">
            {"تکه‌ها: " + remnants.map((r) => `${r.fabric} ${r.code} (${metres(r.meters)} متر)`).join("، ")}
          </p>
        )}
        <p className="font-semibold">
          {"جمع تقریبی: "}
          <Money value={total} />
        </p>
      </div>
    </SettleFormDialog>
  );
}

function YardageCard() {
  const [garment, setGarment] = useState<string>("manto");
  const [size, setSize] = useState<string>("M");
  const [width, setWidth] = useState("150");
  const [count, setCount] = useState("1");
  const base = GARMENTS.find((g) => g.key === garment)?.base ?? "0";
  const factor = SIZE_FACTORS.find((s) => s.key === size)?.factor ?? "1";
  const need = yardage(base, factor, width, count);
  return (
    <Card title="برآورد متراژ">
      <div className="grid gap-3 md:grid-cols-4">
        <Field label="لباس">
          <Select aria-label="لباس" value={garment} onChange={(e) => setGarment(e.target.value)}>
            {GARMENTS.map((g) => (
              <option key={g.key} value={g.key}>
                {g.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="سایز">
          <Select aria-label="سایز" value={size} onChange={(e) => setSize(e.target.value)}>
            {SIZE_FACTORS.map((s) => (
              <option key={s.key} value={s.key}>
                {s.key}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="عرض پارچه (سانتی‌متر)">
          <Input aria-label="عرض پارچه (سانتی‌متر)" dir="ltr" value={width} onChange={(e) => setWidth(e.target.value)} />
        </Field>
        <Field label="تعداد">
          <Input aria-label="تعداد" dir="ltr" value={count} onChange={(e) => setCount(e.target.value)} />
        </Field>
      </div>
      {need !== null && <p className="mt-3 font-semibold">{`متراژ لازم: ${toPersianDecimal(need)} متر`}</p>}
    </Card>
  );
}
