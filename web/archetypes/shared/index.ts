import { publicUrl } from "@/frame/platform";
import { readTypedNumber, type NumberFieldRule } from "@/framework/value";

/**
 * The address of a public page of this business, as the logged-in pages link
 * it: the public address, "/<page>?t=<business id>" and the page's extra
 * parameters; null where there is no public address to give.
 */
export function publicPageUrl(page: string, tenantId: string | number, extra: Record<string, string> = {}): string | null {
  return publicUrl(page, { t: String(tenantId), ...extra });
}

/** The public web map the position links open (it takes "lat,lng" as its one query value); one build setting. */
export const MAP_BASE: string = process.env.NEXT_PUBLIC_MAP_BASE || "https://www.google.com/maps";

/** A link that shows a point on the map; null without both coordinates. */
export function mapLink(lat: number | string | null | undefined, lng: number | string | null | undefined): string | null {
  const a = Number(lat);
  const b = Number(lng);
  if (lat === null || lat === undefined || lng === null || lng === undefined || lat === "" || lng === "") return null;
  if (!Number.isFinite(a) || !Number.isFinite(b)) return null;
  return `${MAP_BASE}?q=${encodeURIComponent(`${a},${b}`)}`;
}

/**
 * Asks one value in the browser's prompt box. Cancel gives null (the action
 * stops); the text is trimmed.
 */
export function askText(question: string, initial = ""): string | null {
  const answer = window.prompt(question, initial);
  return answer === null ? null : answer.trim();
}

/**
 * Asks a number in the browser's prompt box, read by the one reader of typed
 * numbers. Cancel gives null; an unreadable or empty answer, or one the
 * `accept` check refuses, shows the message and gives null.
 */
export function askNumber(
  question: string,
  rule: NumberFieldRule & { accept?: (value: bigint) => string | null } = {},
  initial = "",
): { value: bigint; text: string } | null {
  const answer = window.prompt(question, initial);
  if (answer === null) return null;
  const read = readTypedNumber(answer, rule);
  if (!read.ok) {
    window.alert(read.error);
    return null;
  }
  if (read.value === null) {
    window.alert("عددی وارد نشده است");
    return null;
  }
  const refused = rule.accept?.(read.value) ?? null;
  if (refused) {
    window.alert(refused);
    return null;
  }
  return { value: read.value, text: read.text };
}

/** A yes-or-no question in the browser's confirmation box. */
export function confirmed(question: string): boolean {
  return window.confirm(question);
}
