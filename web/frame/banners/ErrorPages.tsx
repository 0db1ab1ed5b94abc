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

export { GlobalErrorPage } from "./GlobalErrorPage";
