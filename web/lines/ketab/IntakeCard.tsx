"use client";

import { useEffect, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { Card, Money, ScanBox, ScopeAction, useToast } from "@/frame/ui";
import { localNoonTimestamp } from "@/frame/inputs";
import { toPersianDigits, typedNumberOr, type IsoDate, previewLineAmount } from "@/framework/value";
import { sendKeyed, useMoneySubmission, LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { type Person } from "@/shared/lookups";
import { discountBpOf, normalizeIsbn } from "./isbn";
import { bookIntakeRequest, bookIntakeSettlement, consignmentsWritten, type IsbnAnswer, lookupIsbn } from "./queries";
import { type BookIntakeLine, IntakeLinesTable, IntakeTerms, netOf } from "./IntakeParts";


/** A line's copies as typed: a whole count, empty 0; undefined when its box refuses the text (a fraction, a word). */
const copies = (qty: string) => typedNumberOr(qty, "count", 0);

/** The lines after a scanned book: a second copy counts on its line, a new one is added with what the catalogue knows. */
function withScannedBook(all: BookIntakeLine[], answer: IsbnAnswer): BookIntakeLine[] {
  const at = all.findIndex((l) => l.isbn === answer.isbn);
  // A count its box refuses is left for the user to correct, not guessed at.
  if (at >= 0) return all.map((l, i) => (i === at && copies(l.qty) !== undefined ? { ...l, qty: String((copies(l.qty) ?? 0) + 1) } : l));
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

export function IntakeCard() {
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

  const discountRead = discountBpOf(discount);
  const discountBp = discountRead ?? 0;
  const count = (line: BookIntakeLine) => copies(line.qty) ?? 0;
  const total = lines.reduce((sum, l) => {
    const net = netOf(l, discountBp);
    return net === null ? sum : sum + previewLineAmount(String(count(l)), net);
  }, 0n);
  const ready =
    publisher !== null &&
    lines.length > 0 &&
    discountRead !== null &&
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
