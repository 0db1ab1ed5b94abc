// The travel edition's demo data: loaded on first use (loadEditionDemo), not
// with the pages.
import type { DemoSeed, DemoSeedInput } from "./schema";
import type { TicketKind, TourCostKind } from "./travel";
import { validateDemoSeed } from "./validate";

/** A traveller in the demo data: a national id of ten digits or a passport number. */
export interface DemoPassenger {
  name: string;
  nationalId?: string;
  passportNo?: string;
  child?: boolean;
}

/** The travel module's member of the demo data. Person and item members are demo keys. */
export interface TravelDemo {
  feeItem: string;
  tourItem: string;
  tickets: {
    kind: TicketKind;
    supplier: string;
    customer: string;
    route: string;
    /** Travel date as days from the loading day. */
    inDays: number;
    pnr: string;
    fare: string;
    price: string;
    passengers: DemoPassenger[];
    paid: boolean;
  }[];
  tour: {
    name: string;
    destination: string;
    inDays: number;
    nights: number;
    capacity: number;
    price: string;
    childPrice: string;
    costs: { supplier: string; kind: TourCostKind; description: string; amount: string }[];
    bookings: { customer: string; adults: number; children: number; passengers: DemoPassenger[] }[];
  };
}

const TRAVEL_DEMO: TravelDemo = {
  feeItem: "fee",
  tourItem: "tour",
  tickets: [
    {
      kind: "flight",
      supplier: "airline",
      customer: "company",
      route: "تهران ← مشهد",
      inDays: 10,
      pnr: "KX7Q2M",
      fare: "96000000",
      price: "104000000",
      passengers: [
        { name: "مهدی کاظمی", nationalId: "0079876544" },
        { name: "سارا احمدی", nationalId: "0012345679" },
      ],
      paid: false,
    },
  ],
  tour: {
    name: "تور کیش سه شب",
    destination: "کیش",
    inDays: 30,
    nights: 3,
    capacity: 20,
    price: "185000000",
    childPrice: "120000000",
    costs: [
      { supplier: "hotel", kind: "hotel", description: "اقامت سه شب در هتل", amount: "1500000000" },
    ],
    bookings: [
      {
        customer: "traveller",
        adults: 2,
        children: 1,
        passengers: [
          { name: "علی رضایی", nationalId: "0067749828" },
          { name: "مریم رضایی", passportNo: "X95012347" },
          { name: "آرش رضایی", passportNo: "X95012348", child: true },
        ],
      },
    ],
  },
};

const DEMO_INPUT: DemoSeedInput = {
  categories: [{ key: "svc", name: "خدمات مسافرتی" }],
  items: [
    { key: "fee", code: "T1", name: "کارمزد خدمات مسافرتی", kind: "service", category: "svc", salePrice: "0" },
    { key: "tour", code: "T2", name: "تور", kind: "service", category: "svc", salePrice: "0", vatExempt: true },
  ],
  persons: [
    { key: "airline", kind: "legal", companyName: "کانتر هواپیمایی آسمان آبی", roles: ["supplier"], mobile: "09121110001", city: "تهران" },
    { key: "rail", kind: "legal", companyName: "آژانس ریلی سپهر", roles: ["supplier"], mobile: "09121110002", city: "تهران" },
    { key: "hotel", kind: "legal", companyName: "هتل ساحلی مرجان کیش", roles: ["supplier"], mobile: "09171110003", city: "کیش" },
    { key: "traveller", kind: "individual", firstName: "علی", lastName: "رضایی", roles: ["customer"], mobile: "09351110004", city: "تهران" },
    {
      key: "company",
      kind: "legal",
      companyName: "شرکت بازرگانی نوین تجارت",
      roles: ["customer"],
      mobile: "09121110005",
      city: "تهران",
      creditLimit: "500000000",
    },
  ],
  modules: { travel: TRAVEL_DEMO },
};

/** The edition's demo data, checked when this module loads; the service loads it into a business. */
export const EDITION_DEMO: DemoSeed = validateDemoSeed(DEMO_INPUT);
