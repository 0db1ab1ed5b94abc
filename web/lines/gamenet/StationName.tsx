import { Outside } from "@/frame/ui";

/** A station's name as it was typed: a console's model ("PS5 شماره ۱") keeps its Latin digits. */
export function StationName({ name }: { name: string }) {
  return <Outside asTyped>{name}</Outside>;
}
