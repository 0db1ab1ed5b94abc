"use client";

import { useCallback, useLayoutEffect, useMemo, useRef, useState, type ComponentProps, type KeyboardEvent, type ReactNode, type Ref } from "react";
import { X } from "lucide-react";
import { errorText } from "@/frame/api";
import { splitList, toLatinDigits } from "@/framework/value";
import { Button, type ButtonVariant } from "./Button";
import { Code, CodeInput } from "./Code";
import { cn } from "./cn";
import { useToast } from "./toast";

/** A scanned or typed code as it is sent: trimmed, Persian and Arabic-Indic digits folded to Latin. */
export const scanCode = (text: string): string => toLatinDigits(text).trim();

/** The codes a scanner has given and the page has not answered yet, sent one after another. */
export interface ScanQueue {
  /**
   * Takes one code (trimmed and folded; a blank one is dropped) after those
   * already taken; resolves once its own turn has been answered: false when
   * its send failed.
   */
  push(code: string): Promise<boolean>;
  /** The codes taken and not yet answered, the one being sent first. */
  readonly waiting: readonly string[];
  /** Resolves once every code taken so far has been answered. */
  settled(): Promise<void>;
}

/**
 * The queue behind a scan box: each code is handed to `send` after the one
 * before it has been answered, in the order the codes came, so a burst of
 * scans is sent whole and in order while answers are slow. A `send` that
 * throws has its failure shown as an error notice, and the next code goes on.
 *
 * `send` may run before the page has drawn the answer to the code before it:
 * it reads what it needs through a state update function or a ref, not from
 * the values of the render it was made in.
 */
export function useScanQueue(send: (code: string) => unknown): ScanQueue {
  const toast = useToast();
  const sendRef = useRef(send);
  sendRef.current = send;
  const toastRef = useRef(toast);
  toastRef.current = toast;
  const queue = useRef<{ code: string; answered: (sent: boolean) => void }[]>([]);
  const running = useRef<Promise<void> | null>(null);
  const [waiting, setWaiting] = useState<readonly string[]>([]);

  const drain = useCallback(async () => {
    while (queue.current.length > 0) {
      const next = queue.current[0];
      let sent = true;
      try {
        await sendRef.current(next.code);
      } catch (error) {
        sent = false;
        toastRef.current(errorText(error), "error");
      }
      queue.current.shift();
      setWaiting(queue.current.map((q) => q.code));
      next.answered(sent);
    }
    running.current = null;
  }, []);

  const push = useCallback(
    (text: string) => {
      const code = scanCode(text);
      if (code === "") return Promise.resolve(true);
      return new Promise<boolean>((answered) => {
        queue.current.push({ code, answered });
        setWaiting(queue.current.map((q) => q.code));
        running.current ??= drain();
      });
    },
    [drain],
  );

  const settled = useCallback(() => running.current ?? Promise.resolve(), []);
  return useMemo(() => ({ push, waiting, settled }), [push, waiting, settled]);
}

/** What a scan box and a scan list share: the label, the hint and the box's own props. */
type BoxProps = Omit<ComponentProps<"input">, "value" | "defaultValue" | "onChange" | "onKeyDown" | "ref" | "children"> & {
  /** The visible label, drawn above the box (a box without one is named by `aria-label`). */
  label?: ReactNode;
  /** A line of help under the box. */
  hint?: ReactNode;
  /** Classes of the whole piece (the box takes the room of its row). */
  className?: string;
  inputRef?: Ref<HTMLInputElement>;
};

export type ScanBoxProps = BoxProps & {
  /** Each code, one after another, in the order scanned: from `useScanQueue`, when the page needs its state. */
  scans?: ScanQueue;
  /** Each code, one after another, in the order scanned (when the page passes no `scans`). */
  onScan?: (code: string) => unknown;
  /** A button beside the box sending what is typed, for a code typed by hand ("استعلام"). */
  action?: ReactNode;
  actionVariant?: ButtonVariant;
  /**
   * A code the page refused comes back into the box, selected, when nothing
   * was typed since: a long code typed by hand is corrected, not typed again,
   * and the next code replaces it. For a box of lookups typed by hand (a
   * check-in, a code read off a package), not for a stream of scans.
   */
  keepRefused?: boolean;
};

const noScan = () => undefined;

/** The label, the box, a button beside it and what goes under it: the label names the box alone. */
function Frame({
  label,
  box,
  action,
  under,
  className,
}: {
  label?: ReactNode;
  box: ReactNode;
  action?: ReactNode;
  under: ReactNode;
  className?: string;
}) {
  return (
    <div className={cn("flex min-w-0 flex-col gap-1 text-sm", className)}>
      <div className="flex items-end gap-2">
        <label className="flex min-w-0 flex-1 flex-col gap-1">
          {label !== undefined && label !== null && <span className="font-medium text-gray-700 dark:text-gray-300">{label}</span>}
          {box}
        </label>
        {action}
      </div>
      {under}
    </div>
  );
}

/**
 * The box a barcode scanner or a hand types codes into, one code per Enter.
 * It is never shut while a code is answered: the code leaves the box at its
 * Enter (what is typed after it stays), waits its turn behind the codes
 * before it and is sent in the order scanned; the focus stays in the box.
 * The codes not yet answered are listed under it. Latin, left to right, digits
 * folded.
 *
 *   <ScanBox label="کد بلیت" action="بررسی" onScan={async (code) => { … }} />
 *
 *   const scans = useScanQueue(async (code) => { … });
 *   <ScanBox label="اسکن بارکد" scans={scans} />
 *   <Button disabled={scans.waiting.length > 0}>بستن</Button>
 */
export function ScanBox({ scans, onScan, action, actionVariant = "secondary", keepRefused = false, label, hint, className, inputRef, ...input }: ScanBoxProps) {
  const own = useScanQueue(onScan ?? noScan);
  const queue = scans ?? own;
  const [text, setText] = useState("");
  const box = useRef<HTMLInputElement | null>(null);
  const setBox = useCallback(
    (el: HTMLInputElement | null) => {
      box.current = el;
      if (typeof inputRef === "function") inputRef(el);
      else if (inputRef) inputRef.current = el;
    },
    [inputRef],
  );

  const take = (typed: string) => {
    setText("");
    void queue.push(typed).then((sent) => {
      if (sent || !keepRefused || box.current === null || box.current.value !== "") return;
      selectBack.current = true;
      setText(typed);
    });
  };
  // A refused code put back is selected once drawn, so the next code typed or scanned takes its place.
  const selectBack = useRef(false);
  useLayoutEffect(() => {
    if (!selectBack.current) return;
    selectBack.current = false;
    box.current?.setSelectionRange(0, box.current.value.length);
  }, [text]);
  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== "Enter" || e.nativeEvent.isComposing) return;
    // Enter ends one code here; it never submits a form around the box.
    e.preventDefault();
    take(e.currentTarget.value);
  };

  return (
    <Frame
      label={label}
      className={className}
      box={<CodeInput {...input} ref={setBox} value={text} onChange={(e) => setText(e.target.value)} onKeyDown={onKeyDown} />}
      action={
        action !== undefined && (
          <Button
            variant={actionVariant}
            disabled={scanCode(text) === ""}
            onClick={() => {
              take(text);
              box.current?.focus();
            }}
          >
            {action}
          </Button>
        )
      }
      under={
        <>
          {queue.waiting.length > 0 && (
            <p aria-live="polite" className="flex flex-wrap items-center gap-1 text-xs text-gray-600 dark:text-gray-400" data-scan-waiting="">
              <span>در نوبت:</span>
              {queue.waiting.map((code, i) => (
                <Code key={i} className="rounded bg-gray-100 px-1 dark:bg-gray-800">
                  {code}
                </Code>
              ))}
            </p>
          )}
          {hint && <span className="text-xs text-gray-500 dark:text-gray-400">{hint}</span>}
        </>
      }
    />
  );
}

export type ScanListBoxProps = BoxProps & {
  /** The codes so far, in the order scanned. */
  value: readonly string[];
  onChange: (codes: string[]) => void;
};

/**
 * A box that gathers a list of codes (serials, IMEIs): each Enter adds what
 * was typed, a space or comma splits it into several, and leaving the box
 * adds what is left typed. The codes are listed under it, each removable.
 * Latin, left to right, digits folded.
 *
 *   <ScanListBox aria-label="سریال‌ها" value={splitList(row.serials)} onChange={(s) => update({ serials: s.join(" ") })} />
 */
export function ScanListBox({ value, onChange, label, hint, className, inputRef, onBlur, ...input }: ScanListBoxProps) {
  const [text, setText] = useState("");
  // The list as last given or changed here, so two additions before the page draws again both count.
  const latest = useRef(value);
  latest.current = value;
  const add = (typed: string) => {
    setText("");
    const codes = splitList(toLatinDigits(typed));
    if (codes.length === 0) return;
    const next = [...latest.current, ...codes];
    latest.current = next;
    onChange(next);
  };
  const remove = (index: number) => {
    const next = latest.current.filter((_, i) => i !== index);
    latest.current = next;
    onChange(next);
  };

  return (
    <Frame
      label={label}
      className={className}
      box={
        <CodeInput
          {...input}
          ref={inputRef}
          value={text}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== "Enter" || e.nativeEvent.isComposing) return;
            e.preventDefault();
            add(e.currentTarget.value);
          }}
          onBlur={(e) => {
            add(e.currentTarget.value);
            onBlur?.(e);
          }}
        />
      }
      under={
        <>
          {value.length > 0 && (
            <ul className="flex flex-wrap gap-1">
              {value.map((code, i) => (
                <li key={i} className="inline-flex items-center gap-1 rounded bg-gray-100 ps-2 dark:bg-gray-800">
                  <Code>{code}</Code>
                  <button
                    type="button"
                    className="rounded p-1 text-gray-600 hover:text-red-600 dark:text-gray-400"
                    aria-label={`حذف ${code}`}
                    onClick={() => remove(i)}
                  >
                    <X className="size-3" aria-hidden />
                  </button>
                </li>
              ))}
            </ul>
          )}
          {hint && <span className="text-xs text-gray-500 dark:text-gray-400">{hint}</span>}
        </>
      }
    />
  );
}
