import type { QueryKey } from "@tanstack/react-query";
import { Select } from "./fields";

/** The filter value of "همه": no status asked for (or "all" on a list whose default is its open records). */
export const ALL_STATUSES = "all";

/** The filter value of "باز" on a list whose default is its open records: no status sent. */
export const OPEN_STATUSES = "";

/**
 * The query key and query member of a list filtered by status: "همه" leaves
 * the member out and keys [key, "all"], so it never shares the bare key that
 * every write marks stale as a prefix with a differently shaped answer.
 *
 * With `openDefault` the list's default is the service's open records: "باز"
 * (`OPEN_STATUSES`) sends no member and keys [key, ""], while "همه" sends
 * "all" and keys [key, "all"]. Each choice is its own cached query.
 */
export function statusFilterQuery(
  key: string,
  status: string,
  member = "status",
  options: { openDefault?: boolean } = {},
): { queryKey: QueryKey; query: Record<string, string> } {
  if (options.openDefault) {
    if (status === OPEN_STATUSES) return { queryKey: [key, OPEN_STATUSES], query: {} };
    return { queryKey: [key, status], query: { [member]: status } };
  }
  if (status === ALL_STATUSES || status === "") return { queryKey: [key, ALL_STATUSES], query: {} };
  return { queryKey: [key, status], query: { [member]: status } };
}

/**
 * A status filter box: "همه", then the statuses of the map in its order.
 * With `openLabel` ("باز") the box opens on the list's default: that label
 * first (value `OPEN_STATUSES`), the statuses of the map, then "همه".
 */
export function StatusFilter({
  map,
  value,
  onChange,
  label = "وضعیت",
  openLabel,
}: {
  map: Readonly<Record<string, { label: string }>>;
  value: string;
  onChange: (status: string) => void;
  label?: string;
  openLabel?: string;
}) {
  const entries = Object.entries(map).map(([status, { label: text }]) => (
    <option key={status} value={status}>
      {text}
    </option>
  ));
  return (
    <Select aria-label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      {openLabel !== undefined && <option value={OPEN_STATUSES}>{openLabel}</option>}
      {openLabel === undefined && <option value={ALL_STATUSES}>همه</option>}
      {entries}
      {openLabel !== undefined && <option value={ALL_STATUSES}>همه</option>}
    </Select>
  );
}
