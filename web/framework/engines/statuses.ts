/** Weekday names, index 0 is Saturday. */
const WEEKDAY_NAMES = ["شنبه", "یکشنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه"] as const;

export const SERVICE_STATUSES = [
  "received",
  "diagnosing",
  "sent-to-provider",
  "repairing",
  "ready",
  "delivered",
  "cancelled",
] as const;
export type ServiceStatus = (typeof SERVICE_STATUSES)[number];

/** After-sales service (serial numbers and warranty). */
export const serialVocabulary = {
  SERVICE_STATUSES,
  SERVICE_STATUS_LABEL: {
    received: "پذیرش شد",
    diagnosing: "در حال عیب‌یابی",
    "sent-to-provider": "ارسال به شرکت گارانتی",
    repairing: "در حال تعمیر",
    ready: "آماده تحویل",
    delivered: "تحویل شد",
    cancelled: "لغو شد",
  } as Record<ServiceStatus, string>,
} as const;

const MORNING_AND_EVENING = ["09:00-13:00", "16:00-21:00"] as const;

export type AppointmentStatus = "booked" | "confirmed" | "arrived" | "done" | "no-show" | "cancelled";

/** The appointment book. */
export const appointmentVocabulary = {
  WEEKDAY_NAMES,
  /** Working hours by weekday index (0 is Saturday); Friday has none. */
  DEFAULT_WORK_HOURS: [
    MORNING_AND_EVENING,
    MORNING_AND_EVENING,
    MORNING_AND_EVENING,
    MORNING_AND_EVENING,
    MORNING_AND_EVENING,
    ["09:00-14:00"],
    [],
  ] as readonly (readonly string[])[],
  APPOINTMENT_STATUS_LABEL: {
    booked: "رزرو شده",
    confirmed: "تأیید شده",
    arrived: "حاضر",
    done: "انجام شد",
    "no-show": "نیامد",
    cancelled: "لغو",
  } as Record<AppointmentStatus, string>,
} as const;

export type MembershipStatus = "upcoming" | "active" | "frozen" | "expired" | "exhausted" | "cancelled";

/** Memberships and courses. */
export const membershipVocabulary = {
  MEMBERSHIP_STATUS_LABEL: {
    upcoming: "شروع نشده",
    active: "فعال",
    frozen: "تعلیق",
    expired: "پایان مدت",
    exhausted: "جلسات تمام",
    cancelled: "لغو",
  } as Record<MembershipStatus, string>,
} as const;

export const PRODUCTION_STATUSES = ["planned", "in-progress", "done", "cancelled"] as const;
export type ProductionStatus = (typeof PRODUCTION_STATUSES)[number];

/** Production orders. */
export const productionVocabulary = {
  PRODUCTION_STATUSES,
  PRODUCTION_STATUS_LABEL: {
    planned: "برنامه‌ریزی‌شده",
    "in-progress": "در حال تولید",
    done: "تکمیل‌شده",
    cancelled: "لغوشده",
  } as Record<ProductionStatus, string>,
} as const;

export const VISIT_OUTCOMES = ["order", "no-order", "closed", "collect"] as const;
export type VisitOutcome = (typeof VISIT_OUTCOMES)[number];
export const TRIP_STATUSES = ["open", "out", "settled"] as const;
export type TripStatus = (typeof TRIP_STATUSES)[number];
export type DeliveryStatus = "pending" | "delivered" | "failed";

/** Field sales, visits and distribution trips. */
export const fieldSalesVocabulary = {
  WEEKDAY_NAMES,
  VISIT_OUTCOMES,
  VISIT_OUTCOME_LABEL: {
    order: "سفارش گرفت",
    "no-order": "بدون سفارش",
    closed: "مغازه بسته",
    collect: "فقط وصول",
  } as Record<VisitOutcome, string>,
  DELIVERY_STATUS_LABEL: {
    pending: "در انتظار",
    delivered: "تحویل شد",
    failed: "تحویل نشد",
  } as Record<DeliveryStatus, string>,
  TRIP_STATUSES,
  TRIP_STATUS_LABEL: {
    open: "در حال بارگیری",
    out: "در مسیر",
    settled: "تسویه‌شده",
  } as Record<TripStatus, string>,
} as const;

export const CYCLE_KINDS = ["livestock", "crop"] as const;
export type CycleKind = (typeof CYCLE_KINDS)[number];
export type CycleEntryKind =
  | "feed"
  | "medicine"
  | "input"
  | "expense"
  | "mortality"
  | "weight"
  | "harvest"
  | "note"
  | "loss";

/** Rearing and growing cycles. */
export const lifecycleVocabulary = {
  CYCLE_KINDS,
  CYCLE_KIND_LABEL: { livestock: "دوره پرورش", crop: "دوره کشت" } as Record<CycleKind, string>,
  CYCLE_ENTRY_LABEL: {
    feed: "خوراک",
    medicine: "دارو و واکسن",
    input: "نهاده (بذر، کود، سم)",
    expense: "هزینه",
    mortality: "تلفات",
    weight: "وزن‌کشی نمونه",
    harvest: "برداشت/فروش",
    note: "یادداشت",
    loss: "زیان پایان دوره",
  } as Record<CycleEntryKind, string>,
} as const;

export const DUES_METHODS = ["fixed", "equal", "area", "occupants", "coefficient"] as const;
export type DuesMethod = (typeof DUES_METHODS)[number];

/** Building dues and the fund. */
export const duesVocabulary = {
  DUES_METHODS,
  DUES_METHOD_LABEL: {
    fixed: "مبلغ ثابت هر واحد",
    equal: "تقسیم مساوی",
    area: "به نسبت متراژ",
    occupants: "به نسبت نفرات",
    coefficient: "به نسبت ضریب",
  } as Record<DuesMethod, string>,
} as const;
