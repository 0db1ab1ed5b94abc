// Writes frame/menu/routes.generated.ts: the menu routes this build carries a
// page for. A menu entry whose page is not under app/ is then left out of the
// menu instead of leading to the not-found page.
//
//   node scripts/gen-routes.mjs           write the file
//   node scripts/gen-routes.mjs --check   exit 1 when the committed file is stale
import { existsSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const appDir = join(web, "app");
const target = join(web, "frame", "menu", "routes.generated.ts");

// Every route the menu may link to, in menu-list order.
export const MENU_ROUTES = [
  "/", "/accounting/accounts", "/accounting/vouchers", "/accounting/ledger", "/accounting/trial-balance",
  "/persons", "/inventory/items", "/inventory/stock", "/inventory/kardex", "/inventory/docs",
  "/inventory/counts", "/inventory/warehouses", "/pos", "/sales/invoices", "/sales/quotes", "/sales/orders",
  "/sales/returns", "/sales/promotions", "/sales/installments", "/sales/installment-sale", "/pricing",
  "/purchase/invoices", "/purchase/orders", "/purchase/returns", "/treasury/transactions", "/treasury/cheques",
  "/treasury/accounts", "/treasury/shifts", "/treasury/reconcile", "/settings", "/settings/print",
  "/settings/audit", "/reports", "/accounting/statements", "/accounting/cash-flow", "/tax/moadian",
  "/inventory/labels", "/tools/import", "/tools/migration", "/tools/backup", "/support", "/integrations",
  "/integrations/developers", "/accounting/assets", "/accounting/legal-books", "/accounting/dimensions",
  "/accounting/budgets", "/accounting/currency", "/accounting/group", "/treasury/petty", "/crm", "/crm/club",
  "/crm/campaigns", "/simple", "/ai", "/manager", "/treasury/payment-links", "/settings/bots", "/x/weighted",
  "/x/matrix", "/x/dimensional", "/x/serial", "/x/table", "/x/kitchen", "/x/menu-setup", "/x/food-cost",
  "/x/jobs", "/x/appointments", "/x/members", "/x/rentals", "/x/contracts", "/x/production", "/x/field",
  "/x/visit", "/x/brokerage", "/x/cycles", "/x/rates", "/x/dues", "/x/cases", "/yadak/vehicles", "/gold/sell",
  "/gold/pieces", "/gold/accounts", "/mobile/devices", "/mobile/used", "/pooshak/collections",
  "/pooshak/exchange", "/khanegi/schedule", "/ahan/board", "/ahan/loadings", "/ahan/risk", "/pakhsh/orders",
  "/pakhsh/settle", "/pakhsh/commissions", "/cafe/games", "/fastfood/queue", "/salon/packages", "/salon/client",
  "/clinic/chart", "/clinic/shares", "/darookhane/rx", "/darookhane/claims", "/optic/orders",
  "/mekaniki/estimates", "/mekaniki/shares", "/kashi/lots", "/masaleh/deliveries", "/bonakdar/orders",
  "/bonakdar/partners", "/bonakdar/cheques", "/tarebar/board", "/tarebar/market", "/tarebar/waste",
  "/ghassabi/breakdown", "/ghassabi/cold", "/ghannadi/cakes", "/labaniat/expiry", "/ajil/repack",
  "/nanvaei/bake", "/attari/blends", "/abmive/juice", "/catering/contracts", "/catering/day", "/talar/events",
  "/kafsh/sizes", "/parche/sell", "/mezon/orders", "/arayeshi/compliance", "/zivar/markup", "/saat/battery",
  "/computer/build", "/tamirat/aftercare", "/shishe/order", "/choob/cutlist", "/rang/tint", "/abzar/rma",
  "/electric/cable", "/tasisat/kits", "/sakhteman/units", "/peymankari/margin", "/lastik/tires",
  "/carwash/queue", "/namayeshgah/cars", "/ejare-khodro/fleet", "/barbari/waybills", "/barbari/drivers",
  "/ajans/dispatch", "/ajans/accounts", "/ketab/books", "/asbab-bazi/gifts", "/varzeshi/teams", "/gol/orders",
  "/gol/fresh", "/farsh/rugs", "/farsh/wash", "/mobl/orders", "/zoroof/sets", "/sanaye-dasti/pieces",
  "/dandan/plans", "/zibaei/sessions", "/physio/courses", "/tajhizat-pezeshki/devices", "/dampezeshki/pets",
  "/khoshkshooi/orders", "/chap/jobs", "/akkasi/orders", "/nezafat/contracts", "/pishkhan/desk",
  "/khadamat/projects", "/amoozeshgah/classes", "/mahd/children", "/ranandegi/lessons", "/bashgah/desk",
  "/estakhr/slots", "/gamenet/stations", "/hotel/board", "/boomgardi/bookings", "/safar/tickets",
  "/safar/tours", "/nahade/rx", "/nahade/season", "/khorak-dam/formulas", "/khorak-dam/weigh",
  "/morghdari/flocks", "/damdari/herd", "/damdari/milk", "/keshavarzi/seasons", "/golkhane/houses",
  "/bazargani/files", "/tolid/floor", "/kargah-khayati/cuts", "/amlak/files", "/sarrafi/desk",
  "/modiriat-sakhteman/fund", "/kheirie/hub", "/sandogh/fund", "/payroll", "/payroll/attendance",
  "/payroll/runs", "/payroll/loans", "/payroll/settings", "/payroll/me",
];

const PAGE_FILE = /^page\.(tsx|ts|jsx|js|mdx)$/;

/** The static routes under app/: route groups "(x)" add no segment; dynamic, parallel and private folders are skipped. */
export function collectRoutes(dir = appDir, segments = []) {
  const routes = new Set();
  if (!existsSync(dir)) return routes;
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.isFile() && PAGE_FILE.test(entry.name)) {
      routes.add("/" + segments.join("/"));
    } else if (entry.isDirectory()) {
      const name = entry.name;
      if (name.startsWith("[") || name.startsWith("@") || name.startsWith("_")) continue;
      const group = name.startsWith("(") && name.endsWith(")");
      for (const route of collectRoutes(join(dir, name), group ? segments : [...segments, name])) routes.add(route);
    }
  }
  return routes;
}

export function renderModule(routes) {
  const present = MENU_ROUTES.filter((route) => routes.has(route));
  const lines = present.map((route) => `  ${JSON.stringify(route)},`).join("\n");
  return (
    "// Generated by scripts/gen-routes.mjs from the pages under app/. Do not edit;\n" +
    "// run `node scripts/gen-routes.mjs` after adding or removing a menu page.\n" +
    "export const MENU_ROUTES_PRESENT: readonly string[] = [\n" +
    (lines ? lines + "\n" : "") +
    "];\n"
  );
}

/** Writes the file (or, with `check`, only compares); returns whether it was up to date. */
export function generate({ check = false } = {}) {
  const text = renderModule(collectRoutes());
  const current = existsSync(target) ? readFileSync(target, "utf8") : null;
  if (current === text) return true;
  if (!check) {
    writeFileSync(target, text);
    console.log(`gen-routes: wrote ${target}`);
  }
  return false;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const check = process.argv.includes("--check");
  if (!generate({ check }) && check) {
    console.error("gen-routes: frame/menu/routes.generated.ts is stale; run `node scripts/gen-routes.mjs`.");
    process.exit(1);
  }
}
