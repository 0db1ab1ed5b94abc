"use client";

import type { ReactNode } from "react";
import { Badge, Button, Card, ListView, Select, Table, TableHead, Td, type BadgeTone, type QueryStatusLike } from "@/frame/ui";

/**
 * A brokerage list's card: the title, a status filter with "all" first and the card's one action over
 * the table of rows; the last column, unnamed, holds each row's status and actions. `children`, the
 * card's dialogs, follow the list.
 */
export function StatusCard<S extends string, T>({
  title,
  filterLabel,
  statuses,
  labels,
  status,
  onStatus,
  action,
  query,
  items,
  empty,
  columns,
  row,
  children,
}: {
  title: string;
  /** The filter's accessible name. */
  filterLabel: string;
  statuses: readonly S[];
  labels: Record<S, string>;
  status: S | "";
  onStatus: (status: S | "") => void;
  action: { label: string; onClick: () => void; shortcut?: string };
  query: QueryStatusLike;
  items: readonly T[] | undefined;
  /** What an empty list says. */
  empty: string;
  columns: readonly string[];
  /** A row of the table, keyed. */
  row: (item: T) => ReactNode;
  children?: ReactNode;
}) {
  return (
    <Card
      title={title}
      actions={
        <>
          <Select
            aria-label={filterLabel}
            className="h-9 w-auto text-sm"
            value={status}
            onChange={(e) => onStatus(e.target.value as S | "")}
          >
            <option value="">همه</option>
            {statuses.map((s) => (
              <option key={s} value={s}>
                {labels[s]}
              </option>
            ))}
          </Select>
          <Button size="sm" shortcut={action.shortcut} onClick={action.onClick}>
            {action.label}
          </Button>
        </>
      }
    >
      <ListView query={query} items={items} empty={{ title: empty }}>
        {(rows) => (
          <Table>
            <TableHead columns={[...columns, ""]} />
            <tbody>{rows.map(row)}</tbody>
          </Table>
        )}
      </ListView>
      {children}
    </Card>
  );
}

/** A row's last cell: its status badge, then what can be done with it. */
export function StatusCell({
  status,
  labels,
  tones,
  children,
}: {
  status: string;
  labels: Record<string, string>;
  tones: Record<string, BadgeTone>;
  children?: ReactNode;
}) {
  return (
    <Td>
      <div className="flex flex-wrap items-center gap-2">
        <Badge tone={tones[status] ?? "neutral"}>{labels[status] ?? status}</Badge>
        {children}
      </div>
    </Td>
  );
}
