import { Money, cn } from "@/frame/ui";
import type { StatementSection } from "./queries";

/** A section's lines and its ruled total; nothing when `hideEmpty` and it has no rows. */
export function SectionBlock({ section, hideEmpty }: { section: StatementSection; hideEmpty?: boolean }) {
  if (hideEmpty && section.rows.length === 0) return null;
  return (
    <div className="mb-3">
      <h3 className="mb-1 font-medium">{section.title}</h3>
      {section.rows.map((r, i) => (
        <div key={r.accountId ?? i} className="flex justify-between py-0.5 text-sm">
          <span>{r.name}</span>
          <Money value={r.amount} colored />
        </div>
      ))}
      <div className="mt-1 flex justify-between border-t border-gray-300 pt-1 text-sm font-medium dark:border-gray-600">
        <span>{`جمع ${section.title}`}</span>
        <Money value={section.total} colored />
      </div>
    </div>
  );
}

/** A shaded figure line; `strong` makes it larger and bold. */
export function FigureLine({ label, value, strong }: { label: string; value: string; strong?: boolean }) {
  return (
    <div
      className={cn(
        "my-2 flex justify-between rounded bg-gray-100 px-2 py-1 dark:bg-gray-800",
        strong && "text-lg font-bold",
      )}
    >
      <span>{label}</span>
      <Money value={value} colored />
    </div>
  );
}

/** A group section as a table block: a shaded bold row with title and total, then the indented accounts. */
export function SectionRows({ section }: { section: StatementSection }) {
  return (
    <>
      <tr className="bg-gray-100 font-bold dark:bg-gray-800">
        <td className="px-2 py-1">{section.title}</td>
        <td className="px-2 py-1 text-left">
          <Money value={section.total} colored />
        </td>
      </tr>
      {section.rows.map((r, i) => (
        <tr key={r.accountId ?? i}>
          <td className="px-2 py-1 ps-6">{r.name}</td>
          <td className="px-2 py-1 text-left">
            <Money value={r.amount} colored />
          </td>
        </tr>
      ))}
    </>
  );
}
