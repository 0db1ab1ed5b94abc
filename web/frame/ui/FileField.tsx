"use client";

import { useId, useRef, useState, type ComponentProps } from "react";
import { Upload } from "lucide-react";
import { Button } from "./Button";
import { cn } from "./cn";

/** The button's text unless the page names it. */
export const CHOOSE_FILE = "انتخاب فایل";
/** What the field says before a file is chosen. */
export const NO_FILE_CHOSEN = "فایلی انتخاب نشده";

export interface FileFieldProps
  extends Omit<ComponentProps<"input">, "type" | "value" | "defaultValue" | "onChange" | "children" | "className"> {
  /** The chosen files (one unless `multiple`); an empty list when the choice was cancelled. */
  onFiles: (files: File[]) => void;
  /** The button's text; "انتخاب فایل" by default. */
  buttonLabel?: string;
  /**
   * The names shown beside the button when the page holds the choice (null or
   * empty: "فایلی انتخاب نشده"); otherwise the field shows the last choice.
   */
  chosen?: readonly string[] | null;
  className?: string;
}

/**
 * A file chooser in Persian: a button (reached by Tab, opened by Enter or
 * Space) and the chosen file's name, or "فایلی انتخاب نشده". The browser's own
 * field is kept out of sight and emptied after each choice; its `aria-label`,
 * `accept`, `multiple` and `ref` are the ones given here (give it the label of
 * the field around it).
 */
export function FileField({ onFiles, buttonLabel = CHOOSE_FILE, chosen, className, disabled, ref, ...rest }: FileFieldProps) {
  const input = useRef<HTMLInputElement | null>(null);
  const nameId = useId();
  const [picked, setPicked] = useState<string[]>([]);
  const names = chosen === undefined ? picked : (chosen ?? []);
  return (
    <div className={cn("flex min-w-0 items-center gap-2", className)}>
      {/* First, so that a label around the field names it and a click on the label opens it. */}
      <input
        {...rest}
        ref={(el) => {
          input.current = el;
          if (typeof ref === "function") ref(el);
          else if (ref) ref.current = el;
        }}
        type="file"
        disabled={disabled}
        tabIndex={-1}
        className="sr-only"
        onChange={(e) => {
          const files = [...(e.target.files ?? [])];
          // Emptied at once, so that choosing the same file again is a new choice.
          e.target.value = "";
          setPicked(files.map((f) => f.name));
          onFiles(files);
        }}
      />
      {/* Named by its own text, not by a label around the field; the chosen name describes it. */}
      <Button
        variant="outline"
        size="sm"
        disabled={disabled}
        aria-label={buttonLabel}
        aria-describedby={nameId}
        onClick={() => input.current?.click()}
      >
        <Upload className="size-4" aria-hidden />
        {buttonLabel}
      </Button>
      <span
        id={nameId}
        data-testid="file-name"
        className={cn("min-w-0 truncate text-sm", names.length === 0 && "text-gray-600 dark:text-gray-400")}
        title={names.join("، ") || undefined}
      >
        {names.length === 0 ? NO_FILE_CHOSEN : names.join("، ")}
      </span>
    </div>
  );
}
