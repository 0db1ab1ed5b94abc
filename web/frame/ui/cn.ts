import { clsx, type ClassValue } from "clsx";
import { createTailwindMerge } from "tailwind-merge";
import * as generated from "./classGroups.generated";

/**
 * The merge configuration: tailwind-merge's own, cut down by
 * scripts/gen-class-groups.mjs to the class names the source holds (Tailwind
 * draws no other), so the full table of every utility stays out of the
 * bundle. Rerun the script after adding a class (build, test and dev do).
 */
export function classMergeConfig() {
  const classGroups: Record<string, string[]> = {};
  for (const [group, words] of Object.entries(generated.classGroups)) {
    const [prefix, ...rest] = words.split(" ");
    classGroups[group] = rest.map((name) => prefix + name);
  }
  return {
    cacheSize: generated.cacheSize,
    theme: {},
    classGroups,
    conflictingClassGroups: generated.conflictingClassGroups,
    conflictingClassGroupModifiers: generated.conflictingClassGroupModifiers,
    postfixLookupClassGroups: generated.postfixLookupClassGroups,
    orderSensitiveModifiers: [...generated.orderSensitiveModifiers],
  };
}

const merge = createTailwindMerge(classMergeConfig);

/** Joins class names, dropping empty ones; of two conflicting utilities the later wins. */
export function cn(...inputs: ClassValue[]): string {
  return merge(clsx(inputs));
}
