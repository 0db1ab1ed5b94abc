import { typedNumberOr } from "@/framework/value";

export const PET_SPECIES = [
  { value: "dog", label: "سگ" },
  { value: "cat", label: "گربه" },
  { value: "bird", label: "پرنده" },
  { value: "rabbit", label: "خرگوش" },
  { value: "rodent", label: "جونده" },
  { value: "reptile", label: "خزنده" },
  { value: "other", label: "سایر" },
] as const;

export const PET_SEXES = [
  { value: "", label: "—" },
  { value: "male", label: "نر" },
  { value: "female", label: "ماده" },
] as const;

export interface VaccineDue {
  vaccine: string;
  at: string;
  overdue: boolean;
}

export interface Pet {
  id: string;
  name: string;
  speciesLabel: string;
  breed: string | null;
  sex: string;
  age: string | null;
  weight: number | string | null;
  owner: string;
  microchip: string | null;
  nextDue: VaccineDue | null;
  vaccines: Array<{ vaccine: string; givenAt: string }>;
  visits: Array<{ at: string; diagnosis: string | null }>;
}

export { WRITE_KEYS } from "./queries";

/**
 * The weight as sent: the number when it is above 0, null when empty or 0,
 * undefined when the text is no number (refused, never sent).
 */
export function readWeight(text: string): number | null | undefined {
  const kg = typedNumberOr(text, "weight", null);
  if (kg === undefined) return undefined;
  return kg !== null && kg > 0 ? kg : null;
}

export const sexLabel = (sex: string) => PET_SEXES.find((s) => s.value === sex && s.value !== "")?.label ?? "";

export const optional = (key: string, text: string) => (text.trim() ? { [key]: text.trim() } : {});
