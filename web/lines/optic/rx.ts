import { readTypedNumber } from "@/framework/value";

/** One eye of a prescription, in dioptres (`axis` in whole degrees). */
export interface EyeRx {
  sph: number;
  cyl: number;
  axis: number | null;
  add: number | null;
}

/** A prescription: right eye, left eye and the pupillary distance in millimetres. */
export interface Prescription {
  od: EyeRx;
  os: EyeRx;
  pd: number;
}

/** One eye as typed in the form. */
export interface EyeText {
  sph: string;
  cyl: string;
  axis: string;
  add: string;
}

export interface RxText {
  od: EyeText;
  os: EyeText;
  pd: string;
}

export const NEW_EYE: EyeText = { sph: "0", cyl: "0", axis: "", add: "" };
export const NEW_RX: RxText = { od: NEW_EYE, os: NEW_EYE, pd: "63" };

/** How a prescription value is typed: signed, "/" or "٫" as the point, "−" as the minus. */
export const RX_RULE = { decimals: 6, allowNegative: true, grouping: false, slashDecimal: true, unicodeMinus: true } as const;

/**
 * A prescription value as typed: Persian digits, "٫" or "/" as the decimal
 * point and the minus sign "−" are read; null when empty, NaN when the text
 * is not a number.
 */
export function readRxNumber(text: string): number | null {
  const read = readTypedNumber(text, RX_RULE);
  if (!read.ok) return Number.NaN;
  if (read.value === null) return null;
  return Number(read.text);
}

/** Whether `v` is a whole number of quarter dioptres. */
export function onQuarterStep(v: number): boolean {
  return Number.isFinite(v) && Math.abs(4 * v - Math.round(4 * v)) < 1e-9;
}

const within = (v: number | null, min: number, max: number) => v !== null && Number.isFinite(v) && v >= min && v <= max;

function readEye(eye: EyeText): EyeRx {
  const axis = readRxNumber(eye.axis);
  return {
    sph: readRxNumber(eye.sph) ?? 0,
    cyl: readRxNumber(eye.cyl) ?? 0,
    axis: axis === null ? null : Math.round(axis),
    add: readRxNumber(eye.add),
  };
}

/** The prescription the form describes (values not checked). */
export function readPrescription(rx: RxText): Prescription {
  return { od: readEye(rx.od), os: readEye(rx.os), pd: readRxNumber(rx.pd) ?? Number.NaN };
}

function eyeError(eye: EyeText, name: string): string | null {
  const sph = readRxNumber(eye.sph) ?? 0;
  const cyl = readRxNumber(eye.cyl) ?? 0;
  const axis = readRxNumber(eye.axis);
  const add = readRxNumber(eye.add);
  if (!onQuarterStep(sph) || !within(sph, -30, 30)) return `SPH چشم ${name} نامعتبر است (گام ۰٫۲۵ تا ±۳۰)`;
  if (!onQuarterStep(cyl) || !within(cyl, -10, 10)) return `CYL چشم ${name} نامعتبر است (گام ۰٫۲۵ تا ±۱۰)`;
  if (cyl !== 0 && (axis === null || !within(Math.round(axis), 0, 180)))
    return `AXIS چشم ${name} برای سیلندر لازم است (۰ تا ۱۸۰)`;
  // Without a cylinder the axis is not needed, but a typed one that is no number is not sent as null.
  if (axis !== null && !Number.isFinite(axis)) return `AXIS چشم ${name} نامعتبر است (۰ تا ۱۸۰)`;
  if (add !== null && (!onQuarterStep(add) || !within(add, 0.5, 4))) return `ADD چشم ${name} نامعتبر است (۰٫۵ تا ۴)`;
  return null;
}

/** The first fault of a typed prescription, right eye first, then the PD; null when it is valid. */
export function prescriptionError(rx: RxText): string | null {
  const fault = eyeError(rx.od, "راست (OD)") ?? eyeError(rx.os, "چپ (OS)");
  if (fault) return fault;
  if (!within(readRxNumber(rx.pd), 40, 80)) return "PD نامعتبر است (۴۰ تا ۸۰ میلی‌متر)";
  return null;
}

/** The lens kind a valid prescription calls for. */
export function lensHint(rx: RxText): string {
  return readRxNumber(rx.od.add) !== null || readRxNumber(rx.os.add) !== null
    ? "ADD دارد ← عدسی پروگرسیو/دوکانونی"
    : "عدسی تک‌دید";
}
