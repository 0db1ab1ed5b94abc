import type { QueryKey } from "@tanstack/react-query";
import { Select } from "./fields";

/** The filter value of "همه": no status asked for. */
export const ALL_STATUSES = "all";

/**
 * The query key and query member of a list filtered by status: "همه" leaves
 * the member out and keys [key, "all"], so it never shares the bare key that
 * every write marks stale as a prefix with a differently shaped answer.
 */
export function statusFilterQuery(
  key: string,
  status: string,
  member = "status",
): { queryKey: QueryKey; query: Record<string, string> } {
  if (status === ALL_STATUSES || status === "") return { queryKey: [key, ALL_STATUSES], query: {} };
  return { queryKey: [key, status], query: { [member]: status } };
}

/** A status filter box: "همه", then the statuses of the map in its order. */
export function StatusFilter({
  map,
  value,
  onChange,
  label = "وضعیت",
}: {
  map: Readonly<Record<string, { label: string }>>;
  value: string;
  onChange: (status: string) => void;
  label?: string;
}) {
  return (
    <Select aria-label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      <option value={ALL_STATUSES}>همه</option>
      {Object.entries(map).map(([status, { label: text }]) => (
        <option key={status} value={status}>
          {text}
        </option>
      ))}
    </Select>
  );
}
