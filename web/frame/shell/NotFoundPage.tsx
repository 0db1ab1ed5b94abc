/**
 * The page for an address the program does not have, drawn inside the root
 * frame (no menu: the visitor may have no session). It says so in Persian and
 * leads to the start page, which sends the visitor on to the login page, the
 * business list or the dashboard as the session allows. The title carries the
 * status number "۴۰۴" for whoever reports the address to support.
 *
 * The way home is a plain link: this page is part of every page's tree, so
 * the router's link piece here would be loaded by every page.
 */
export function NotFoundPage() {
  return (
    <main className="flex min-h-screen flex-col items-center justify-center gap-3 p-6 text-center">
      <p className="text-4xl font-bold text-gray-500 dark:text-gray-400" aria-hidden="true">
        ۴۰۴
      </p>
      <h1 className="text-xl font-bold">صفحه‌ای با این نشانی پیدا نشد</h1>
      <p className="text-sm text-gray-500 dark:text-gray-400">
        نشانی ممکن است اشتباه نوشته شده باشد یا این صفحه دیگر وجود نداشته باشد.
      </p>
      <a
        href="/"
        className="mt-2 inline-flex h-11 items-center rounded-lg bg-[var(--kelvaro-primary)] px-4 text-[var(--kelvaro-primary-fg)] hover:opacity-90"
      >
        بازگشت به صفحه اصلی
      </a>
    </main>
  );
}
