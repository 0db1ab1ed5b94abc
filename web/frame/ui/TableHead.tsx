import { isValidElement, type ReactNode } from "react";
import { Th, type ColumnKind } from "./layout";

/** A column title with the kind of its content, which sets the column's width (see `ColumnKind`). */
export interface ColumnSpec {
  title: ReactNode;
  kind: ColumnKind;
}

function isSpec(column: ReactNode | ColumnSpec): column is ColumnSpec {
  return typeof column === "object" && column !== null && !isValidElement(column) && "kind" in column && "title" in column;
}

/**
 * The header row of a `Table`: one `Th` per column title (an empty title for
 * an actions column). A column given as `{ title, kind }` takes its kind's
 * width: `{ title: "مبلغ", kind: "amount" }` fits its figures, a `text`
 * column takes the room left.
 */
export function TableHead({ columns }: { columns: readonly (ReactNode | ColumnSpec)[] }) {
  return (
    <thead>
      <tr>
        {columns.map((column, i) =>
          isSpec(column) ? (
            <Th key={i} kind={column.kind}>
              {column.title}
            </Th>
          ) : (
            <Th key={i}>{column}</Th>
          ),
        )}
      </tr>
    </thead>
  );
}
