"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Card,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  ScopeAction,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, type NumberRule } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { netGrams, trimThousandths, weighAmount } from "./model";
import { kgText } from "./shared";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import { weighQuery, weighSaleSettlement } from "./queries";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

// The settlement comes once the page is idle, or when first opened.

/** The price per tonne of an item priced per kilogram; null without a readable price. */
function itemPricePerTon(item: Item | null): bigint | null {
  if (!item) return null;
  try {
    return 1000n * BigInt(item.salePrice);
  } catch {
    return null;
  }
}

/** A typed weight or count as the service takes it: empty is 0. */
const typed = (text: string, rule: NumberRule = "quantity") => typedNumberOr(text, rule, 0) ?? 0;

export function WeighPage() {
  const { can } = useSession();
  const tickets = useQuery(weighQuery());
  return (
    <div className="space-y-4">
      <PageHeader title="فروش باسکولی" description="وزن پر و خالی کامیون، کسر وزن کیسه و فاکتور به نرخ هر تن" />
      {can("sales.invoice.create") && <NewWeighing />}
      <Card title="قبض‌های باسکول">
        <ListView query={tickets} items={tickets.data} empty={{ title: "قبضی ثبت نشده", description: can("sales.invoice.create") ? "اولین توزین را در «توزین جدید» ثبت کنید." : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "زمان", { title: "پلاک", kind: "code" }, "مشتری", "کالا", "پر", "خالی", "کیسه", "خالص", "نرخ تن", "مبلغ"]} />
              <tbody>
                {rows.map((t) => (
                  <tr key={t.id}>
                    <Td>{toPersianDigits(t.number)}</Td>
                    <Td>{formatJalali(t.createdAt, "d MMMM HH:mm")}</Td>
                    <Td kind="code">{t.plate}</Td>
                    <Td>{t.customer}</Td>
                    <Td>{t.item}</Td>
                    <Td>{kgText(t.grossKg)}</Td>
                    <Td>{kgText(t.tareKg)}</Td>
                    <Td>{kgText(t.bags)}</Td>
                    <Td className="font-bold">{kgText(t.netKg)}</Td>
                    <Td>
                      <Money value={t.pricePerTon} />
                    </Td>
                    <Td>
                      <Money value={t.amount} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
    </div>
  );
}

function NewWeighing() {
  const [person, setPerson] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [typedPrice, setTypedPrice] = useState<bigint | null>(null);
  const [plate, setPlate] = useState("");
  const [driver, setDriver] = useState("");
  const [gross, setGross] = useState("");
  const [tare, setTare] = useState("");
  const [bags, setBags] = useState("");
  const [bagKg, setBagKg] = useState("0.15");
  const [settling, setSettling] = useState(false);
  usePreloadWhenIdle(SettleAndPost);

  const pricePerTon = typedPrice ?? itemPricePerTon(item);
  const grams = netGrams(gross, tare, bags, bagKg);
  const net = grams !== null && grams > 0n ? grams : null;
  const amount = net !== null && pricePerTon !== null ? weighAmount(net, pricePerTon) : null;
  const ready = person !== null && item !== null && plate.trim().length >= 2 && net !== null && amount !== null && amount !== 0n;

  const body: Record<string, unknown> = {
    personId: person?.id,
    itemId: item?.id,
    plate: plate.trim(),
    grossKg: typed(gross),
    tareKg: typed(tare),
    bags: typed(bags, "count"),
    bagKg: typed(bagKg),
    pricePerTon: pricePerTon?.toString(),
  };
  if (driver.trim()) body.driver = driver.trim();

  return (
    <Card title="توزین جدید">
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" role="customer" value={person} onChange={setPerson} />
        </Field>
        <Field label="کالا">
          <ItemPicker
            label="کالا"
            placeholder="خوراک…"
            value={item}
            onChange={(next) => {
              if (String(next?.id ?? "") !== String(item?.id ?? "")) setTypedPrice(null);
              setItem(next);
            }}
          />
        </Field>
        <Field label="نرخ هر تن">
          <MoneyInput aria-label="نرخ هر تن" value={pricePerTon} onValueChange={setTypedPrice} />
        </Field>
        <Field label="پلاک">
          <Input kind="code" aria-label="پلاک" value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="راننده">
          <Input aria-label="راننده" value={driver} onChange={(e) => setDriver(e.target.value)} />
        </Field>
        <Field label="وزن پر (کیلو)">
          <NumberInput aria-label="وزن پر (کیلو)" rule="quantity" text={gross} onTextChange={setGross} />
        </Field>
        <Field label="وزن خالی (کیلو)">
          <NumberInput aria-label="وزن خالی (کیلو)" rule="quantity" text={tare} onTextChange={setTare} />
        </Field>
        <Field label="تعداد کیسه">
          <NumberInput aria-label="تعداد کیسه" rule="count" text={bags} onTextChange={setBags} />
        </Field>
        <Field label="وزن کیسه">
          <NumberInput aria-label="وزن کیسه" rule="quantity" text={bagKg} onTextChange={setBagKg} />
        </Field>
      </div>
      <div className="mt-3 flex flex-wrap items-center justify-between gap-2">
        <p role="status" aria-label="وزن خالص">
          وزن خالص: {net === null ? "—" : `${kgText(trimThousandths(net))} کیلو`}
          {amount !== null && (
            <>
              ، مبلغ <Money value={amount} />
            </>
          )}
        </p>
        <ScopeAction disabled={!ready} onClick={() => setSettling(true)}>
          ثبت و فاکتور
        </ScopeAction>
      </div>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={amount}
          allowCredit
          title={`فروش باسکولی — ${item.name}`}
          write={weighSaleSettlement(body)}
          success={(answer) => {
            const a = (answer ?? {}) as { number?: unknown; invoiceNumber?: unknown };
            return `قبض باسکول ${toPersianDigits(a.number ?? "")} — فاکتور ${toPersianDigits(a.invoiceNumber ?? "")} صادر شد`;
          }}
          onDone={() => {
            setPlate("");
            setDriver("");
            setGross("");
            setTare("");
            setBags("");
          }}
        />
      )}
    </Card>
  );
}
