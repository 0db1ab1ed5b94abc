import { z } from "zod";
import { ARCHETYPE_CODES, type ArchetypeCode } from "./archetypes";
import { MODULE_IDS } from "./modules";
import { ANDROID_ID_PREFIX } from "./terms";

export { ANDROID_ID_PREFIX, DEFAULT_TERMS, type TermKey } from "./terms";

export const POS_LAYOUTS = ["list", "tiles", "table", "weighted", "job-card", "appointment", "counter"] as const;
export type PosLayout = (typeof POS_LAYOUTS)[number];

export interface PublicWidget {
  label: string;
  /** Public page of the widget; none for the product list. */
  path: string | null;
  /** Archetype the widget needs; none for the product list. */
  archetype: ArchetypeCode | null;
}

export const PUBLIC_WIDGETS = {
  products: { label: "لیست محصولات با قیمت و موجودی زنده", path: null, archetype: null },
  book: { label: "رزرو آنلاین نوبت", path: "/book", archetype: "H" },
  enroll: { label: "ثبت‌نام آنلاین دوره و عضویت", path: "/enroll", archetype: "I" },
  rent: { label: "رزرو آنلاین اقامت و اجاره", path: "/rent", archetype: "J" },
  menu: { label: "منوی دیجیتال", path: "/menu", archetype: "F" },
  prices: { label: "تابلوی قیمت روز", path: "/prices", archetype: "P" },
} as const satisfies Record<string, PublicWidget>;

export type PublicWidgetKey = keyof typeof PUBLIC_WIDGETS;
const PUBLIC_WIDGET_KEYS = Object.keys(PUBLIC_WIDGETS) as [PublicWidgetKey, ...PublicWidgetKey[]];

// ---------------------------------------------------------------------------
// Product configuration

const SLUG = /^[a-z][a-z0-9-]*$/;
const COLOUR_MESSAGE = "رنگ باید به‌صورت #RRGGBB باشد";
const colour = z.string().regex(/^#[0-9a-fA-F]{6}$/, COLOUR_MESSAGE);
const escapeRe = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
const ANDROID_ID = new RegExp(`^${escapeRe(ANDROID_ID_PREFIX)}\\.[a-z][a-z0-9_]*$`);

export const PaletteSchema = z.object({
  primary: colour,
  primaryForeground: colour.default("#ffffff"),
  accent: colour,
  surface: colour.default("#ffffff"),
  surfaceDark: colour.default("#0f1115"),
});
export type Palette = z.output<typeof PaletteSchema>;

/** One entry of a menu tree; a group without `href` only opens its children. */
export interface MenuNode {
  id: string;
  label: string;
  icon?: string;
  href?: string;
  /** Module the entry belongs to: a fixed module or one of the edition's vertical modules. */
  module?: string;
  shortcut?: string;
  /** Hidden in simple mode. */
  advanced?: boolean;
  /** Shown only in simple mode. */
  simpleOnly?: boolean;
  /** Shown only when the business has this archetype. */
  archetype?: ArchetypeCode;
  children?: MenuNode[];
}

/**
 * A menu entry as written in a configuration. The archetype letter is free text here
 * so that an unknown letter reaches the menu check with its own message.
 */
export interface MenuNodeInput extends Omit<MenuNode, "archetype" | "children"> {
  archetype?: string;
  children?: MenuNodeInput[];
}

export const MenuNodeSchema: z.ZodType<MenuNodeInput> = z.lazy(() =>
  z.object({
    id: z.string().min(1),
    label: z.string().min(1),
    icon: z.string().optional(),
    href: z.string().optional(),
    module: z.string().optional(),
    shortcut: z.string().optional(),
    advanced: z.boolean().optional(),
    simpleOnly: z.boolean().optional(),
    archetype: z.string().optional(),
    children: z.array(MenuNodeSchema).optional(),
  }),
);

export const CUSTOM_FIELD_ENTITIES = ["item", "person", "invoice", "invoice-line", "job"] as const;
export const CUSTOM_FIELD_TYPES = [
  "text", "number", "date", "select", "multiselect", "image", "formula", "boolean",
] as const;

export const CustomFieldDefSchema = z.object({
  key: z.string().regex(/^[a-z][a-zA-Z0-9_]*$/),
  label: z.string(),
  entity: z.enum(CUSTOM_FIELD_ENTITIES),
  type: z.enum(CUSTOM_FIELD_TYPES),
  options: z.array(z.string()).optional(),
  formula: z.string().optional(),
  required: z.boolean().default(false),
  searchable: z.boolean().default(false),
});
export type CustomFieldDef = z.output<typeof CustomFieldDefSchema>;

export const ONBOARDING_CHECKS = [
  "archetypes", "business-profile", "items", "opening-stock", "persons", "bank", "first-sale",
  "first-purchase", "team", "print", "online-payment", "website", "bot",
] as const;

export const OnboardingStepSchema = z.object({
  id: z.string().regex(SLUG).optional(),
  title: z.string().min(1),
  body: z.string().min(1),
  href: z.string().optional(),
  check: z.enum(ONBOARDING_CHECKS).optional(),
  module: z.string().optional(),
});
export type OnboardingStep = z.output<typeof OnboardingStepSchema>;

export const HelpStepSchema = z.object({
  title: z.string().min(1),
  body: z.string().min(1),
  /** Tour anchor of the screen element the step points at. */
  target: z.string().optional(),
});
export type HelpStep = z.output<typeof HelpStepSchema>;

export const HelpTopicSchema = z.object({
  id: z.string().regex(SLUG),
  route: z.string().startsWith("/"),
  title: z.string().min(1),
  summary: z.string().min(1),
  steps: z.array(HelpStepSchema).default([]),
  keywords: z.array(z.string()).default([]),
  module: z.string().optional(),
  advanced: z.boolean().optional(),
  archetype: z.string().optional(),
});
export type HelpTopic = z.output<typeof HelpTopicSchema>;
export type HelpTopicInput = z.input<typeof HelpTopicSchema>;

export const DASHBOARD_SIZES = ["sm", "md", "lg"] as const;
export type DashboardSize = (typeof DASHBOARD_SIZES)[number];

export const ProductConfigSchema = z.object({
  id: z.string().regex(SLUG),
  name: z.object({ fa: z.string().min(2), en: z.string().min(2) }),
  tagline: z.string(),
  category: z.string(),
  androidId: z.string().regex(ANDROID_ID),
  logo: z.string().default("/brand/kelvaro.svg"),
  palette: PaletteSchema,
  archetypes: z.array(z.enum(ARCHETYPE_CODES)).min(1),
  archetypeChoice: z.boolean().default(false),
  modules: z.array(z.enum(MODULE_IDS)).min(1),
  verticalModules: z.array(z.string()).default([]),
  posLayout: z.enum(POS_LAYOUTS),
  terminology: z.record(z.string(), z.string()).default({}),
  menu: z.array(MenuNodeSchema).min(1),
  dashboard: z
    .array(z.object({ widget: z.string(), size: z.enum(DASHBOARD_SIZES).default("md") }))
    .default([]),
  printTemplates: z.array(z.string()).default(["invoice-a4", "receipt-80"]),
  customFields: z.array(CustomFieldDefSchema).default([]),
  settings: z.record(z.string(), z.unknown()).default({}),
  onboarding: z.array(OnboardingStepSchema).default([]),
  help: z.array(HelpTopicSchema).default([]),
  integrations: z
    .object({
      attributes: z.array(z.string()).default([]),
      filters: z.array(z.string()).default([]),
      widgets: z.array(z.enum(PUBLIC_WIDGET_KEYS)).default(["products"]),
    })
    .default({}),
});

/** A configuration as an edition writes it: defaults may be left out. */
export type ProductConfigInput = z.input<typeof ProductConfigSchema>;

/** A validated configuration: defaults filled in, menu archetypes known letters. */
export type ProductConfig = Omit<z.output<typeof ProductConfigSchema>, "menu"> & { menu: MenuNode[] };

// ---------------------------------------------------------------------------
// Demo data

const demoKey = z.string().regex(/^[a-z][a-z0-9_-]*$/);
const amount = z.string().regex(/^\d+$/);
const quantity = z.string().regex(/^\d+(\.\d{1,3})?$/);
const customFieldValues = z.record(z.string(), z.unknown());

const demoLine = z.object({ item: z.string(), qty: quantity, price: amount.optional() });

export const DemoSeedSchema = z.object({
  units: z.array(z.object({ name: z.string(), precision: z.number().int().min(0).max(3) })).default([]),
  categories: z.array(z.object({ key: demoKey, name: z.string(), parent: z.string().optional() })).default([]),
  items: z
    .array(
      z.object({
        key: demoKey,
        name: z.string(),
        kind: z.enum(["goods", "service"]).default("goods"),
        category: z.string().optional(),
        unit: z.string().optional(),
        code: z.string().optional(),
        barcode: z.string().optional(),
        brand: z.string().optional(),
        description: z.string().optional(),
        salePrice: amount,
        purchasePrice: amount.optional(),
        openingQty: quantity.optional(),
        reorderPoint: quantity.optional(),
        customFields: customFieldValues.optional(),
        images: z.array(z.string()).optional(),
        expiresInDays: z.number().int().min(-30).max(1500).optional(),
        tracking: z.enum(["none", "serial", "batch"]).optional(),
        vatExempt: z.boolean().optional(),
      }),
    )
    .default([]),
  persons: z
    .array(
      z.object({
        key: demoKey,
        firstName: z.string().optional(),
        lastName: z.string().optional(),
        companyName: z.string().optional(),
        kind: z.enum(["individual", "legal"]).optional(),
        roles: z.array(z.enum(["customer", "supplier", "employee"])).default(["customer"]),
        mobile: z.string().optional(),
        city: z.string().optional(),
        address: z.string().optional(),
        creditLimit: amount.optional(),
        tags: z.array(z.string()).optional(),
        customFields: customFieldValues.optional(),
      }),
    )
    .default([]),
  purchases: z
    .array(
      z.object({
        daysAgo: z.number().int().min(0).max(360),
        person: z.string(),
        lines: z.array(demoLine).min(1),
        paid: z.boolean().default(true),
      }),
    )
    .default([]),
  sales: z
    .array(
      z.object({
        daysAgo: z.number().int().min(0).max(360),
        person: z.string().optional(),
        lines: z.array(demoLine).min(1),
        paid: z.boolean().default(true),
      }),
    )
    .default([]),
  promotions: z
    .array(
      z.object({
        name: z.string(),
        kind: z.enum(["percent", "amount", "fixed-price", "bxgy", "basket"]),
        items: z.array(z.string()).default([]),
        categories: z.array(z.string()).default([]),
        allItems: z.boolean().default(false),
        percentBp: z.number().int().optional(),
        buyQty: z.number().int().optional(),
        getQty: z.number().int().optional(),
        amount: amount.optional(),
        minTotal: amount.optional(),
        weekdays: z.array(z.number().int().min(0).max(6)).default([]),
        fromMinute: z.number().int().optional(),
        toMinute: z.number().int().optional(),
        membersOnly: z.boolean().default(false),
      }),
    )
    .default([]),
  archetypes: z.record(z.enum(ARCHETYPE_CODES), z.unknown()).default({}),
  modules: z.record(z.string(), z.unknown()).default({}),
});

export type DemoSeedInput = z.input<typeof DemoSeedSchema>;
export type DemoSeed = z.output<typeof DemoSeedSchema>;
