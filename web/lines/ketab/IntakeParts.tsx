"use client";

import { Trash2 } from "lucide-react";
import { Badge, Button, Code, Field, Input, Money, MoneyInput, NumberInput, Select, Table, TableHead, Td } from "@/frame/ui";
import { DateInput } from "@/frame/inputs";
import { type IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatIsbn, publisherNetPrice } from "./isbn";

/** A line of the intake being entered. */
export interface BookIntakeLine {
  isbn: string;
  title: string;
  author: string;
  cover: bigint | null;
  qty: string;
  known: boolean;
}

/** A line's net price, or null when its cover price or the discount is refused. */
export function netOf(line: BookIntakeLine, discountBp: number): bigint | null {
  try {
    return publisherNetPrice(line.cover ?? 0n, discountBp);
  } catch {
    return null;
  }
}

/** Who the books come from, bought or on consignment, the publisher's discount and the day consigned books go back by. */
export function IntakeTerms(props: {
  publisher: Person | null;
  onPublisher: (p: Person | null) => void;
  consignment: boolean;
  onConsignment: (on: boolean) => void;
  discount: string;
  onDiscount: (text: string) => void;
  returnDay: IsoDate | null;
  onReturnDay: (day: IsoDate | null) => void;
}) {
  const { publisher, onPublisher, consignment, onConsignment, discount, onDiscount, returnDay, onReturnDay } = props;
  return (
    <div className="grid gap-3 md:grid-cols-4">
      <Field label="ناشر / پخش">
        <PersonPicker label="ناشر / پخش" value={publisher} onChange={onPublisher} />
      </Field>
      <Field label="نوع">
        <Select value={consignment ? "consignment" : "purchase"} onChange={(e) => onConsignment(e.target.value === "consignment")}>
          <option value="purchase">خرید قطعی</option>
          <option value="consignment">امانی</option>
        </Select>
      </Field>
      <Field label="تخفیف ناشر (درصد)">
        <NumberInput rule="percentBp" text={discount} onTextChange={(t) => onDiscount(t)} />
      </Field>
      {consignment && (
        <Field label="مهلت مرجوعی">
          <DateInput value={returnDay} onValueChange={onReturnDay} />
        </Field>
      )}
    </div>
  );
}

/** The scanned books: a new title's name and author typed in, the cover price, the net price after the discount and the count. */
export function IntakeLinesTable({
  lines,
  discountBp,
  onUpdate: update,
  onRemove,
}: {
  lines: BookIntakeLine[];
  discountBp: number;
  onUpdate: (index: number, patch: Partial<BookIntakeLine>) => void;
  onRemove: (index: number) => void;
}) {
  return (
    <Table>
      <TableHead columns={["شابک", "عنوان", "نویسنده", "پشت جلد", "خرید", "تعداد", null]} />
      <tbody>
        {lines.map((l, i) => {
          const net = netOf(l, discountBp);
          return (
            <tr key={l.isbn} data-testid={`book-${l.isbn}`}>
              <Td>
                <Code>{formatIsbn(l.isbn)}</Code>
                {!l.known && (
                  <span className="ms-1">
                    <Badge tone="blue">جدید</Badge>
                  </span>
                )}
              </Td>
              <Td>
                {l.known ? l.title : <Input aria-label={`عنوان ${l.isbn}`} value={l.title} onChange={(e) => update(i, { title: e.target.value })} />}
              </Td>
              <Td>
                {l.known ? l.author : <Input aria-label={`نویسنده ${l.isbn}`} value={l.author} onChange={(e) => update(i, { author: e.target.value })} />}
              </Td>
              <Td>
                <MoneyInput aria-label={`پشت جلد ${l.isbn}`} value={l.cover} onValueChange={(cover) => update(i, { cover })} />
              </Td>
              <Td>{net === null ? "—" : <Money value={net} />}</Td>
              <Td>
                <NumberInput aria-label={`تعداد ${l.isbn}`} rule="count" wrapperClassName="w-20" text={l.qty} onTextChange={(qty) => update(i, { qty })} />
              </Td>
              <Td>
                <Button variant="ghost" aria-label={`حذف ${l.isbn}`} onClick={() => onRemove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}
