import type { ZodIssue } from "zod";
import { isArchetypeCode } from "./archetypes";
import {
  DemoSeedSchema,
  ProductConfigSchema,
  type DemoSeed,
  type MenuNodeInput,
  type ProductConfig,
} from "./schema";

export { term } from "./terms";

function issueLine(issue: ZodIssue): string {
  return `${issue.path.join(".")}: ${issue.message}`;
}

/** Menu entries depth first, a node before its children. */
function* walkMenu(nodes: readonly MenuNodeInput[]): Generator<MenuNodeInput> {
  for (const node of nodes) {
    yield node;
    if (node.children) yield* walkMenu(node.children);
  }
}

/**
 * Checks a product configuration and returns it with every default filled in and
 * unknown members dropped. Throws with a Persian message meant for the edition's authors.
 */
export function validateProductConfig(input: unknown): ProductConfig {
  const parsed = ProductConfigSchema.safeParse(input);
  if (!parsed.success) {
    const id = String((input as { id?: unknown } | null | undefined)?.id);
    const lines = parsed.error.issues.map(issueLine);
    throw new Error(`پیکربندی محصول «${id}» نامعتبر است:\n${lines.join("\n")}`);
  }
  const config = parsed.data;
  const enabled = new Set<string>([...config.modules, ...config.verticalModules]);
  const nodes = [...walkMenu(config.menu)];
  for (const node of nodes) {
    if (node.module !== undefined && !enabled.has(node.module)) {
      throw new Error(`منوی «${config.id}» به ماژول غیرفعال «${node.module}» اشاره می‌کند`);
    }
  }
  for (const node of nodes) {
    if (node.archetype !== undefined && !isArchetypeCode(node.archetype)) {
      throw new Error(`منوی «${config.id}» به الگوی ناشناخته «${node.archetype}» اشاره می‌کند`);
    }
  }
  // Every menu archetype is a known letter now.
  return config as ProductConfig;
}

const KIND_CATEGORY = "گروه";
const KIND_ITEM = "کالا";
const KIND_PERSON = "شخص";

/** Checks an edition's demo data: its shape, unique keys and that every reference is defined. */
export function validateDemoSeed(input: unknown): DemoSeed {
  const seed = DemoSeedSchema.parse(input);

  const keySet = (kind: string, rows: readonly { key: string }[]): Set<string> => {
    const seen = new Set<string>();
    for (const { key } of rows) {
      if (seen.has(key)) throw new Error(`کلید تکراری ${kind}: ${key}`);
      seen.add(key);
    }
    return seen;
  };
  const categories = keySet(KIND_CATEGORY, seed.categories);
  const items = keySet(KIND_ITEM, seed.items);
  const persons = keySet(KIND_PERSON, seed.persons);

  const need = (kind: string, keys: Set<string>, key: string | undefined) => {
    if (key !== undefined && !keys.has(key)) {
      throw new Error(`${kind} «${key}» در داده دمو تعریف نشده است`);
    }
  };
  for (const category of seed.categories) need(KIND_CATEGORY, categories, category.parent);
  for (const item of seed.items) need(KIND_CATEGORY, categories, item.category);
  for (const promotion of seed.promotions) {
    for (const key of promotion.items) need(KIND_ITEM, items, key);
    for (const key of promotion.categories) need(KIND_CATEGORY, categories, key);
  }
  for (const doc of [...seed.sales, ...seed.purchases]) {
    need(KIND_PERSON, persons, doc.person);
    for (const line of doc.lines) need(KIND_ITEM, items, line.item);
  }
  return seed;
}
