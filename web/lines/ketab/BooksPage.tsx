"use client";

import { useEffect, useRef, useState } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ErrorState,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  ScanBox,
  ScopeAction,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp } from "@/frame/inputs";
import { digitsAndDot, formatJalali, joinParts, readServiceRial, toPersianDigits, type IsoDate, previewLineAmount } from "@/framework/value";
import { sendKeyed, useMoneySubmission, LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { discountBpOf, formatIsbn, normalizeIsbn, publisherNetPrice } from "./isbn";
import {
  bookIntakeRequest,
  consignmentsWritten,
  type IsbnAnswer,
  KETAB_CONSIGN_KEY,
  ketabConsignQuery,
  lookupIsbn,
  type PublisherConsignment,
  returnIntake,
  bookIntakeSettlement,
  publisherSettlement,
} from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KETAB_LINE);

// The settlement comes once the page is idle, or when first opened.

/** A line of the intake being entered. */
export interface BookIntakeLine {
  isbn: string;
  title: string;
  author: string;
  cover: bigint | null;
  qty: string;
  known: boolean;
}


const muted = "text-xs text-gray-600 dark:text-gray-400";

/** A line's net price, or null when its cover price or the discount is refused. */
function netOf(line: BookIntakeLine, discountBp: number): bigint | null {
  try {
    return publisherNetPrice(line.cover ?? 0n, discountBp);
  } catch {
    return null;
  }
}

export function BooksPage() {
  return (
    <LineGate line={loadLine}>
      <Books />
    </LineGate>
  );
}

function Books() {
  const { can } = useSession();
  usePreloadWhenIdle(SettleAndPost);
  return (
    <div className="space-y-4">
      <PageHeader
        title="دریافت از ناشر و امانی"
        description="اسکن شابک، قیمت پشت جلد و تخفیف ناشر؛ تسویه و مرجوعی کتاب‌های امانی"
      />
      {can("purchase.invoice.create") && <IntakeCard />}
      <ConsignmentCard />
    </div>
  );
}

/** A line's count as read for the preview, as the save reads it (`digitsAndDot`); "0" when nothing readable is left. */
function countText(qty: string): string {
  const n = digitsAndDot(qty);
  return Number.isSafeInteger(Math.trunc(n)) ? String(n) : "0";
}

/** The lines after a scanned book: a second copy counts on its line, a new one is added with what the catalogue knows. */
function withScannedBook(all: BookIntakeLine[], answer: IsbnAnswer): BookIntakeLine[] {
  const at = all.findIndex((l) => l.isbn === answer.isbn);
  if (at >= 0) return all.map((l, i) => (i === at ? { ...l, qty: String(Math.trunc(digitsAndDot(l.qty)) + 1) } : l));
  const item = answer.item ?? null;
  return [
    ...all,
    {
      isbn: answer.isbn,
      title: item?.name ?? "",
      author: item?.author ?? "",
      cover: item?.coverPrice && /^\d+$/.test(item.coverPrice) ? BigInt(item.coverPrice) : null,
      qty: "1",
      known: item !== null,
    },
  ];
}

function IntakeCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const [publisher, setPublisher] = useState<Person | null>(null);
  const [consignment, setConsignment] = useState(false);
  const [discount, setDiscount] = useState("25");
  const [returnDay, setReturnDay] = useState<IsoDate | null>(null);
  const [lines, setLines] = useState<BookIntakeLine[]>([]);
  const [settling, setSettling] = useState(false);
  const [posting, setPosting] = useState(false);
  const scanRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    scanRef.current?.focus();
  }, []);

  const discountBp = discountBpOf(discount);
  const count = (line: BookIntakeLine) => digitsAndDot(line.qty);
  // The total takes each count as read, fraction included, in whole-number arithmetic.
  const total = lines.reduce((sum, l) => {
    const net = netOf(l, discountBp);
    return net === null ? sum : sum + previewLineAmount(countText(l.qty), net);
  }, 0n);
  const ready =
    publisher !== null &&
    lines.length > 0 &&
    discountBp < 10000 &&
    lines.every((l) => l.cover !== null && l.cover !== 0n && l.title.trim().length >= 1 && count(l) >= 1);

  const update = (index: number, patch: Partial<BookIntakeLine>) =>
    setLines((all) => all.map((l, i) => (i === index ? { ...l, ...patch } : l)));

  // Each scanned ISBN is looked up in turn; a second copy counts on its line.
  const add = async (typed: string) => {
    if (normalizeIsbn(typed) === null) {
      toast("شابک معتبر نیست", "error");
      return;
    }
    const answer = await lookupIsbn(typed);
    setLines((all) => withScannedBook(all, answer));
  };

  const body = {
    publisherId: publisher?.id ?? "",
    consignment,
    returnBy: consignment ? localNoonTimestamp(returnDay) : null,
    discountBp,
    lines: lines.map((l) => ({
      isbn: l.isbn,
      ...(l.title.trim() ? { title: l.title.trim() } : {}),
      ...(l.author.trim() ? { author: l.author.trim() } : {}),
      coverPrice: (l.cover ?? 0n).toString(),
      qty: count(l),
    })),
  };

  const registered = async (answer: unknown) => {
    toast("دریافت ثبت شد — فاکتور خرید " + toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? ""), "success");
    setLines([]);
  };

  // A consignment takes no money but books the intake: one key per intake, kept across failures.
  const registerConsignment = async () => {
    if (!ready || posting) return;
    setPosting(true);
    try {
      const answer = await submission.attempt(bookIntakeRequest(body), sendKeyed);
      await registered(answer);
      await consignmentsWritten(qc);
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setPosting(false);
    }
  };

  return (
    <Card title="دریافت کتاب">
      <IntakeTerms
        publisher={publisher}
        onPublisher={setPublisher}
        consignment={consignment}
        onConsignment={setConsignment}
        discount={discount}
        onDiscount={setDiscount}
        returnDay={returnDay}
        onReturnDay={setReturnDay}
      />
      <ScanBox
        inputRef={scanRef}
        aria-label="شابک"
        className="mt-3"
        placeholder="شابک را اسکن یا تایپ کنید و Enter بزنید"
        action="افزودن"
        actionVariant="primary"
        onScan={add}
      />
      {lines.length > 0 && (
        <div className="mt-3">
          <IntakeLinesTable
            lines={lines}
            discountBp={discountBp}
            onUpdate={update}
            onRemove={(i) => setLines((all) => all.filter((_, j) => j !== i))}
          />
        </div>
      )}
      <div className="mt-3 flex flex-wrap items-center justify-between gap-2">
        <p className="font-medium" data-testid="intake-total">
          {"جمع خرید "}
          <Money value={total} />
        </p>
        {consignment ? (
          <ScopeAction disabled={!ready} loading={posting} onClick={() => void registerConsignment()}>
            ثبت دریافت امانی
          </ScopeAction>
        ) : (
          <ScopeAction disabled={!ready} onClick={() => setSettling(true)}>
            پرداخت و ثبت خرید
          </ScopeAction>
        )}
      </div>
      <SettleAndPost
        open={settling && !consignment}
        onClose={() => setSettling(false)}
        total={total}
        allowCredit
        title="پرداخت خرید کتاب"
        write={bookIntakeSettlement(body)}
        closeOnFailure
        success={(answer) => "دریافت ثبت شد — فاکتور خرید " + toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}
        onDone={() => setLines([])}
      />
    </Card>
  );
}

/** Who the books come from, bought or on consignment, the publisher's discount and the day consigned books go back by. */
function IntakeTerms(props: {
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
function IntakeLinesTable({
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
                <Input aria-label={`تعداد ${l.isbn}`} inputMode="numeric" className="w-20" value={l.qty} onChange={(e) => update(i, { qty: e.target.value })} />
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

function ConsignmentCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(ketabConsignQuery());
  const [settling, setSettling] = useState<PublisherConsignment | null>(null);
  const [settleOpen, setSettleOpen] = useState(false);
  const returns = can("purchase.invoice.create");
  // Only a publisher whose amount reads is offered the settlement.
  const settlingTotal = settling ? readServiceRial(settling.dueAmount) : null;

  const giveBack = (intakeId: string) =>
    run("return-" + intakeId, async () => {
      const answer = await returnIntake(intakeId);
      toast(`${toPersianDigits(answer?.qty ?? 0)} جلد به ناشر مرجوع شد`, "success");
      await consignmentsWritten(qc);
    });

  return (
    <Card title="امانی ناشران">
      <ListView query={list} items={list.data} empty={{ title: "کتاب امانی بازی نیست", description: "کتاب امانی ناشر را در «دریافت کتاب» با نوع امانی ثبت کنید." }}>
        {(publishers) => (
          <div className="space-y-4">
            {publishers.map((p) => (
              <section key={p.id} data-testid={`publisher-${p.id}`} className="space-y-2">
                <div className="flex flex-wrap items-center justify-between gap-2">
                  <div className="flex flex-wrap items-center gap-2">
                    <span className="font-medium">
                      {joinParts([
                        p.name,
                        `در قفسه ${toPersianDigits(p.remaining)} جلد`,
                        `فروش‌رفته تسویه‌نشده ${toPersianDigits(p.dueQty)} جلد`,
                      ])}
                    </span>
                    {p.overdue > 0 && <Badge tone="red">{`مهلت مرجوعی گذشته: ${toPersianDigits(p.overdue)}`}</Badge>}
                  </div>
                  {can("treasury.receive") && p.dueQty > 0 && readServiceRial(p.dueAmount) !== null && (
                    <Button
                      size="sm"
                      onClick={() => {
                        setSettling(p);
                        setSettleOpen(true);
                      }}
                    >
                      {"تسویه "}
                      <Money value={p.dueAmount} />
                    </Button>
                  )}
                </div>
                {/* Not a failed read: the answer came with an amount that cannot be read. */}
                {p.dueQty > 0 && readServiceRial(p.dueAmount) === null && (
                  <ErrorState message={`مبلغ تسویه ${p.name} از سرویس خوانا نیست`} onRetry={() => void list.refetch()} />
                )}
                <Table>
                  <TableHead columns={["کتاب", "دریافتی", "فروش‌رفته", "در قفسه", "مهلت", null]} />
                  <tbody>
                    {p.lines.map((l) => (
                      <tr key={`${l.intakeId}/${l.isbn}`}>
                        <Td>
                          <div>{l.title}</div>
                          <div className={muted}>
                            <Code>{formatIsbn(l.isbn)}</Code>
                          </div>
                        </Td>
                        <Td>
                          <div>{toPersianDigits(l.received)}</div>
                          {l.returned > 0 && <div className={muted}>{`مرجوع ${toPersianDigits(l.returned)}`}</div>}
                        </Td>
                        <Td>
                          <div>{toPersianDigits(l.sold)}</div>
                          {l.settled > 0 && <div className={muted}>{`تسویه ${toPersianDigits(l.settled)}`}</div>}
                        </Td>
                        <Td>{toPersianDigits(l.remaining)}</Td>
                        <Td>{l.returnBy ? formatJalali(new Date(l.returnBy), "d MMMM") : "—"}</Td>
                        <Td>
                          {returns && l.remaining > 0 && (
                            <Button
                              size="sm"
                              variant="secondary"
                              aria-label={`مرجوعی باقیمانده ${l.title}`}
                              loading={busy === "return-" + l.intakeId}
                              disabled={busy !== null}
                              onClick={() => void giveBack(l.intakeId)}
                            >
                              مرجوعی باقیمانده
                            </Button>
                          )}
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </section>
            ))}
          </div>
        )}
      </ListView>
      {settling && settlingTotal !== null && (
        <SettleAndPost
          open={settleOpen}
          onClose={() => setSettleOpen(false)}
          total={settlingTotal}
          allowCredit={false}
          title={"تسویه امانی — " + settling.name}
          write={publisherSettlement(settling.id)}
          success={`تسویه با ${settling.name} ثبت شد`}
          onDone={() => setSettling(null)}
        />
      )}
    </Card>
  );
}
