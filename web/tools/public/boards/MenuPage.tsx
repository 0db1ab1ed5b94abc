"use client";

import { useState } from "react";
import { bpToPercentText, toPersianDigits } from "@/framework/value";
import { Money, cn } from "@/frame/ui";
import { safeExternalUrl, PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { publicMenuQuery, type PublicMenu } from "./queries";

/** /menu?t=<business>: the digital menu. */
export function MenuPage() {
  return (
    <PublicPage>
      <Menu />
    </PublicPage>
  );
}

function Menu() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک منو ناقص است"
        inactiveText="منو فعال نیست"
        query={publicMenuQuery(t)}
      >
        {(menu) => <MenuBoard menu={menu} />}
      </PublicQuery>
    </PublicShell>
  );
}

/** The service-charge footer, or null when there is none. */
export function serviceChargeText(serviceBp: number | null | undefined): string | null {
  if (!serviceBp || serviceBp <= 0) return null;
  return `${toPersianDigits(bpToPercentText(serviceBp))}٪ حق سرویس برای سفارش در سالن اضافه می‌شود.`;
}

function MenuBoard({ menu }: { menu: PublicMenu }) {
  const categories = menu.categories;
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const selected = categories.find((c) => c.id === selectedId) ?? categories[0];
  const footer = serviceChargeText(menu.serviceBp);
  return (
    <div className="space-y-4">
      <h1 className="text-center text-2xl font-bold">{menu.name}</h1>
      <div role="group" aria-label="گروه‌های منو" className="sticky top-0 flex gap-2 overflow-x-auto bg-gray-50 py-2 dark:bg-gray-950">
        {categories.map((c) => (
          <button
            key={c.id}
            type="button"
            aria-pressed={c.id === selected?.id}
            onClick={() => setSelectedId(c.id)}
            className={cn("whitespace-nowrap rounded-full border px-3 py-1", c.id === selected?.id && "bg-primary text-primary-fg")}
          >
            {c.name}
          </button>
        ))}
      </div>
      <ul className="space-y-3">
        {(selected?.items ?? []).map((item) => {
          const image = safeExternalUrl(item.image);
          return (
            <li key={item.id} className="flex gap-3 rounded-lg bg-white p-3 shadow dark:bg-gray-900">
              {image && <img src={image} alt={item.name} loading="lazy" className="h-20 w-20 rounded object-cover" />}
              <div className="flex-1">
                <div className="font-semibold">{item.name}</div>
                {item.description && <p className="whitespace-pre-line text-sm text-gray-600">{item.description}</p>}
                <Money value={item.price} />
              </div>
            </li>
          );
        })}
      </ul>
      {footer && <p className="text-center text-sm text-gray-500 dark:text-gray-400">{footer}</p>}
    </div>
  );
}
