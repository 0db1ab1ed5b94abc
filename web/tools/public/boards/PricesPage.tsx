"use client";

import { formatJalali, toPersianDigits } from "@/framework/value";
import { Money, Outside } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { publicRatesQuery } from "./queries";

export const PRICES_REFRESH_MS = 60_000;

/** /prices?t=<business>: the daily price board. */
export function PricesPage() {
  return (
    <PublicPage>
      <Prices />
    </PublicPage>
  );
}

function Prices() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک تابلو ناقص است"
        inactiveText="تابلوی قیمت فعال نیست"
        query={publicRatesQuery(t)}
        refetchInterval={PRICES_REFRESH_MS}
      >
        {(board) => (
          <div className="space-y-3">
            <h1 className="text-xl font-bold">
              قیمت روز — <Outside>{board.name}</Outside>
            </h1>
            <ul className="divide-y rounded-lg bg-white shadow dark:bg-gray-900">
              {board.rates.map((rate) => (
                <li key={rate.code} className="flex justify-between gap-3 p-3">
                  <div>
                    <div className="font-semibold">{rate.name}</div>
                    <div className="text-sm text-gray-500 dark:text-gray-400">
                      هر <Outside>{rate.unit}</Outside>
                      {rate.at && `، ${formatJalali(rate.at, "HH:mm")}`}
                    </div>
                  </div>
                  <div className="text-end text-sm">
                    <div>
                      فروش: <Money value={rate.sell} />
                    </div>
                    {rate.buy !== null && rate.buy !== undefined && (
                      <div>
                        خرید: <Money value={rate.buy} />
                      </div>
                    )}
                    {rate.changePct !== null && rate.changePct !== undefined && (
                      <div className={rate.changePct >= 0 ? "text-green-700 dark:text-green-400" : "text-red-700 dark:text-red-400"}>
                        {rate.changePct >= 0 ? "▲" : "▼"} {toPersianDigits(Math.abs(rate.changePct))}٪
                      </div>
                    )}
                  </div>
                </li>
              ))}
            </ul>
          </div>
        )}
      </PublicQuery>
    </PublicShell>
  );
}
