"use client";

import { Download } from "lucide-react";
import { Button, Dialog } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { APP_VERSION } from "./version";

function openExternal(url: string) {
  window.open(url, "_blank", "noopener,noreferrer");
}

/** The dialog that asks for an update when the running version is no longer supported; it cannot be dismissed. */
export function MandatoryUpdate({ latest }: { latest: { version: string; url: string; notes: string } }) {
  return (
    <Dialog open onClose={() => undefined} title="به‌روزرسانی ضروری">
      <div className="space-y-3 text-sm">
        <p>
          {`نسخه فعلی (${toPersianDigits(APP_VERSION)}) دیگر پشتیبانی نمی‌شود. لطفاً نسخه ${toPersianDigits(latest.version)} را نصب کنید.`}
        </p>
        {latest.notes && <p className="whitespace-pre-line text-gray-600 dark:text-gray-300">{latest.notes}</p>}
        {latest.url && (
          <Button className="w-full" onClick={() => openExternal(latest.url)} data-main-action>
            <Download className="h-4 w-4" aria-hidden /> دریافت نسخه جدید
          </Button>
        )}
      </div>
    </Dialog>
  );
}
