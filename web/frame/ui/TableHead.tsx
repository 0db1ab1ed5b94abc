import type { ReactNode } from "react";
import { Th } from "./layout";

/** The header row of a `Table`: one `Th` per column title (an empty title for an actions column). */
export function TableHead({ columns }: { columns: readonly ReactNode[] }) {
  return (
    <thead>
      <tr>
        {columns.map((title, i) => (
          <Th key={i}>{title}</Th>
        ))}
      </tr>
    </thead>
  );
}
