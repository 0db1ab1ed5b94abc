"use client";

import { useEffect } from "react";
import type { ErrorPageProps } from "./ErrorPages";

// A module of its own, without the kit: every page loads the root's error page,
// and the reporting code (already running in the root layout) is reached on
// first use rather than carried twice.

/** Replaces the whole document when the root frame itself failed; it carries its own styles. */
export function GlobalErrorPage({ error, reset }: ErrorPageProps) {
  useEffect(() => {
    void import("./errorReporter").then((m) => m.reportError(error), () => undefined);
  }, [error]);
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
