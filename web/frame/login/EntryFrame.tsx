import type { ReactNode } from "react";
import type { EntryBrand } from "./brand";

/** Addresses of the maker's terms and privacy pages. */
export const TERMS_URL = "https://kelvaro.ir/terms";
export const PRIVACY_URL = "https://kelvaro.ir/privacy";

/**
 * The check before each feature, drawn as the icon set's "check" is, in place:
 * the set's icons run in the browser, and on the login route this frame is
 * drawn when the page is built, with no script of its own.
 */
function Check() {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width="24"
      height="24"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      className="lucide lucide-check h-5 w-5 shrink-0"
      aria-hidden="true"
    >
      <path d="M20 6 9 17l-5-5" />
    </svg>
  );
}

function LetterMark({ className }: { className?: string }) {
  return (
    <span
      aria-hidden="true"
      className={`flex h-12 w-12 items-center justify-center rounded-2xl text-2xl font-bold ${className ?? ""}`}
    >
      ک
    </span>
  );
}

/**
 * The frame around the login and business pages: a brand panel beside the page.
 * The brand is handed in (see `entryBrand`), so the login page's first load
 * does not carry the edition's menu.
 */
export function EntryFrame({ brand, children }: { brand: EntryBrand; children: ReactNode }) {
  const { features } = brand;
  return (
    <div className="grid min-h-screen lg:grid-cols-2">
      <aside className="hidden flex-col justify-center gap-6 bg-[var(--kelvaro-primary)] p-12 text-[var(--kelvaro-primary-fg)] lg:flex">
        <div className="flex items-center gap-3">
          <LetterMark className="bg-white/15" />
          <div>
            <p className="text-xl font-bold">کلوارو</p>
            <p className="text-sm">نرم‌افزار حسابداری اختصاصی</p>
          </div>
        </div>
        <h2 className="text-3xl font-bold">{brand.name}</h2>
        <p className="line-clamp-3 max-w-xl leading-8">{brand.tagline}</p>
        <ul className="flex flex-col gap-3">
          {features.map((label) => (
            <li key={label} className="flex items-center gap-2">
              <Check />
              <span>{label}</span>
            </li>
          ))}
        </ul>
      </aside>
      <main className="flex items-center justify-center p-6">
        <div className="flex w-full max-w-[28rem] flex-col gap-6">
          <div className="flex flex-col items-center gap-2 text-center lg:hidden">
            <LetterMark className="bg-[var(--kelvaro-primary)] text-[var(--kelvaro-primary-fg)]" />
            <h1 className="text-xl font-bold">{brand.name}</h1>
            <p className="line-clamp-3 text-sm text-gray-500 dark:text-gray-400">{brand.tagline}</p>
          </div>
          <div className="hidden flex-col gap-1 lg:flex">
            <h1 className="text-2xl font-bold">{brand.name}</h1>
            <p className="text-gray-500 dark:text-gray-400">به حساب خود وارد شوید یا در یک دقیقه ثبت‌نام کنید.</p>
          </div>
          {children}
          <p className="text-center text-xs text-gray-500 dark:text-gray-400">
            با ورود،{" "}
            <a href={TERMS_URL} target="_blank" rel="noopener noreferrer" className="underline">
              قوانین و مقررات
            </a>{" "}
            و{" "}
            <a href={PRIVACY_URL} target="_blank" rel="noopener noreferrer" className="underline">
              حریم خصوصی
            </a>{" "}
            کلوارو را می‌پذیرید.
          </p>
        </div>
      </main>
    </div>
  );
}
