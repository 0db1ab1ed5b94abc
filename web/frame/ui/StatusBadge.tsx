import { Badge, type BadgeTone } from "./layout";

/**
 * A status as a badge, by a map of labels and tones keyed by the status's
 * value (shaped like the document status map). A value the map does not know
 * is shown raw in the neutral tone; no value shows nothing.
 */
export function StatusBadge({
  map,
  value,
}: {
  map: Readonly<Record<string, { label: string; tone: BadgeTone }>>;
  value: string | null | undefined;
}) {
  if (value === null || value === undefined || value === "") return null;
  const known = Object.prototype.hasOwnProperty.call(map, value) ? map[value] : undefined;
  return <Badge tone={known?.tone ?? "neutral"}>{known?.label ?? value}</Badge>;
}
