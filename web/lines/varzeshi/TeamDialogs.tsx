"use client";

import {
  TableHead,
  AsyncCombobox,
  Field,
  Money,
  Table,
  Td,
  localNoonTimestamp,
  todayIso,
  FormDialog,
  useFormState,
  ViewDialog,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { lookupItems, personField, type Item, type Person } from "@/shared/lookups";
import { readRoster, rosterSummary } from "./roster";
import { quoteTeamOrder, type TeamOrderBody, teamOrderSettlement } from "./queries";
import type { TeamOrder } from "./model";

export const DEFAULT_PRINT_FEE = 450_000n;

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function PlayersDialog({ order, onClose }: { order: TeamOrder; onClose: () => void }) {
  const sorted = [...(order.players ?? [])].sort((a, b) => (a.number ?? 0) - (b.number ?? 0));
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={"بازیکنان " + order.teamName}
      actions={[{ label: "چاپ فهرست", onClick: () => window.print() }]}
    >
      <div className="print-area">
        <Table>
          <TableHead columns={["شماره", "نام", "سایز"]} />
          <tbody>
            {sorted.map((p, i) => (
              <tr key={i} data-testid="roster-row">
                <Td>{p.number === null ? "—" : toPersianDigits(p.number)}</Td>
                <Td>{p.name}</Td>
                <Td>
                  <bdi dir="ltr">{p.size}</bdi>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
    </ViewDialog>
  );
}

export interface Quote {
  total: string;
  minDeposit: string;
}

/** Kit models only: items without a parent item (their variants are left out). */
export const lookupModels = async (text: string) => (await lookupItems(text)).filter((i) => !i.parentId);

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({
    club: null as Person | null,
    teamName: "",
    model: null as Item | null,
    colour: "",
    printFee: DEFAULT_PRINT_FEE as bigint | null,
    dueDate: todayIso() as IsoDate | null,
    roster: "",
  });
  const { club, teamName, model, colour, printFee, dueDate, roster } = form.values;
  const lines = readRoster(roster);
  const refused = lines.filter((l) => l.refused !== null);
  const players = lines.map((l) => l.player);

  const quoteBody = (): TeamOrderBody => ({
    personId: club?.id ?? null,
    teamName: teamName.trim(),
    itemId: model?.id ?? null,
    attrs: colour.trim() === "" ? {} : { رنگ: colour.trim() },
    players,
    printFee: (printFee ?? 0n).toString(),
  });

  const sale = useQuotedSale<Quote>({
    inputs: { club: club?.id ?? null, teamName, model: model?.id ?? null, colour, printFee, roster },
    quote: () => quoteTeamOrder<Quote>(quoteBody()),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    mode: false,
    sale: () => teamOrderSettlement({ ...quoteBody(), dueAt: localNoonTimestamp(dueDate) }),
    title: `بیعانه سفارش ${teamName.trim()} (حداقل)`,
    success: (answer) => `سفارش تیمی ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    closeOnFailure: true,
    onSold: onClose,
  });

  const canQuote =
    club !== null && model !== null && teamName.trim().length >= 2 && players.length > 0 && dueDate !== null && refused.length === 0;
  const ask = () => {
    if (!canQuote || sale.quoting) return;
    // A failed quote leaves none on screen.
    sale.drop();
    void sale.ask();
  };

  return (
    <>
      <FormDialog
        open
        wide
        onClose={onClose}
        title="سفارش تیمی جدید"
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={sale.quote === null}
        submitDisabledReason={canQuote ? "ابتدا «محاسبه مبلغ» را بزنید" : "مشتری، مدل لباس و بازیکنان را کامل کنید"}
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه مبلغ", disabled: !canQuote, loading: sale.quoting, onClick: ask, enter: true }]}
        form={form}
        columns={2}
        fields={[
          personField<typeof form.values>("club", { label: "تیم / باشگاه (مشتری)" }),
          { kind: "text", name: "teamName", label: "نام تیم روی سفارش" },
          {
            kind: "custom",
            key: "model",
            // Kit models only, without their variants: a pick list of its own rather than the item field.
            render: ({ values, set }) => (
              <Field label="مدل لباس">
                <AsyncCombobox<Item>
                  aria-label="مدل لباس"
                  placeholder="جستجو…"
                  fetcher={lookupModels}
                  value={values.model}
                  onChange={(m) => set("model", m)}
                  getKey={(i) => String(i.id)}
                  getLabel={(i) => i.name}
                />
              </Field>
            ),
          },
          { kind: "text", name: "colour", label: "رنگ (اگر مدل چند رنگ دارد)" },
          { kind: "money", name: "printFee", label: "هزینه چاپ هر نفر" },
          { kind: "date", name: "dueDate", label: "تاریخ تحویل" },
          {
            kind: "textarea",
            name: "roster",
            label: "بازیکنان — هر خط: نام، شماره، سایز",
            rows: 8,
            placeholder: "علی رضایی، ۱۰، M\nرضا محمدی، ۷، XL",
            className: "sm:col-span-2",
          },
        ]}
      >
        {players.length > 0 && (
          <p className={muted + " mt-1"} data-testid="roster-summary">
            {rosterSummary(players)}
          </p>
        )}
        {refused.map((l) => (
          <p key={l.line} className="mt-1 text-xs text-red-700 dark:text-red-400" role="alert">
            {`شماره نامعتبر در خط ${toPersianDigits(l.line)}: ${l.refused} (${l.text})`}
          </p>
        ))}
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="team-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل بیعانه "}
            <Money value={sale.quote.minDeposit} />
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
