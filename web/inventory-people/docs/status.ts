import { STOCK_DOC_KINDS } from "@/shared/lookups";

export const STOCK_DOC_STATUS = Object.freeze({
  void: { label: "باطل", tone: "red" as const },
  posted: { label: "ثبت‌شده", tone: "green" as const },
});
export const docStatus = (status: string | null | undefined) => (status === "void" ? "void" : "posted");

export const COUNT_STATUS = Object.freeze({
  open: { label: "در حال شمارش", tone: "amber" as const },
  closed: { label: "بسته", tone: "green" as const },
});
export const countStatus = (status: string | null | undefined) => (status === "open" ? "open" : "closed");

/** A stock document kind's name, or the kind itself when it is not one we know. */
export const kindLabel = (type: string) => STOCK_DOC_KINDS.find((k) => k.value === type)?.label ?? type;
