"use client";

import { useEffect, useState } from "react";
import { AArrowDown, AArrowUp, Moon, Sun } from "lucide-react";
import { cn } from "@/frame/ui";
import { FONT_SCALE_STEP, applyTheme, isDarkTheme, stepFontScale } from "./theme";

const iconButton =
  "inline-flex h-9 w-9 items-center justify-center rounded-lg text-gray-600 hover:bg-gray-100 dark:text-gray-300 dark:hover:bg-gray-800";

/** "کوچک کردن متن" and "بزرگ کردن متن": one step of the text size each. */
export function TextSizeButtons({ className }: { className?: string }) {
  return (
    <div className={cn("flex items-center gap-1", className)}>
      <button type="button" className={iconButton} aria-label="کوچک کردن متن" title="کوچک کردن متن" onClick={() => stepFontScale(-FONT_SCALE_STEP)}>
        <AArrowDown className="h-5 w-5" aria-hidden />
      </button>
      <button type="button" className={iconButton} aria-label="بزرگ کردن متن" title="بزرگ کردن متن" onClick={() => stepFontScale(FONT_SCALE_STEP)}>
        <AArrowUp className="h-5 w-5" aria-hidden />
      </button>
    </div>
  );
}

/** Light/dark toggle; the starting state is read from the root element. */
export function ThemeToggle() {
  const [dark, setDark] = useState(false);
  useEffect(() => setDark(isDarkTheme()), []);
  return (
    <button
      type="button"
      className={iconButton}
      aria-label="تغییر حالت روشن/تاریک"
      title="تغییر حالت روشن/تاریک"
      onClick={() => {
        const next = !dark;
        applyTheme(next);
        setDark(next);
      }}
    >
      {dark ? <Sun className="h-5 w-5" aria-hidden /> : <Moon className="h-5 w-5" aria-hidden />}
    </button>
  );
}

export { iconButton };
