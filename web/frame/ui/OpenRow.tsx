import type { ReactNode } from "react";
import { cn } from "./cn";
import { Td } from "./layout";

/**
 * A list row that opens its record below the list: the whole row is
 * clickable, and its first cell is a button (the record's number) so the
 * keyboard reaches it too. The open record's row stays marked.
 */
export function OpenRow({
  label,
  selected = false,
  onOpen,
  children,
}: {
  /** The first cell: what names the record, usually its number. */
  label: ReactNode;
  selected?: boolean;
  onOpen: () => void;
  /** The other cells. */
  children?: ReactNode;
}) {
  return (
    <tr
      className={cn("cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800", selected && "bg-gray-50 dark:bg-gray-800")}
      aria-selected={selected || undefined}
      onClick={onOpen}
    >
      <Td>
        <button
          type="button"
          className="text-[var(--kelvaro-primary-text)] hover:underline"
          onClick={(e) => {
            e.stopPropagation();
            onOpen();
          }}
        >
          {label}
        </button>
      </Td>
      {children}
    </tr>
  );
}
