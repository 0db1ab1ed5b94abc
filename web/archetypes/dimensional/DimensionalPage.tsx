"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { confirmed } from "@/archetypes/shared";
import { useSession } from "@/frame/session";
import {
  CodeOption,
  Badge,
  Button,
  ScopeAction,
  Card,
  Code,
  CodeInput,
  EmptyState,
  Field,
  ListView,
  NumberInput,
  PageHeader,
  RefusalScope,
  Select,
  Table,
  TableHead,
  Td,
  Textarea,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { dimensionalEngine } from "@/framework/engines";
import { toPersianDecimal, toPersianDigits, type NumberRule } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  MEASURE_RULE,
  ROLL_STATUS,
  cmAsMetres,
  cuttingView,
  measure,
  metresToCm,
  type Roll,
} from "./model";
import { cutRoll, receiveRoll, remnantsQuery, rollsQuery, writeOffRoll, type CutBody, type NewRollBody } from "./queries";

const output = "rounded-lg bg-gray-100 p-3 font-bold dark:bg-gray-800";

/**
 * A labelled number box of this page; `name` is its accessible name when it differs from the label.
 * A calculator's box counts what it cannot read as 0 and refuses nothing: the calculators never fail.
 */
function MeasureField(props: {
  label: string;
  name?: string;
  rule?: NumberRule;
  calculator?: boolean;
  text: string;
  onText: (text: string) => void;
}) {
  return (
    <Field label={props.label}>
      <NumberInput
        aria-label={props.name}
        rule={props.rule ?? MEASURE_RULE}
        unreadable={props.calculator ? "zero" : "refuse"}
        text={props.text}
        onTextChange={props.onText}
      />
    </Field>
  );
}

function AreaCard() {
  const [width, setWidth] = useState("");
  const [length, setLength] = useState("");
  const [count, setCount] = useState("1");
  const area = dimensionalEngine.areaM2(measure(width), measure(length), Math.max(1, measure(count, "count")));
  return (
    <Card title="متراژ">
      <div className="grid gap-2">
        <MeasureField label="عرض (سانت)" name="عرض" calculator text={width} onText={setWidth} />
        <MeasureField label="طول (سانت)" name="طول" calculator text={length} onText={setLength} />
        <MeasureField label="تعداد" rule="count" calculator text={count} onText={setCount} />
        <output aria-label="مساحت" className={output}>
          {`${toPersianDecimal(area)} متر مربع`}
        </output>
      </div>
    </Card>
  );
}

function TilesCard() {
  const [area, setArea] = useState("");
  const [perBox, setPerBox] = useState("1.44");
  const [waste, setWaste] = useState("10");
  const need = measure(area);
  const box = measure(perBox);
  return (
    <Card title="کاشی و سرامیک">
      <div className="grid gap-2">
        <MeasureField label="متراژ (م²)" name="متراژ لازم" calculator text={area} onText={setArea} />
        <MeasureField label="هر کارتن (م²)" calculator text={perBox} onText={setPerBox} />
        <MeasureField label="پرت (٪)" calculator text={waste} onText={setWaste} />
        {need > 0 && box > 0 && (
          <output aria-label="تعداد کارتن" className={output}>
            {`${toPersianDigits(dimensionalEngine.boxesFor(need, box, measure(waste)))} کارتن`}
          </output>
        )}
      </div>
    </Card>
  );
}

function CuttingCard() {
  const [pieces, setPieces] = useState("");
  const [bar, setBar] = useState("600");
  const [kerf, setKerf] = useState("0.3");
  const view = cuttingView(pieces, bar, kerf);
  return (
    <Card title="بهینه‌سازی برش شاخه">
      <div className="grid gap-2">
        <Field label="قطعه‌ها (سانت)" hint="مثل ۲۵۰×۲، ۱۸۰، ۱۲۰×۳">
          <Textarea aria-label="قطعه‌ها" rows={2} value={pieces} onChange={(e) => setPieces(e.target.value)} />
        </Field>
        <MeasureField label="طول شاخه (سانت)" calculator text={bar} onText={setBar} />
        <MeasureField label="پهنای تیغ (سانت)" calculator text={kerf} onText={setKerf} />
        {view.kind === "error" && (
          <p role="alert" className="text-sm text-red-600 dark:text-red-400">
            {view.message}
          </p>
        )}
        {view.kind === "plan" && (
          <output aria-label="نتیجه برش" className="rounded-lg bg-gray-100 p-3 text-sm dark:bg-gray-800">
            <p className="font-bold">{view.summary}</p>
            <ol className="mt-2 list-inside list-decimal">
              {view.bars.map((text, i) => (
                <li key={i}>{text}</li>
              ))}
            </ol>
          </output>
        )}
      </div>
    </Card>
  );
}

/** Moves what is left of a roll to waste; `busy` names the roll being written off. */
function useRollWriteOff() {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const writeOff = (id: string) =>
    run(id, async () => {
      await writeOffRoll(qc, id, { reason: "دورریز" });
      toast("باقی‌مانده رول به ضایعات منتقل شد", "success");
    });
  return { busy, writeOff };
}

/** Rolls of a metre-sold item: the stock check, cutting, new rolls and the rest written off. */
function RollsCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [item, setItem] = useState<Item | null>(null);
  const itemId = item ? String(item.id) : "";
  const [cutLength, setCutLength] = useState("");
  const [cutRollId, setCutRollId] = useState("");
  const [code, setCode] = useState("");
  const [rollLength, setRollLength] = useState("");
  const [width, setWidth] = useState("");
  const rolls = useQuery({ ...rollsQuery(itemId), enabled: !!item });
  const data = rolls.data;
  const rollWriteOff = useRollWriteOff();

  const cut = () =>
    run("cut", async () => {
      const body: CutBody = { itemId, lengthCm: metresToCm(cutLength) };
      if (cutRollId) body.rollId = cutRollId;
      const answer = await cutRoll(qc, body);
      toast(
        <>
          {`${toPersianDecimal(answer.meters)} متر از رول `}
          <Code>{answer.roll.code}</Code>
          {` بریده شد؛ باقی‌مانده ${cmAsMetres(answer.roll.remainingCm)} متر`}
        </>,
        "success",
      );
      setCutLength("");
      setCutRollId("");
    });

  const addRoll = () =>
    run("roll", async () => {
      const body: NewRollBody = { itemId, lengthCm: metresToCm(rollLength) };
      if (code.trim()) body.code = code.trim();
      if (width.trim()) body.widthCm = Math.round(measure(width));
      await receiveRoll(qc, body);
      toast("رول ثبت شد", "success");
      setCode("");
      setRollLength("");
      setWidth("");
    });

  const writeOff = (roll: Roll) => {
    if (confirmed(`باقی‌مانده رول ${roll.code} دورریز شود؟`)) void rollWriteOff.writeOff(roll.id);
  };

  return (
    <Card title="رول‌ها و برش">
      <div className="mb-3 max-w-md">
        <ItemPicker label="کالای متری" value={item} onChange={setItem} />
      </div>
      {!item && <EmptyState title="کالای متری را انتخاب کنید" description="رول‌ها، موجودی و برش هر کالای متری پس از انتخاب آن در کادر بالا نمایش داده می‌شود." />}
      {item && (
        <ListView
          query={rolls}
          items={data?.rolls}
          empty={{
            title: "رولی ثبت نشده",
            description: can("inventory.items.manage") ? "شماره، طول و عرض رول تازه را پایین همین کارت بنویسید و «ثبت رول» را بزنید." : undefined,
          }}
        >
          {(list) => (
            <RollsTable rolls={list} onWriteOff={can("inventory.docs.create") ? writeOff : null} busy={rollWriteOff.busy} />
          )}
        </ListView>
      )}
      {item && data && (
        <div className="mt-3 flex flex-col gap-3">
          <p className="flex flex-wrap items-center gap-2 text-sm" data-testid="roll-stock">
            {`موجودی انبار: ${toPersianDecimal(data.stockM)} متر، جمع رول‌های باز: ${toPersianDecimal(data.rollsM)} متر`}
            {data.stockM !== data.rollsM && <Badge tone="amber">مغایرت؛ رول‌ها را بررسی کنید</Badge>}
          </p>
          {/* Cutting and a new roll are forms of their own: a refused box of one leaves the other open. */}
          <RefusalScope>
            <div className="grid items-end gap-2 md:grid-cols-3">
              <MeasureField label="طول برش (متر)" name="طول برش" text={cutLength} onText={setCutLength} />
              <Field label="از رول">
                <Select aria-label="رول برش" value={cutRollId} onChange={(e) => setCutRollId(e.target.value)}>
                  <option value="">بهترین تطابق (خودکار)</option>
                  {data.rolls
                    .filter((r) => r.status !== "finished")
                    .map((r) => (
                      <CodeOption key={r.id} value={r.id} code={r.code} label={`— ${cmAsMetres(r.remainingCm)} متر`} />
                    ))}
                </Select>
              </Field>
              <ScopeAction onClick={() => void cut()} disabled={!(metresToCm(cutLength) > 0)} loading={busy === "cut"}>
                برش
              </ScopeAction>
            </div>
          </RefusalScope>
          {can("inventory.items.manage") && (
            <RefusalScope>
              <div className="grid items-end gap-2 md:grid-cols-4">
                <Field label="شماره رول">
                  <CodeInput aria-label="شماره رول" value={code} onChange={(e) => setCode(e.target.value)} />
                </Field>
                <MeasureField label="طول (متر)" name="طول رول" text={rollLength} onText={setRollLength} />
                <MeasureField label="عرض (سانت)" name="عرض رول" text={width} onText={setWidth} />
                <ScopeAction onClick={() => void addRoll()} disabled={!(metresToCm(rollLength) > 0)} loading={busy === "roll"}>
                  ثبت رول
                </ScopeAction>
              </div>
            </RefusalScope>
          )}
        </div>
      )}
    </Card>
  );
}

function RollsTable({
  rolls,
  onWriteOff,
  busy,
}: {
  rolls: readonly Roll[];
  onWriteOff: ((roll: Roll) => void) | null;
  busy: string | null;
}) {
  return (
    <Table>
      <TableHead columns={["رول", "طول اولیه", "باقی‌مانده (متر)", "عرض", "وضعیت", ""]} />
      <tbody>
        {rolls.map((roll) => {
          const status = ROLL_STATUS[roll.status];
          return (
            <tr key={roll.id}>
              <Td>
                <Code>{roll.code}</Code>
              </Td>
              <Td>{cmAsMetres(roll.initialCm)}</Td>
              <Td>{cmAsMetres(roll.remainingCm)}</Td>
              <Td>{roll.widthCm === null || roll.widthCm === "" ? "—" : toPersianDigits(roll.widthCm)}</Td>
              <Td>{status ? <Badge tone={status.tone}>{status.label}</Badge> : roll.status}</Td>
              <Td>
                {onWriteOff && roll.status !== "finished" && (
                  <Button variant="ghost" size="sm" onClick={() => onWriteOff(roll)} loading={busy === roll.id}>
                    دورریز
                  </Button>
                )}
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}

/** Short remnants of every roll; writing one off asks nothing. */
function RemnantsCard() {
  const { can } = useSession();
  const { busy, writeOff } = useRollWriteOff();
  const remnants = useQuery(remnantsQuery());
  const manage = can("inventory.docs.create");

  return (
    <Card title="تکه‌ها (باقی‌مانده‌های کوتاه)">
      <ListView query={remnants} items={remnants.data} empty={{ title: "تکه‌ای وجود ندارد", description: "باقی‌مانده‌های کوتاه رول‌ها پس از برش اینجا می‌آیند." }}>
        {(list) => (
          <Table>
            <TableHead columns={["کالا", "رول", "طول (متر)", "دورریز"]} />
            <tbody>
              {list.map((r) => (
                <tr key={r.id}>
                  <Td>{r.item.name}</Td>
                  <Td>
                    <Code>{r.code}</Code>
                  </Td>
                  <Td>{cmAsMetres(r.remainingCm)}</Td>
                  <Td>
                    {manage && (
                      <Button
                        variant="ghost"
                        size="sm"
                        aria-label={`دورریز ${r.code}`}
                        onClick={() => void writeOff(r.id)}
                        loading={busy === r.id}
                      >
                        دورریز
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

/** Sale by the metre and square metre: calculators, rolls, cutting and remnants. */
export function DimensionalPage() {
  return (
    <div className="flex flex-col gap-4">
      <PageHeader
        title="فروش متراژی، رول و برش"
        description="متر مربع و کارتن کاشی، بهینه‌سازی برش شاخه، ردیابی طاقه‌ها و تکه‌ها"
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <AreaCard />
        <TilesCard />
        <CuttingCard />
      </div>
      <RollsCard />
      <RemnantsCard />
    </div>
  );
}
