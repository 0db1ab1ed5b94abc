"use client";

import type { ComponentProps } from "react";
import { cn } from "./cn";
import { useRefusals } from "./refusals";

export type ButtonVariant = "primary" | "secondary" | "ghost" | "danger" | "outline";
export type ButtonSize = "sm" | "md" | "lg";

const VARIANTS: Record<ButtonVariant, string> = {
  primary: "bg-[var(--kelvaro-primary)] text-[var(--kelvaro-primary-fg)] hover:opacity-90",
  secondary: "bg-gray-100 text-gray-900 hover:bg-gray-200 dark:bg-gray-800 dark:text-gray-100 dark:hover:bg-gray-700",
  // A quiet action still reads as one: brand-coloured, like a link (a row's actions, a card's "ویرایش").
  ghost: "bg-transparent font-medium text-[var(--kelvaro-primary-text)] hover:bg-gray-50 hover:underline dark:hover:bg-gray-800",
  danger: "bg-red-600 text-white hover:bg-red-700",
  outline:
    "border border-gray-300 bg-transparent text-gray-800 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-100 dark:hover:bg-gray-800",
};

const SIZES: Record<ButtonSize, string> = {
  sm: "h-9 px-3 text-sm",
  md: "h-11 px-4",
  lg: "h-12 px-6 text-lg",
};

/** A spinning circle announced as "در حال بارگذاری". */
export function Spinner({ className }: { className?: string }) {
  return (
    <span
      role="status"
      aria-label="در حال بارگذاری"
      className={cn(
        "inline-block h-4 w-4 shrink-0 animate-spin rounded-full border-2 border-current border-t-transparent",
        className,
      )}
    />
  );
}

export interface ButtonProps extends ComponentProps<"button"> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** Shows a spinner before the content and disables the button. */
  loading?: boolean;
  /** Key hint shown after the content, e.g. "Alt+N". */
  shortcut?: string;
}

/**
 * A native button; `type` defaults to "button", so only a "submit" button
 * submits a form. A dialog's main action (marked `data-main-action`) is shut
 * while a box of its refusal scope refuses what was typed.
 */
export function Button({
  variant = "primary",
  size = "md",
  loading = false,
  shortcut,
  disabled,
  type = "button",
  className,
  children,
  ...rest
}: ButtonProps) {
  const { refused } = useRefusals();
  const mainAction = (rest as Record<string, unknown>)["data-main-action"];
  const shut = refused && mainAction !== undefined && mainAction !== false;
  return (
    <button
      type={type}
      disabled={disabled || loading || shut}
      className={cn(
        "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-lg font-medium transition",
        "focus-visible:outline focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-[var(--kelvaro-primary)]",
        "disabled:cursor-not-allowed disabled:opacity-50",
        VARIANTS[variant],
        SIZES[size],
        className,
      )}
      {...rest}
    >
      {loading && <Spinner />}
      {children}
      {shortcut && (
        <kbd className="code-text rounded border border-current px-1 text-[0.7rem] leading-4 opacity-90" dir="ltr">
          {shortcut}
        </kbd>
      )}
    </button>
  );
}
