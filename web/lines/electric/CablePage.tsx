"use client";

import { useState } from "react";
import { shouldRetry } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, ScopeAction, Card, EmptyState, Field, Money, NumberInput, PageHeader, Select, Table, Td, useBusyAction, usePreloadWhenIdle, ErrorState, LoadingState, TableHead } from "@/frame/ui";
import { groupedNumber, joinParts, lineDecimal, previewLineAmount, readTypedNumber, toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { suggestCable, type CableChoice, type CableSuggestion, type SizingRequest, cableSaleSettlement } from "./queries";

export type { CableChoice, CableSuggestion };

/** The sizing answer as one line: figures with at most two fraction digits. */
export function suggestionText(s: CableSuggestion): string {
  const parts = [
    `سطح مقطع ${groupedNumber(s.mm2, 2)} میلی‌متر مربع`,
    `جریان ${groupedNumber(s.current, 2)} آمپر`,
    `افت ولتاژ ${groupedNumber(s.dropPct, 2)}٪`,
  ];
  if (s.breaker !== null && s.breaker !== undefined) parts.push(`کلید ${groupedNumber(s.breaker, 2)} آمپر`);
  return joinParts(parts);
}

/** What a cut of `metres` (typed text) costs: round(metres × 1000) × price ÷ 1000, truncated; null when unreadable. */
export function cableTotal(metres: string, pricePerM: string): bigint | null {
  const read = readTypedNumber(metres, "lineMeasure");
  if (!read.ok || read.value === null) return null;
  try {
    return previewLineAmount(read.text, BigInt(pricePerM));
  } catch {
    return null;
  }
}

export function CablePage() {
  usePreloadWhenIdle(SettleAndPost);
  const { can } = useSession();
  const { busy, run } = useBusyAction();
  const [watts, setWatts] = useState("");
  const [length, setLength] = useState("");
  const [phase, setPhase] = useState<"1" | "3">("1");
  const [answer, setAnswer] = useState<CableSuggestion | null>(null);
  // The last sizing failed: said in the cables' card, with a retry, never as "calculate first".
  const [failure, setFailure] = useState<unknown>(null);
  const [asked, setAsked] = useState<SizingRequest | null>(null);
  const [cable, setCable] = useState<CableChoice | null>(null);
  const [person, setPerson] = useState<Person | null>(null);
  const [metres, setMetres] = useState("");
  const [settling, setSettling] = useState(false);

  const w = lineDecimal(watts);
  const l = lineDecimal(length);
  const sizable = w !== null && l !== null && w > 0 && l > 0;
  const selling = can("sales.invoice.create");

  const size = (request: SizingRequest) =>
    run("size", async () => {
      setAsked(request);
      try {
        setAnswer(await suggestCable(request));
        setFailure(null);
      } catch (error) {
        setAnswer(null);
        setFailure(error);
      }
    });

  const m = lineDecimal(metres);
  const total = cable ? cableTotal(metres, cable.pricePerM) : null;
  const ready = cable !== null && person !== null && m !== null && m > 0 && total !== null;

  return (
    <div className="space-y-4">
      <PageHeader title="کابل و محاسبه" description="سطح مقطع کابل و کلید مینیاتوری برای بار و طول؛ فروش متری از حلقه" />
      <div className="grid gap-4 lg:grid-cols-2">
        <Card title="محاسبه">
          <div className="grid gap-3 md:grid-cols-3">
            <Field label="توان (وات)">
              <NumberInput rule="lineMeasure" text={watts} onTextChange={setWatts} />
            </Field>
            <Field label="طول مسیر (متر)">
              <NumberInput rule="lineMeasure" text={length} onTextChange={setLength} />
            </Field>
            <Field label="فاز">
              <Select value={phase} onChange={(e) => setPhase(e.target.value as "1" | "3")}>
                <option value="1">تک‌فاز ۲۲۰</option>
                <option value="3">سه‌فاز ۳۸۰</option>
              </Select>
            </Field>
          </div>
          <ScopeAction
            className="mt-3"
            disabled={!sizable}
            loading={busy === "size"}
            onClick={() => {
              if (sizable) void size({ watts: w, lengthM: l, phase: phase === "3" ? 3 : 1 });
            }}
          >
            محاسبه
          </ScopeAction>
          {answer && (
            <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="suggestion">
              {suggestionText(answer)}
            </p>
          )}
        </Card>

        <Card title="کابل‌های موجود">
          <CablesView
            answer={answer}
            failure={failure}
            sizing={busy === "size"}
            onRetry={asked ? () => void size(asked) : undefined}
            onSell={selling ? setCable : undefined}
          />
          {cable && (
            <div className="mt-4 space-y-3 border-t border-gray-200 pt-3 dark:border-gray-700">
              <p className="font-medium" data-testid="chosen-cable">
                {cable.name}
              </p>
              <div className="grid gap-3 md:grid-cols-2">
                <Field label="مشتری">
                  <PersonPicker label="مشتری" value={person} onChange={setPerson} />
                </Field>
                <Field label="متراژ">
                  <NumberInput rule="lineMeasure" text={metres} onTextChange={setMetres} />
                </Field>
              </div>
              <ScopeAction disabled={!ready} onClick={() => setSettling(true)}>
                تسویه
              </ScopeAction>
            </div>
          )}
        </Card>
      </div>
      {cable && person && total !== null && m !== null && (
        // Stays mounted while the cut is chosen: a failed sale closes the
        // dialog, and the same sale sent again keeps its key.
        <SettleAndPost
          open={settling && ready}
          onClose={() => setSettling(false)}
          total={total}
          allowCredit
          title={`فروش ${cable.name}`}
          write={cableSaleSettlement({ personId: person.id, itemId: cable.id, meters: m })}
          success={(a) => `فاکتور ${toPersianDigits((a as { number?: number } | null)?.number ?? "")} صادر و برش ثبت شد`}
          closeOnFailure
          onDone={() => {
            if (asked) void size(asked);
          }}
        />
      )}
    </div>
  );
}

/** The cables of the suggested section, or why there are none yet: sizing, its failure, not asked, none in stock. */
function CablesView({
  answer,
  failure,
  sizing,
  onRetry,
  onSell,
}: {
  answer: CableSuggestion | null;
  failure: unknown;
  sizing: boolean;
  onRetry?: () => void;
  onSell?: (cable: CableChoice) => void;
}) {
  if (failure !== null && sizing) return <LoadingState />;
  // A refusal is mended by changing the inputs; a failure of the service by asking again.
  if (failure !== null && onRetry) return <ErrorState error={failure} onRetry={shouldRetry(0, failure) ? onRetry : undefined} />;
  if (!answer) return <p className="text-sm text-gray-600 dark:text-gray-400">ابتدا محاسبه کنید</p>;
  if (answer.cables.length === 0) return <EmptyState title="کابلی با این سطح مقطع تعریف نشده" action={{ label: "تعریف کابل", href: "/inventory/item" }} />;
  return (
    <Table>
      <TableHead columns={["کابل", "هر متر", "موجود", ""]} />
      <tbody>
        {answer.cables.map((c) => (
          <tr key={c.id} data-testid={`cable-${c.id}`}>
            <Td>{c.name}</Td>
            <Td>
              <Money value={c.pricePerM} />
            </Td>
            <Td>{`${groupedNumber(c.availableM, 2)} متر`}</Td>
            <Td>
              {onSell && (
                <Button size="sm" variant="secondary" aria-label={`فروش ${c.name}`} onClick={() => onSell(c)}>
                  فروش
                </Button>
              )}
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}
