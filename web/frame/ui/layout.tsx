import type { ComponentProps, ReactNode } from "react";
import { cn } from "./cn";
import { cardPiece } from "./pieces";
import { Code } from "./Code";
import { ScrollBox } from "./ScrollBox";

export type { CardProps } from "./pieces";

/** A rounded, bordered section; a header row shows the title and actions when given. */
export const Card = cardPiece(cn);

export interface PageHeaderProps {
  title: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
}

/** The page's level-1 heading, an optional grey description and the actions on the other side. */
export function PageHeader({ title, description, actions }: PageHeaderProps) {
  return (
    <header className="mb-4 flex flex-wrap items-start justify-between gap-3">
      <div className="min-w-0">
        <h1 className="text-xl font-bold">{title}</h1>
        {description !== undefined && description !== null && (
          <p className="mt-1 text-sm text-gray-500 dark:text-gray-400">{description}</p>
        )}
      </div>
      {actions !== undefined && actions !== null && <div className="flex flex-wrap items-center gap-2">{actions}</div>}
    </header>
  );
}

export type BadgeTone = "neutral" | "green" | "amber" | "red" | "blue";

const TONES: Record<BadgeTone, string> = {
  neutral: "bg-gray-100 text-gray-700 dark:bg-gray-800 dark:text-gray-300",
  green: "bg-green-100 text-green-800 dark:bg-green-900/40 dark:text-green-300",
  amber: "bg-amber-100 text-amber-800 dark:bg-amber-900/40 dark:text-amber-300",
  red: "bg-red-100 text-red-800 dark:bg-red-900/40 dark:text-red-300",
  blue: "bg-blue-100 text-blue-800 dark:bg-blue-900/40 dark:text-blue-300",
};

export function Badge({ tone = "neutral", children }: { tone?: BadgeTone; children?: ReactNode }) {
  return (
    <span className={cn("inline-flex items-center whitespace-nowrap rounded-full px-2 py-0.5 text-xs font-medium", TONES[tone])}>
      {children}
    </span>
  );
}

/** A horizontally scrollable bordered box holding a full-width table; the keyboard scrolls it when it is wider than the page. */
export function Table({ className, children }: { className?: string; children?: ReactNode }) {
  return (
    <ScrollBox className={cn("overflow-x-auto rounded-lg border border-gray-200 dark:border-gray-700", className)}>
      <table className="w-full border-collapse text-right text-sm">{children}</table>
    </ScrollBox>
  );
}

/**
 * What a column holds, which sets its width: `text` (names, descriptions)
 * takes the room left and wraps; amounts, numbers, dates, identifiers,
 * statuses and row actions fit their content on one line, numbers with
 * figures of one width so they line up. Identifier cells (`code`, `phone`,
 * `link`) draw their content through the code piece.
 */
export type ColumnKind = "text" | "amount" | "number" | "date" | "code" | "phone" | "link" | "status" | "actions";

const FIT = "w-px whitespace-nowrap";

/** The width rule of each kind of column, given to its header and its cells. */
export const COLUMN_CLASS: Record<ColumnKind, string> = {
  text: "min-w-24",
  amount: FIT + " tabular-nums",
  number: FIT + " tabular-nums",
  date: FIT,
  code: FIT,
  phone: FIT,
  link: "min-w-24",
  status: FIT,
  actions: FIT,
};

/** The name a header of row actions carries for screen readers when it shows no title. */
export const ACTIONS_COLUMN_NAME = "عملیات";

const untitled = (children: ReactNode) => children === undefined || children === null || children === "" || children === false;

/**
 * A header cell. A header with no title (a column of row actions) still
 * names its column to screen readers, visually hidden: an empty header
 * reads as nothing.
 */
export function Th({ kind, className, children, ...rest }: { kind?: ColumnKind } & ComponentProps<"th">) {
  return (
    <th
      className={cn(
        "whitespace-nowrap bg-gray-50 px-3 py-2 text-right font-medium text-gray-600 dark:bg-gray-800 dark:text-gray-300",
        kind && COLUMN_CLASS[kind],
        className,
      )}
      {...rest}
    >
      {untitled(children) && !rest["aria-label"] ? <span className="sr-only">{ACTIONS_COLUMN_NAME}</span> : children}
    </th>
  );
}

/** A table cell; a `kind` gives its column's width rule and draws an identifier through `Code`. */
export function Td({ kind, className, children, ...rest }: { kind?: ColumnKind } & ComponentProps<"td">) {
  const identifier = kind === "code" || kind === "phone" || kind === "link";
  return (
    <td className={cn("border-b border-gray-100 px-3 py-2 dark:border-gray-800", kind && COLUMN_CLASS[kind], className)} {...rest}>
      {identifier && children !== null && children !== undefined && children !== "" ? <Code kind={kind}>{children}</Code> : children}
    </td>
  );
}
