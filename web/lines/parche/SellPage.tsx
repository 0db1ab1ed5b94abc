"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { joinParts, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { GARMENTS, SIZE_FACTORS, yardage, metres } from "./model";
import { PARCHE_FABRICS_KEY, parcheFabricsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.PARCHE_LINE);

// The dialogs come once the page is idle, or when first opened.
const SaleDialog = lazyDialog(() => import("./SaleDialogs").then((m) => m.SaleDialog));

export { PARCHE_FABRICS_KEY };

export function SellPage() {
  return (
    <LineGate line={loadLine}>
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
  usePreloadWhenIdle(SaleDialog);
  const toggle = (id: string) => setPicked((now) => (now.includes(id) ? now.filter((x) => x !== id) : [...now, id]));

  return (
    <div className="space-y-4">
      <PageHeader
        title="فروش متری و تکه‌ها"
        description="فروش پارچه به متر، تکه‌های ته طاقه و برآورد متراژ"
        actions={
          can("sales.invoice.create") &&
          list.isSuccess && (
            <PageAction onClick={() => setSelling(true)}>
              {ticked.length > 0 ? `فروش (${toPersianDigits(ticked.length)} تکه)` : "فروش"}
            </PageAction>
          )
        }
      />
      <Card>
        <ListView
          query={list}
          items={fabrics}
          empty={{ title: "طاقه‌ای ثبت نشده", description: "طاقه‌ها را در صفحه ابعادی ثبت کنید.", action: { label: "صفحه ابعادی", href: "/x/dimensional" } }}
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
                              تکه <Code>{r.code}</Code>: {metres(r.remainingM)}
                            </label>
                          ) : (
                            <Badge key={r.id} tone="neutral">
                              <Code>{r.code}</Code>: {metres(r.remainingM)}
                            </Badge>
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
