"use client";

import {
  useCallback,
  useEffect,
  useId,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import { normalizeSearch, searchKeyIncludes } from "@/framework/value";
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
  onChange: (item: T | null) => void;
  /** Called by Enter with the typed text when no answered option is highlighted (a scanned code, say). */
  onSubmitText?: (text: string) => void;
  /**
   * Enter pressed before the answer to the typed text arrived (a scanner types a
   * code and Enter at once): when that answer comes, the item this returns for the
   * text is chosen; none, and the list stays open on the answer. Typing on drops it.
   */
  pickOnEnter?: (text: string, items: readonly T[]) => T | undefined;
}

export const ASYNC_COMBOBOX_DEBOUNCE_MS = 180;
const ASYNC_BLUR_CLOSE_MS = 150;

/** Picks from what the service returns for the typed text; only the latest answer counts. */
export function AsyncCombobox<T>({ fetcher, value, onChange, onSubmitText, pickOnEnter, ...field }: AsyncComboboxProps<T>) {
  const { getLabel: labelOnly, getCode } = field;
  const getLabel = (it: T) => pickText(labelOnly(it), getCode?.(it));
  const chosenLabel = value ? getLabel(value) : "";
  const list = usePickList();
  const { open, setOpen, highlight, setHighlight } = list;
  const [text, setText] = useState(chosenLabel);
  const [options, setOptions] = useState<readonly T[]>([]);
  const [pending, setPending] = useState(false);
  // The text whose answer the options are; Enter picks only from an answer to the current text.
  const [answeredFor, setAnsweredFor] = useState<string | null>(null);
  const seq = useRef(0);
  const fetcherRef = useRef(fetcher);
  fetcherRef.current = fetcher;
  const latest = useRef({ onChange, pickOnEnter, getLabel });
  latest.current = { onChange, pickOnEnter, getLabel };
  // The text Enter was pressed on before its answer arrived.
  const enterFor = useRef<string | null>(null);

  // The box follows a choice made from outside while the list is closed.
  useEffect(() => {
    if (!open) setText(chosenLabel);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [chosenLabel]);

  useEffect(() => {
    if (!open) return;
    const query = text === chosenLabel ? "" : text.replace(ISOLATES, "");
    const timer = setTimeout(() => {
      const mine = ++seq.current;
      setPending(true);
      fetcherRef.current(query).then(
        (items) => {
          if (mine !== seq.current) return;
          setOptions(items);
          setHighlight(0);
          setAnsweredFor(text);
          setPending(false);
          if (enterFor.current !== null && enterFor.current === text) {
            enterFor.current = null;
            const picked = latest.current.pickOnEnter?.(text, items);
            if (picked !== undefined) {
              latest.current.onChange(picked);
              setText(latest.current.getLabel(picked));
              setOpen(false);
            }
          }
        },
        () => {
          // A failed call leaves the previous answer in place, and drops a waiting Enter.
          if (mine !== seq.current) return;
          setPending(false);
          enterFor.current = null;
        },
      );
    }, ASYNC_COMBOBOX_DEBOUNCE_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, text]);

  const choose = (item: T) => {
    onChange(item);
    setText(getLabel(item));
    setOpen(false);
  };

  const stale = answeredFor !== text || pending;

  return (
    <PickBox
      field={field}
      list={list}
      options={options}
      text={text}
      blurCloseMs={ASYNC_BLUR_CLOSE_MS}
      onTextChange={(next) => {
        enterFor.current = null;
        setText(next);
        if (next === "") onChange(null);
      }}
      onEnter={(e) => {
        const option = open && !stale ? options[highlight] : undefined;
        if (!onSubmitText && pickOnEnter && open && stale && text !== "") {
          // The answer to this text is still to come: it decides.
          e.preventDefault();
          enterFor.current = text;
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
      inputClassName={cn(fieldClass, "h-11", pending && "pe-9")}
    >
      {pending && <Spinner className="absolute end-3 top-3.5 text-gray-400" />}
    </PickBox>
  );
}
