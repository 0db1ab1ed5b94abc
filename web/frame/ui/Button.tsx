"use client";

import { cn } from "./cn";
import { buttonPieces } from "./pieces";

export type { ButtonProps, ButtonSize, ButtonVariant } from "./pieces";

const pieces = buttonPieces(cn);

/** A spinning circle announced as "در حال بارگذاری". */
export const Spinner = pieces.Spinner;

/**
 * A native button; `type` defaults to "button", so only a "submit" button
 * submits a form. A dialog's main action (marked `data-main-action`) is shut
 * while a box of its refusal scope refuses what was typed. A caller's classes
 * win over the button's own where they conflict.
 */
export const Button = pieces.Button;
