"use client";

import {
  useCallback,
  useEffect,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
  type Ref,
} from "react";
import { normalizeSearch, searchKeyIncludes } from "@/framework/value";
import { errorText } from "@/frame/api/errors";
import { cn } from "./cn";
import { fieldClass } from "./fields";
import { Spinner } from "./Button";
import { Code, type CodeKind } from "./Code";
import { codeLedText } from "./bidi";

const ISOLATES = /[\u2066-\u2069]/g;
const pickText = codeLedText;

/**
 * The list under a pick list's input: options with the label (led by the
 * item's code through the code piece) and, at the other end, the hint (an
 * identifier too when `hintKind` is given).
 */
export function OptionList<T>({
  id,
  options,
  highlight,
  getKey,
  getLabel,
  getCode,
  getHint,
  hintKind,
  onHover,
  onChoose,
}: {
  id: string;
  options: readonly T[];
  highlight: number;
  getKey: (item: T) => string;
  getLabel: (item: T) => string;
  getCode?: (item: T) => string | null | undefined;
  getHint?: (item: T) => ReactNode;
  hintKind?: CodeKind;
  onHover: (index: number) => void;
  onChoose: (item: T) => void;
}) {
  return (
    <ul
      id={id}
      role="listbox"
      className="absolute inset-x-0 top-full z-50 mt-1 max-h-72 overflow-y-auto rounded-lg border border-gray-200 bg-white py-1 shadow-lg dark:border-gray-700 dark:bg-gray-900"
    >
      {options.map((item, i) => {
        const hint = getHint?.(item);
        const code = getCode?.(item);
        return (
          <li
            key={getKey(item)}
            id={`${id}-${i}`}
            role="option"
            aria-selected={i === highlight}
            onMouseEnter={() => onHover(i)}
            // Choosing with the mouse keeps the focus in the input.
            onMouseDown={(e) => {
              e.preventDefault();
              onChoose(item);
            }}
            className={cn(
              "flex cursor-pointer items-center justify-between gap-3 px-3 py-2 text-sm",
              i === highlight && "bg-gray-100 dark:bg-gray-800",
            )}
          >
            <span className="truncate">
              {code ? (
                <>
                  <Code>{code}</Code> {getLabel(item)}
                </>
              ) : (
                getLabel(item)
              )}
            </span>
            {hint !== undefined && hint !== null && hint !== "" && (
              <span className="shrink-0 text-xs text-gray-600 dark:text-gray-400">
                {hintKind && typeof hint === "string" ? <Code kind={hintKind}>{hint}</Code> : hint}
              </span>
            )}
          </li>
        );
      })}
    </ul>
  );
}

/** What both pick lists are given alike: how an item shows, and the input's own attributes. */
interface PickFieldProps<T> {
  getKey: (item: T) => string;
  getLabel: (item: T) => string;
  /**
   * The item's code (account, item, warehouse code…), drawn before the label
   * with Latin digits; the box then writes "code label" in the Latin-digit
   * face, so the label's own numbers must be written in Persian digits.
   */
  getCode?: (item: T) => string | null | undefined;
  getHint?: (item: T) => string | null | undefined;
  /** The hint is an identifier (a code, a mobile number) drawn through the code piece. */
  hintKind?: CodeKind;
  placeholder?: string;
  className?: string;
  disabled?: boolean;
  autoFocus?: boolean;
  "aria-label"?: string;
}

/** Whether the list is open, and which option is highlighted. */
function usePickList() {
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  return { open, setOpen, highlight, setHighlight };
}

/**
 * The input and its option list as both pick lists draw them. The list opens only when asked: typing,
 * ArrowDown or a click (never the focus alone, so a dialog opening on the box shows its next fields and
 * its first Escape closes it); losing the focus closes the list a moment later, so a click on an option
 * lands first; the arrows move the highlight and Escape closes. What Enter does, and what the typed
 * text means, is the caller's.
 */
function PickBox<T>({
  field,
  list,
  options,
  text,
  blurCloseMs,
  onOpenByFocus,
  onTextChange,
  onEnter,
  onChoose,
  inputClassName,
  inputRef,
  children,
}: {
  field: PickFieldProps<T>;
  list: ReturnType<typeof usePickList>;
  options: readonly T[];
  /** What the input shows. */
  text: string;
  blurCloseMs: number;
  onOpenByFocus?: () => void;
  onTextChange: (text: string) => void;
  onEnter: (e: KeyboardEvent<HTMLInputElement>) => void;
  onChoose: (item: T) => void;
  inputClassName?: string;
  inputRef?: Ref<HTMLInputElement>;
  /** Drawn over the input, before the list. */
  children?: ReactNode;
}) {
  const { open, setOpen, highlight, setHighlight } = list;
  const listId = useId();
  const blurTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (blurTimer.current) clearTimeout(blurTimer.current);
  }, []);

  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "ArrowDown") {
      e.preventDefault();
      if (!open) {
        onOpenByFocus?.();
        setOpen(true);
        setHighlight(0);
      } else setHighlight((h) => Math.min(h + 1, options.length - 1));
    } else if (e.key === "ArrowUp") {
      e.preventDefault();
      setHighlight((h) => Math.max(h - 1, 0));
    } else if (e.key === "Enter") {
      onEnter(e);
    } else if (e.key === "Escape") {
      if (open) {
        e.preventDefault();
        e.stopPropagation();
        setOpen(false);
      }
    }
  };

  const shown = open && options.length > 0;
  return (
    <div className={cn("relative", field.className)}>
      <input
        ref={inputRef}
        role="combobox"
        aria-expanded={shown}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={shown ? `${listId}-${highlight}` : undefined}
        aria-label={field["aria-label"]}
        autoComplete="off"
        className={cn(inputClassName, field.getCode && "latin-digits")}
        placeholder={field.placeholder}
        disabled={field.disabled}
        autoFocus={field.autoFocus}
        value={text}
        onFocus={(e) => {
          if (blurTimer.current) clearTimeout(blurTimer.current);
          e.currentTarget.select();
        }}
        onBlur={() => {
          blurTimer.current = setTimeout(() => setOpen(false), blurCloseMs);
        }}
        // A click on the box, still focused after a choice, opens the list again.
        onClick={() => {
          if (open) return;
          onOpenByFocus?.();
          setOpen(true);
        }}
        onChange={(e) => {
          setOpen(true);
          onTextChange(e.target.value);
        }}
        onKeyDown={onKeyDown}
      />
      {children}
      {shown && (
        <OptionList
          id={listId}
          options={options}
          highlight={highlight}
          getKey={field.getKey}
          getLabel={field.getLabel}
          getCode={field.getCode}
          getHint={field.getHint}
          hintKind={field.hintKind}
          onHover={setHighlight}
          onChoose={onChoose}
        />
      )}
    </div>
  );
}

export interface ComboboxProps<T> extends PickFieldProps<T> {
  items: readonly T[];
  /** Key of the chosen item, or null. */
  value: string | null;
  onChange: (key: string | null, item: T | null) => void;
  maxResults?: number;
}

const BLUR_CLOSE_MS = 120;

/** Picks from a list held in memory, matching the folded text against label and hint. */
export function Combobox<T>({ items, value, onChange, maxResults = 30, ...field }: ComboboxProps<T>) {
  const { getKey, getLabel: labelOnly, getCode, getHint } = field;
  const getLabel = useCallback((it: T) => pickText(labelOnly(it), getCode?.(it)), [labelOnly, getCode]);
  const list = usePickList();
  const { open, setOpen, highlight, setHighlight } = list;
  const [text, setText] = useState("");

  const chosen = useMemo(() => (value === null ? null : items.find((it) => getKey(it) === value) ?? null), [items, value, getKey]);
  const chosenLabel = chosen ? getLabel(chosen) : "";

  const options = useMemo(() => {
    const q = normalizeSearch(text.replace(ISOLATES, ""));
    const all = q !== "" && q !== normalizeSearch(chosenLabel.replace(ISOLATES, ""))
      ? items.filter((it) =>
          searchKeyIncludes(normalizeSearch(`${getCode?.(it) ?? ""} ${labelOnly(it)}`) + " " + normalizeSearch(getHint?.(it) ?? ""), q),
        )
      : items;
    return all.slice(0, maxResults);
  }, [items, text, chosenLabel, labelOnly, getCode, getHint, maxResults]);

  const choose = (item: T) => {
    onChange(getKey(item), item);
    setText(getLabel(item));
    setOpen(false);
  };

  return (
    <PickBox
      field={field}
      list={list}
      options={options}
      text={open ? text : chosenLabel}
      blurCloseMs={BLUR_CLOSE_MS}
      onOpenByFocus={() => {
        // Closed, the box already shows the chosen label; that is the text to select.
        setText(chosenLabel);
        setHighlight(0);
      }}
      onTextChange={(next) => {
        setText(next);
        setHighlight(0);
        if (next === "") onChange(null, null);
      }}
      onEnter={(e) => {
        if (open && options[highlight] !== undefined) {
          e.preventDefault();
          choose(options[highlight]);
        }
      }}
      onChoose={choose}
      inputClassName={cn(fieldClass, "h-11")}
    />
  );
}

export interface AsyncComboboxProps<T> extends PickFieldProps<T> {
  /** Given the typed text, the matching items. */
  fetcher: (text: string) => Promise<readonly T[]>;
  /** The chosen item, or null. */
  value: T | null;
  /**
   * A choice, or null when the box is emptied. An owner that keeps its value
   * null (a box that adds what is picked to a list) gets an empty box back,
   * ready for the next one.
   */
  onChange: (item: T | null) => void;
  /** Called by Enter with the typed text when no answered option is highlighted (a scanned code, say). */
  onSubmitText?: (text: string) => void;
  /**
   * The box takes scans. A scanner types a code and Enter faster than any
   * answer: a code ended by Enter before its answer has come is kept, and the
   * box is at once ready for the next code, its text selected so what is typed
   * next replaces it. When the code's answer comes, the item this returns for
   * the code is chosen; codes scanned meanwhile are chosen in the order they
   * were scanned. A code that finds nothing comes back into the box with its
   * answer listed when nothing was typed after it; otherwise `onScanMiss` hears of it.
   */
  pickOnEnter?: (text: string, items: readonly T[]) => T | undefined;
  /** Where a scanned code's item goes instead of `onChange` (a row of a document: the row, or a new one), with the code. */
  onScan?: (item: T, code: string) => void;
  /** A scanned code that found no item, or whose search failed (`error`), and was not put back in the box. */
  onScanMiss?: (code: string, error?: unknown) => void;
}

export const ASYNC_COMBOBOX_DEBOUNCE_MS = 180;
const ASYNC_BLUR_CLOSE_MS = 150;

/** Picks from what the service returns for the typed text; only the latest answer counts. */
export function AsyncCombobox<T>({
  fetcher,
  value,
  onChange,
  onSubmitText,
  pickOnEnter,
  onScan,
  onScanMiss,
  ...field
}: AsyncComboboxProps<T>) {
  const { getLabel: labelOnly, getCode } = field;
  const getLabel = (it: T) => pickText(labelOnly(it), getCode?.(it));
  const chosenLabel = value ? getLabel(value) : "";
  const list = usePickList();
  const { open, setOpen, highlight, setHighlight } = list;
  const [text, setText] = useState(chosenLabel);
  const [options, setOptions] = useState<readonly T[]>([]);
  const [pending, setPending] = useState(false);
  // The last search failed (said under the box, never taken for "nothing matches"); a retry asks again.
  const [failure, setFailure] = useState<unknown>(null);
  const [attempt, setAttempt] = useState(0);
  // The text whose answer the options are; Enter picks only from an answer to the current text.
  const [answeredFor, setAnsweredFor] = useState<string | null>(null);
  const seq = useRef(0);
  const fetcherRef = useRef(fetcher);
  fetcherRef.current = fetcher;
  const latest = useRef({ onChange, pickOnEnter, onScan, onScanMiss });
  latest.current = { onChange, pickOnEnter, onScan, onScanMiss };
  const inputRef = useRef<HTMLInputElement>(null);
  // The search asked for the typed text, so a code scanned while it runs is not asked twice.
  const asked = useRef<{ query: string; answer: Promise<readonly T[]> } | null>(null);
  // Counts the user's edits: an answer changes the box only while nothing was typed after what it answers.
  const edits = useRef(0);
  // After a choice: the edit count it was made at; the box then shows the choice as the owner keeps it.
  const follow = useRef<number | null>(null);
  const selectNext = useRef(false);
  // A missed code put back with its answer: that answer is not asked again.
  const restored = useRef<string | null>(null);
  // The scanned codes, each settled after the one before it.
  const scans = useRef<Promise<void>>(Promise.resolve());
  const [scanning, setScanning] = useState(0);
  const waiting = useRef(0);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    const held = timers.current;
    return () => {
      alive.current = false;
      held.forEach(clearTimeout);
      held.clear();
    };
  }, []);

  // The box follows a choice made from outside while the list is closed.
  useEffect(() => {
    if (!open) setText(chosenLabel);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [chosenLabel]);

  // After a choice, the box shows it as the owner now keeps it (empty for a box
  // that adds to a list), selected: what is typed next replaces it.
  useLayoutEffect(() => {
    if (follow.current !== null) {
      const untouched = follow.current === edits.current;
      follow.current = null;
      if (untouched) {
        selectNext.current = true;
        if (text !== chosenLabel) {
          setText(chosenLabel);
          return;
        }
      }
    }
    if (selectNext.current) {
      selectNext.current = false;
      const input = inputRef.current;
      if (input && input === document.activeElement) input.select();
    }
  });

  useEffect(() => {
    if (!open) return;
    if (restored.current === text) {
      restored.current = null;
      return;
    }
    const query = text === chosenLabel ? "" : text.replace(ISOLATES, "");
    const timer = setTimeout(() => {
      const mine = ++seq.current;
      setPending(true);
      const answer = fetcherRef.current(query);
      asked.current = { query, answer };
      answer.then(
        (items) => {
          if (mine !== seq.current) return;
          setFailure(null);
          setOptions(items);
          setHighlight(0);
          setAnsweredFor(text);
          setPending(false);
        },
        (error: unknown) => {
          // A failed call leaves the previous answer in place and says why.
          if (mine !== seq.current) return;
          setPending(false);
          setFailure(error ?? new Error());
        },
      );
    }, ASYNC_COMBOBOX_DEBOUNCE_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, text, attempt]);

  /** A code is asked after the same pause as typed text. */
  const askLater = (code: string) =>
    new Promise<readonly T[]>((resolve, reject) => {
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        fetcherRef.current(code).then(resolve, reject);
      }, ASYNC_COMBOBOX_DEBOUNCE_MS);
      timers.current.add(timer);
    });

  const settleScan = (code: string, mark: number, items: readonly T[] | null, error: unknown) => {
    if (!alive.current) return;
    waiting.current -= 1;
    setScanning(waiting.current);
    const untouched = edits.current === mark;
    const picked = items ? latest.current.pickOnEnter?.(code, items) : undefined;
    if (picked !== undefined) {
      if (latest.current.onScan) latest.current.onScan(picked, code);
      else latest.current.onChange(picked);
      follow.current = mark;
      return;
    }
    if (untouched) {
      // Back in the box, to be corrected, chosen from its answer, or sent again with Enter.
      restored.current = code;
      setText(code);
      setOpen(true);
      if (items) {
        setOptions(items);
        setAnsweredFor(code);
        setHighlight(0);
        return;
      }
    }
    latest.current.onScanMiss?.(code, error ?? undefined);
  };

  /** Keeps a scanned code and readies the box for the next one. */
  const takeScan = (typed: string) => {
    const code = typed.replace(ISOLATES, "");
    const mark = edits.current;
    const answer = (asked.current?.query === code ? asked.current.answer : askLater(code)).then(
      (items) => ({ items, error: null }),
      (error: unknown) => ({ items: null, error }),
    );
    waiting.current += 1;
    setScanning(waiting.current);
    scans.current = scans.current
      .then(() => answer)
      .then(({ items, error }) => settleScan(code, mark, items, error))
      // An owner's handler that throws is reported, and the codes after it are still settled.
      .catch((error: unknown) => {
        setTimeout(() => {
          throw error;
        });
      });
    setOpen(false);
    follow.current = mark;
  };

  const choose = (item: T) => {
    onChange(item);
    follow.current = edits.current;
    setOpen(false);
  };

  const stale = answeredFor !== text || pending;
  const busy = pending || scanning > 0;

  return (
    <PickBox
      field={field}
      list={list}
      options={options}
      text={text}
      blurCloseMs={ASYNC_BLUR_CLOSE_MS}
      onTextChange={(next) => {
        edits.current += 1;
        setText(next);
        if (next === "") onChange(null);
      }}
      onEnter={(e) => {
        const option = open && !stale ? options[highlight] : undefined;
        if (!onSubmitText && pickOnEnter && open && stale && text.trim() !== "" && text !== chosenLabel) {
          // The answer to this code is still to come: it decides, and the box takes the next code.
          e.preventDefault();
          takeScan(text);
        } else if (onSubmitText && text !== "" && option === undefined) {
          e.preventDefault();
          onSubmitText(text);
        } else if (option !== undefined) {
          e.preventDefault();
          choose(option);
        } else if (open) {
          // No answer for this text yet: nothing to choose, and the form is not submitted.
          e.preventDefault();
        }
      }}
      onChoose={choose}
      inputRef={inputRef}
      inputClassName={cn(fieldClass, "h-11", busy && "pe-9")}
    >
      {busy && <Spinner className="absolute end-3 top-3.5 text-gray-400" />}
      {failure !== null && !busy && (
        <p role="alert" className="mt-1 flex flex-wrap items-center gap-2 text-xs text-red-600 dark:text-red-400">
          <span>{errorText(failure)}</span>
          <button
            type="button"
            className="underline"
            // Asked again from the box: the focus stays in it.
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => {
              setOpen(true);
              setAttempt((n) => n + 1);
            }}
          >
            تلاش دوباره
          </button>
        </p>
      )}
    </PickBox>
  );
}
