// @vitest-environment node
import { BASE_MODULES, EDITION, TICKET_KINDS, TOUR_COST_KINDS, loadEditionDemo, term, validateProductConfig } from "./index";
import { TICKET_KIND_LABELS, TOUR_COST_KIND_LABELS } from "./travel";
import { EDITION_DEMO, type TravelDemo } from "./travelDemo";
import type { MenuNode } from "./schema";

const flat = (nodes: MenuNode[]): MenuNode[] => nodes.flatMap((n) => [n, ...flat(n.children ?? [])]);

describe("EDITION", () => {
  it("passes its own validation unchanged", () => {
    expect(validateProductConfig(EDITION)).toEqual(EDITION);
  });

  it("is the travel agency with its modules and defaults", () => {
    expect(EDITION).toMatchObject({
      id: "safar",
      name: { fa: "کلوارو آژانس مسافرتی", en: "Kelvaro Travel Agency" },
      category: "اقامت و گردشگری",
      androidId: "ir.kelvaro.safar",
      logo: "/brand/kelvaro.svg",
      palette: { primary: "#0369a1", primaryForeground: "#ffffff", accent: "#eab308", surface: "#ffffff", surfaceDark: "#0f1115" },
      archetypes: ["N"],
      archetypeChoice: false,
      verticalModules: ["travel"],
      posLayout: "list",
      printTemplates: ["a4", "receipt-80"],
      integrations: { attributes: [], filters: [], widgets: ["book", "enroll"] },
      customFields: [],
      onboarding: [],
      settings: {},
    });
    expect(EDITION.modules).toEqual([...BASE_MODULES, "migration", "manager-app", "customer-portal"]);
    expect(EDITION.modules).toContain("ai-assistant");
    expect(EDITION.dashboard).toEqual([
      { widget: "safar-month", size: "sm" },
      { widget: "cash-balance", size: "sm" },
      { widget: "top-debtors", size: "md" },
      { widget: "sales-chart", size: "md" },
    ]);
  });

  it("has a menu whose modules are all enabled", () => {
    const modules = new Set(flat(EDITION.menu).flatMap((n) => (n.module ? [n.module] : [])));
    expect(modules).toEqual(
      new Set([
        "dashboard", "sales", "promotions", "pricing", "purchase", "inventory", "persons", "crm", "loyalty", "sms",
        "treasury", "payment-links", "accounting", "legal-books", "fixed-assets", "cost-centers", "budget",
        "multi-currency", "multi-company", "payroll", "integrations", "reports", "ai-assistant", "moadian", "bots",
        "travel",
      ]),
    );
  });

  it("renames the items entry, keeps the point of sale and adds the travel pages last", () => {
    const all = flat(EDITION.menu);
    expect(all.find((n) => n.id === "items")?.label).toBe("خدمات و تورها");
    expect(all.find((n) => n.id === "pos")?.label).toBe("صفحه فروش");
    expect(EDITION.menu.slice(-2)).toEqual([
      { id: "safar-tickets", label: "صدور بلیت", icon: "plane", href: "/safar/tickets", module: "travel" },
      { id: "safar-tours", label: "تورها", icon: "map", href: "/safar/tours", module: "travel" },
    ]);
  });

  it.each([
    ["item", "خدمت"],
    ["items", "خدمات و تورها"],
    ["customers", "مسافران و مشتریان"],
    ["suppliers", "ایرلاین‌ها و تأمین‌کنندگان"],
    ["warehouse", "انبار"],
  ])("calls %s %s", (key, word) => {
    expect(term(EDITION, key)).toBe(word);
  });

  it("carries the two travel help topics", () => {
    expect(EDITION.help.map((t) => [t.id, t.route, t.module, t.steps.length])).toEqual([
      ["safar-tickets", "/safar/tickets", "travel", 2],
      ["safar-tours", "/safar/tours", "travel", 3],
    ]);
  });
});

describe("travel vocabularies", () => {
  it("label every ticket kind and tour cost kind, in order", () => {
    expect(TICKET_KINDS).toEqual(["flight", "train", "bus", "hotel", "visa", "insurance"]);
    expect(Object.keys(TICKET_KIND_LABELS)).toEqual([...TICKET_KINDS]);
    expect(TOUR_COST_KINDS).toEqual(["hotel", "transport", "guide", "insurance", "visa", "other"]);
    expect(Object.keys(TOUR_COST_KIND_LABELS)).toEqual([...TOUR_COST_KINDS]);
  });
});

describe("EDITION_DEMO", () => {
  const travel = EDITION_DEMO.modules.travel as TravelDemo;
  const persons = new Map(EDITION_DEMO.persons.map((p) => [p.key, p]));
  const items = new Set(EDITION_DEMO.items.map((i) => i.key));

  it("is what loadEditionDemo loads on first use", async () => {
    expect(await loadEditionDemo()).toBe(EDITION_DEMO);
  });

  it("has the service category, the fee and the tour, and five persons with mobiles", () => {
    expect(EDITION_DEMO.categories).toEqual([{ key: "svc", name: "خدمات مسافرتی" }]);
    expect(EDITION_DEMO.items).toEqual([
      expect.objectContaining({ key: "fee", code: "T1", name: "کارمزد خدمات مسافرتی", kind: "service", category: "svc", salePrice: "0" }),
      expect.objectContaining({ key: "tour", code: "T2", name: "تور", kind: "service", category: "svc", salePrice: "0", vatExempt: true }),
    ]);
    const roles = EDITION_DEMO.persons.map((p) => [p.kind, p.roles.join()]);
    expect(roles.filter(([k, r]) => k === "legal" && r === "supplier")).toHaveLength(3);
    expect(roles.filter(([, r]) => r === "customer")).toHaveLength(2);
    for (const p of EDITION_DEMO.persons) expect(p.mobile).toMatch(/^09\d{9}$/);
  });

  it("refers only to its own persons, items and travel kinds", () => {
    expect(items.has(travel.feeItem) && items.has(travel.tourItem)).toBe(true);
    for (const t of travel.tickets) {
      expect(persons.get(t.supplier)?.roles).toContain("supplier");
      expect(persons.get(t.customer)?.roles).toContain("customer");
      expect(TICKET_KINDS).toContain(t.kind);
    }
    for (const c of travel.tour.costs) {
      expect(persons.get(c.supplier)?.roles).toContain("supplier");
      expect(TOUR_COST_KINDS).toContain(c.kind);
    }
    for (const b of travel.tour.bookings) expect(persons.get(b.customer)?.roles).toContain("customer");
  });

  it("holds one unpaid flight for the company and a three-night tour for 20", () => {
    expect(travel.tickets).toHaveLength(1);
    const [ticket] = travel.tickets;
    expect(ticket).toMatchObject({ kind: "flight", paid: false });
    expect(persons.get(ticket.customer)).toMatchObject({ kind: "legal", creditLimit: expect.stringMatching(/^\d+$/) });
    expect(BigInt(ticket.price) > BigInt(ticket.fare)).toBe(true);
    expect(travel.tour).toMatchObject({ nights: 3, capacity: 20 });
    expect(travel.tour.costs.map((c) => c.kind)).toEqual(["hotel"]);
    expect(travel.tour.bookings).toHaveLength(1);
    const [booking] = travel.tour.bookings;
    expect([booking.adults, booking.children]).toEqual([2, 1]);
    expect(booking.passengers.filter((p) => p.child)).toHaveLength(1);
    for (const p of [...ticket.passengers, ...booking.passengers]) {
      expect(p.nationalId === undefined ? /^[A-Z0-9]+$/.test(p.passportNo ?? "") : /^\d{10}$/.test(p.nationalId)).toBe(true);
    }
  });
});
