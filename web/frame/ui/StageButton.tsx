"use client";

import { useRef, useState, type ReactNode } from "react";
import { useQueryClient, type QueryKey } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { toPersianDigits, type RialAmount } from "@/framework/value";
import { Button } from "./Button";
import type { BadgeTone } from "./layout";
import { useToast } from "./toast";

/** One step of an order toward its target status. */
export interface DeliveryTarget {
  /** The status path of the order. */
  path: string;
  /** The body of the step ({`to`: "delivered"} and what the target needs). */
  body: Record<string, unknown>;
  /** What is left to pay; above 0 the settlement opens first. */
  remaining: RialAmount | string | null | undefined;
  /** The settlement's title. */
  title: ReactNode;
  /** The target status's label, the notice when the answer carries no invoice. */
  label: string;
  /** The notice's words before the invoice number (default "تحویل شد — فاکتور "). */
  invoicePrefix?: string;
}

/** One status of an order: its label and tone, the status after it and the label of the button that moves there. */
export interface Stage {
  value: string;
  label: string;
  tone: BadgeTone;
  next?: string | null;
  button?: string | null;
}

/** The row of a status in the table, if the table knows it. */
export function findStage(stages: readonly Stage[], value: string | null | undefined): Stage | undefined {
  return stages.find((s) => s.value === value);
}

/** The status after `value`, when it has one the table knows. */
export function nextStage(stages: readonly Stage[], value: string | null | undefined): Stage | null {
  const next = findStage(stages, value)?.next;
  return next ? (findStage(stages, next) ?? null) : null;
}

export interface StageButtonProps {
  stages: readonly Stage[];
  /** The order's status now. */
  value: string;
  /** The order's status call; the step posts {`to`} there. */
  path: string;
  /** The order's number, for the accessible label "<button> <number>". */
  number: string | number;
  /** The accessible label when the page words it otherwise. */
  ariaLabel?: string;
  /** What the step makes stale (the dashboard always follows). */
  invalidate: QueryKey[];
  /**
   * The step that delivers: settled by the page's `useDeliveryStep` for
   * `remaining` (posted at once, with `payments` [], when nothing remains).
   */
  delivery?: {
    to: string;
    step: { start(target: DeliveryTarget): void; busy: boolean };
    remaining: RialAmount | string | null | undefined;
    title: ReactNode;
  };
  /** Takes a step that needs a dialog first; returning true means the page handles it. */
  onHand?: (next: Stage) => boolean;
  disabled?: boolean;
}

/**
 * The button that moves an order to its next status by the table: labelled
 * with the current row's `button` (else the next status's label), it posts
 * {`to`} and shows the label of the status reached; the delivering step
 * goes through the delivery settlement, a step that needs input is handed to
 * the page's dialog. Nothing shows for a status without a next one. One
 * press at a time.
 */
export function StageButton({
  stages,
  value,
  path,
  number,
  ariaLabel,
  invalidate,
  delivery,
  onHand,
  disabled,
}: StageButtonProps) {
  const toast = useToast();
  const queryClient = useQueryClient();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const current = findStage(stages, value);
  const next = nextStage(stages, value);
  if (!current || !next) return null;
  const text = current.button || next.label;

  const press = async () => {
    if (running.current) return;
    if (onHand?.(next)) return;
    if (delivery && next.value === delivery.to) {
      delivery.step.start({
        path,
        // Nothing left to pay posts an empty payment list; a settlement replaces it.
        body: { to: next.value, payments: [] },
        remaining: delivery.remaining,
        title: delivery.title,
        label: next.label,
      });
      return;
    }
    running.current = true;
    setBusy(true);
    try {
      await apiRequest(path, { method: "POST", body: { to: next.value } });
      toast(next.label, "success");
      await invalidateAfterWrite(queryClient, ...invalidate);
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return (
    <Button
      size="sm"
      variant="outline"
      loading={busy}
      disabled={disabled || busy || (delivery?.step.busy ?? false)}
      aria-label={ariaLabel ?? `${text} ${toPersianDigits(number)}`}
      onClick={() => void press()}
    >
      {text}
    </Button>
  );
}
