import { API_BASE } from "@/frame/api";
import type { BadgeTone } from "@/frame/ui";

export type ConnectionStatus = "active" | "pending" | "paused" | "error";

export const CONNECTION_STATUS: Record<ConnectionStatus, { label: string; tone: BadgeTone }> = {
  active: { label: "متصل", tone: "green" },
  pending: { label: "در انتظار نصب", tone: "amber" },
  paused: { label: "متوقف", tone: "neutral" },
  error: { label: "خطا", tone: "red" },
};

export type ConnectorGroup = "site" | "dev" | "market" | "feed";
export type ConnectorKind =
  | "woocommerce"
  | "universal-script"
  | "opencart"
  | "prestashop"
  | "custom-api"
  | "digikala"
  | "basalam"
  | "snappfood"
  | "torob"
  | "emalls";

export interface Connector {
  kind: ConnectorKind;
  title: string;
  description: string;
  group: ConnectorGroup;
}

export const CONNECTOR_CATALOGUE: readonly Connector[] = [
  { kind: "woocommerce", title: "وردپرس / ووکامرس", description: "با افزونه «اتصال کلوارو»؛ بدون نیاز به برنامه‌نویسی", group: "site" },
  { kind: "universal-script", title: "هر سایت (اسکریپت جهانی)", description: "یک خط کد؛ قیمت و موجودی زنده، سبد خرید و ویجت‌ها", group: "site" },
  { kind: "opencart", title: "اپن‌کارت", description: "افزونه اپن‌کارت با کد اتصال", group: "site" },
  { kind: "prestashop", title: "پرستاشاپ", description: "ماژول پرستاشاپ با کد اتصال", group: "site" },
  { kind: "custom-api", title: "سایت اختصاصی (API)", description: "کلید API، وب‌هوک و SDK برای برنامه‌نویس سایت", group: "dev" },
  { kind: "digikala", title: "دیجی‌کالا", description: "ارسال کالا و دریافت سفارش‌ها", group: "market" },
  { kind: "basalam", title: "باسلام", description: "ارسال کالا و دریافت سفارش‌ها", group: "market" },
  { kind: "snappfood", title: "اسنپ‌فود", description: "منو و سفارش آنلاین", group: "market" },
  { kind: "torob", title: "ترب", description: "فید محصولات برای مقایسه قیمت", group: "feed" },
  { kind: "emalls", title: "ایمالز", description: "فید محصولات XML", group: "feed" },
];

export const PLUGIN_KINDS: readonly ConnectorKind[] = ["woocommerce", "opencart", "prestashop"];
export const MARKETPLACE_KINDS: readonly ConnectorKind[] = ["digikala", "basalam", "snappfood"];
export const FEED_FILES: Partial<Record<ConnectorKind, string>> = { torob: "torob.json", emalls: "emalls.xml" };

/** The public API of the service. */
export const PUBLIC_API = API_BASE + "/public/v1";

export const PLUGIN_DOWNLOADS: Partial<Record<ConnectorKind, string>> = {
  woocommerce: PUBLIC_API + "/plugins/kelvaro-connect-woocommerce.zip",
  opencart: PUBLIC_API + "/plugins/kelvaro-connect-opencart.ocmod.zip",
  prestashop: PUBLIC_API + "/plugins/kelvaroconnect-prestashop.zip",
};

/** The fixed beginnings that tell a public key from a secret key. */
export const KEY_PREFIXES = { public: "kv_pub_", secret: "kv_sec_" } as const;

/** The scopes a public (browser) key may hold. */
export const PUBLIC_KEY_SCOPES: readonly string[] = ["products:read", "stock:read", "prices:read", "cart:write"];

/** A feed's address for a connection key, or null for a kind without a feed. */
export function feedUrl(kind: ConnectorKind, key: string): string | null {
  const file = FEED_FILES[kind];
  if (!file) return null;
  const url = new URL(PUBLIC_API + "/feeds/" + file, typeof location === "undefined" ? undefined : location.href);
  url.searchParams.set("key", key);
  return url.toString();
}

/** The site address as shown on a card: without its leading scheme. */
export function siteAddressText(siteUrl: string | null | undefined): string {
  return (siteUrl ?? "").replace(/^https?:\/\//i, "");
}

/** The connection samples of the public API, one per language tab. */
export function codeSamples(key: string): Record<string, string> {
  const k = JSON.stringify(key);
  return {
    cURL: `curl -H "Authorization: Bearer ${key}" \\\n  "${PUBLIC_API}/products?per_page=20"`,
    JavaScript: [
      `import { KelvaroClient } from "@kelvaroapps/sdk";`,
      ``,
      `const kelvaro = new KelvaroClient({ apiKey: ${k} });`,
      `const products = await kelvaro.products.list({ perPage: 20 });`,
      `await kelvaro.orders.create({`,
      `  externalRef: "ORDER-1001",`,
      `  customer: { firstName: "FIRST", lastName: "LAST", mobile: "09120000000" },`,
      `  lines: [{ sku: "SKU-1", qty: "1" }],`,
      `});`,
    ].join("\n"),
    PHP: [
      `<?php`,
      `$kelvaro = new \\KelvaroApps\\Client(${k});`,
      `$products = $kelvaro->products()->list(['per_page' => 20]);`,
      `$kelvaro->orders()->create([`,
      `  'external_ref' => 'ORDER-1001',`,
      `  'customer' => ['first_name' => 'FIRST', 'last_name' => 'LAST', 'mobile' => '09120000000'],`,
      `  'lines' => [['sku' => 'SKU-1', 'qty' => '1']],`,
      `]);`,
    ].join("\n"),
    Python: [
      `from kelvaroapps import KelvaroClient`,
      ``,
      `kelvaro = KelvaroClient(api_key=${k})`,
      `products = kelvaro.products.list(per_page=20)`,
      `kelvaro.orders.create(`,
      `    external_ref="ORDER-1001",`,
      `    customer={"first_name": "FIRST", "last_name": "LAST", "mobile": "09120000000"},`,
      `    lines=[{"sku": "SKU-1", "qty": "1"}],`,
      `)`,
    ].join("\n"),
    "C#": [`var kelvaro = new KelvaroClient(${k});`, `var products = await kelvaro.Products.ListAsync(perPage: 20);`].join("\n"),
  };
}

/** The universal-script snippet for a site. */
export function websiteScript(key: string): string {
  const src = PUBLIC_API + "/kelvaro.js";
  const attr = (v: string) => v.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
  return [
    `<script src="${attr(src)}" data-key="${attr(key)}" async></script>`,
    ``,
    `<!-- قیمت و موجودی زنده -->`,
    `<span data-kelvaro-price="ITEM-CODE"></span>`,
    `<span data-kelvaro-stock="ITEM-CODE"></span>`,
    `<button data-kelvaro-add-to-cart="ITEM-CODE">افزودن به سبد</button>`,
    ``,
    `<!-- فهرست کالاها و ویجت‌ها -->`,
    `<div data-kelvaro-products="search:" data-kelvaro-template="grid"></div>`,
    `<kelvaro-price-table show-stock></kelvaro-price-table>`,
    `<kelvaro-stock-lookup></kelvaro-stock-lookup>`,
    `<kelvaro-order-tracking></kelvaro-order-tracking>`,
    `<kelvaro-quote-request></kelvaro-quote-request>`,
  ].join("\n");
}

/** What the service offers API keys and webhooks: scopes and events with their labels. */
export interface IntegrationsCatalog {
  scopes: Record<string, string>;
  events: Record<string, string>;
}

/** The allowed origins as typed: split at white space and commas, empty pieces dropped. */
export function splitOrigins(text: string): string[] {
  return text.split(/[\s,]+/).filter((s) => s !== "");
}

/** A webhook address is accepted only with a lower-case http:// or https:// scheme. */
export function isWebhookUrl(url: string): boolean {
  return url.startsWith("http://") || url.startsWith("https://");
}
