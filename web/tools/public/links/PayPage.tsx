"use client";

import { useState, Fragment } from "react";
import { formatJalali, numberToWords, toPersianDigits, PARTS_SEPARATOR } from "@/framework/value";
import { Button, Code, Money, Outside, useBusyAction } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams, goToExternal } from "@/tools/public";
import { payLinkQuery, type PayLink, startLinkPayment } from "./queries";
import { errorText } from "@/frame/api";

/** The start of a payment: the gateway's address (checked again before the browser goes there). */

export const PAY_FAILED_TEXT = "پرداخت ناموفق بود؛ دوباره تلاش کنید.";
const BAD_GATEWAY_ADDRESS = "آدرس درگاه پرداخت نامعتبر است";

/** /pay?t=<link token>&ok=: one amount paid online. */
export function PayPage() {
  return (
    <PublicPage>
      <Pay />
    </PublicPage>
  );
}

function Pay() {
  const param = useLinkParams();
  const t = param("t");
  const failedBefore = param("ok") === "0";
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک پرداخت ناقص است"
        inactiveText="خطا"
        query={payLinkQuery(t)}
      >
        {(link) => <PayCard token={t} link={link} failedBefore={failedBefore} />}
      </PublicQuery>
    </PublicShell>
  );
}

function PayCard({ token, link, failedBefore }: { token: string; link: PayLink; failedBefore: boolean }) {
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run: runBusy } = useBusyAction({ onError: (e) => setError(errorText(e)) });
  const busy = running !== null;
  const start = async () => {
    await runBusy("send", async () => {
      setError(null);
      const reply = await startLinkPayment(token);
      if (!goToExternal(reply.payUrl)) setError(BAD_GATEWAY_ADDRESS);
    });
  };

  if (link.status === "paid") {
    return (
      <div className="space-y-3 rounded-xl bg-white p-6 text-center shadow dark:bg-gray-900">
        <div className="text-4xl text-green-700 dark:text-green-400" aria-hidden>
          ✓
        </div>
        <h1 className="text-lg font-bold">پرداخت با موفقیت انجام شد</h1>
        <p>
          <Money value={link.amount} /> ریال به <Outside>{link.business}</Outside>
        </p>
        {link.refId && (
          <p>
            کد پیگیری: <Code>{toPersianDigits(link.refId)}</Code>
          </p>
        )}
        {link.paidAt && <p className="text-sm text-gray-500 dark:text-gray-400">{formatJalali(link.paidAt, "yyyy/MM/dd HH:mm")}</p>}
      </div>
    );
  }
  return (
    <div className="space-y-3 rounded-xl bg-white p-6 text-center shadow dark:bg-gray-900">
      <p className="text-sm text-gray-500 dark:text-gray-400">پرداخت به</p>
      <h1 className="text-xl font-bold">{link.business}</h1>
      <p className="whitespace-pre-line">
        {[link.person, link.description]
          .filter((part) => typeof part === "string" && part.trim() !== "")
          .map((part, i) => (
            <Fragment key={i}>
              {i > 0 && PARTS_SEPARATOR}
              <Outside>{part}</Outside>
            </Fragment>
          ))}
      </p>
      <p className="text-3xl font-bold">
        <Money value={link.amount} /> <span className="text-base">ریال</span>
      </p>
      <p className="text-sm text-gray-500 dark:text-gray-400">{numberToWords(link.amount || "0")} ریال</p>
      {failedBefore && <p className="text-red-600">{PAY_FAILED_TEXT}</p>}
      {link.status === "open" ? (
        <>
          <Button onClick={() => void start()} loading={busy} className="w-full">
            پرداخت آنلاین
          </Button>
          {error && <p className="text-red-600">{error}</p>}
        </>
      ) : link.status === "expired" ? (
        <p className="text-amber-700 dark:text-amber-400">مهلت این لینک تمام شده است</p>
      ) : (
        <p className="text-red-600">این لینک لغو شده است</p>
      )}
    </div>
  );
}
