"use client";

import { useEffect } from "react";
import { Button } from "@/frame/ui";
import { reportError } from "./errorReporter";

export interface ErrorPageProps {
  error: Error & { digest?: string };
  /** Renders the failed part again. */
  reset: () => void;
}

/** Replaces a logged-in page that failed to render. */
export function FrameErrorPage({ error, reset }: ErrorPageProps) {
  useEffect(() => reportError(error), [error]);
  return (
    <div role="alert" className="mx-auto max-w-xl rounded-xl border border-red-200 bg-red-50 p-6 text-red-900 dark:border-red-900 dark:bg-red-950/40 dark:text-red-200">
      <h2 className="text-lg font-bold">در نمایش این صفحه مشکلی پیش آمد</h2>
      <p className="mt-2 text-sm">
        اطلاعات شما سالم است و خطا برای پشتیبانی ثبت شد. دوباره تلاش کنید یا به داشبورد برگردید.
      </p>
      <div className="mt-4 flex gap-2">
        <Button onClick={() => reset()}>تلاش دوباره</Button>
        <Button variant="outline" onClick={() => window.location.assign("/")}>
          داشبورد
        </Button>
      </div>
    </div>
  );
}

/** Replaces the whole document when the root frame itself failed; it carries its own styles. */
export function GlobalErrorPage({ error, reset }: ErrorPageProps) {
  useEffect(() => reportError(error), [error]);
  return (
    <html lang="fa" dir="rtl">
      <body
        style={{
          margin: 0,
          minHeight: "100vh",
          display: "flex",
          flexDirection: "column",
          alignItems: "center",
          justifyContent: "center",
          gap: 12,
          fontFamily: "Vazirmatn, Tahoma, sans-serif",
          textAlign: "center",
          padding: 16,
        }}
      >
        <h1 style={{ margin: 0, fontSize: 22 }}>برنامه با مشکل روبه‌رو شد</h1>
        <p style={{ margin: 0, color: "#6b7280" }}>خطا برای پشتیبانی ثبت شد.</p>
        <button
          type="button"
          onClick={() => reset()}
          style={{
            minHeight: 44,
            padding: "0 20px",
            borderRadius: 8,
            border: "none",
            background: "#0f766e",
            color: "#ffffff",
            fontFamily: "inherit",
            fontSize: 16,
            cursor: "pointer",
          }}
        >
          تلاش دوباره
        </button>
      </body>
    </html>
  );
}
