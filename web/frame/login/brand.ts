import { EDITION } from "@/framework/edition";

const COMMON_FEATURES = [
  "وب، ویندوز و اندروید با یک حساب",
  "حسابداری دوطرفه و آماده سامانه مودیان",
  "پشتیبان ابری خودکار هر روز",
];

/** What the brand panel beside the login and business pages says. */
export interface EntryBrand {
  name: string;
  tagline: string;
  features: string[];
}

/** Labels of the menu entries the edition adds for its own line of business. */
export function editionFeatureLabels(): string[] {
  const own = new Set(EDITION.verticalModules);
  return EDITION.menu.filter((node) => node.module !== undefined && own.has(node.module)).map((node) => node.label);
}

/** The edition's brand panel (the login route reads it when the page is built). */
export function entryBrand(): EntryBrand {
  return { name: EDITION.name.fa, tagline: EDITION.tagline, features: [...editionFeatureLabels(), ...COMMON_FEATURES] };
}
