"use client";

import { useRef, useState, type ReactNode } from "react";
import { errorText } from "@/frame/api";
import { toPersianDigits, type RialAmount } from "@/framework/value";
import { Button } from "./Button";
import type { BadgeTone } from "./layout";
import { useToast } from "./toast";

/**
 * One step of an order toward its target status. `W` is the step's write as
 * the order's named function builds it (the settlement kit's
 * `SettlementWrite`); the kit only hands it on.
 */
export interface DeliveryTarget<W = unknown> {
  /** The step's write ({`to`: "delivered"} and what the target needs). */
  write: W;
  /** What is left to pay; above 0 the settlement opens first. */
  remaining: RialAmount | string | null | undefined;
  /** The settlement's title. */
  title: ReactNode;
  /** The target status's label, the notice when the answer carries no invoice. */
  label: string;
  /** The notice's words before the invoice number (default "تحویل شد — فاکتور "). */
  invoicePrefix?: string;
  /**
   * The settlement opens even with nothing left to pay (for 0, credit
   * allowed), so the delivery is confirmed there rather than posted at once.
   */
  confirmNothingLeft?: boolean;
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

export interface StageButtonProps<W = unknown> {
  stages: readonly Stage[];
  /** The order's status now. */
  value: string;
  /**
   * The order's named status write, moving it to `to`
   * (`(to) => advanceJob(qc, job.id, to)`); it marks stale what it changed.
   */
  advance: (to: string) => Promise<unknown>;
  /** The order's number, for the accessible label "<button> <number>". */
  number: string | number;
  /** The accessible label when the page words it otherwise. */
  ariaLabel?: string;
  /**
   * The step that delivers: its `write` settled by the page's
   * `useDeliveryStep` for `remaining` (sent at once as it stands when
   * nothing remains).
   */
  delivery?: {
    to: string;
    step: { start(target: DeliveryTarget<W>): void; busy: boolean };
    write: W;
    remaining: RialAmount | string | null | undefined;
    title: ReactNode;
    /** The settlement opens for 0 too, rather than the step posting at once. */
    confirmNothingLeft?: boolean;
  };
  /** Takes a step that needs a dialog first; returning true means the page handles it. */
  onHand?: (next: Stage) => boolean;
  disabled?: boolean;
}

/**
 * The button that moves an order to its next status by the table: labelled
 * with the current row's `button` (else the next status's label), it runs
 * the order's `advance` to the next status and shows the label of the status reached; the delivering step
 * goes through the delivery settlement, a step that needs input is handed to
 * the page's dialog. Nothing shows for a status without a next one. One
 * press at a time.
 */
export function StageButton<W>({
  stages,
  value,
  advance,
  number,
  ariaLabel,
  delivery,
  onHand,
  disabled,
}: StageButtonProps<W>) {
  const toast = useToast();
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
        write: delivery.write,
        remaining: delivery.remaining,
        title: delivery.title,
        label: next.label,
        confirmNothingLeft: delivery.confirmNothingLeft,
      });
      return;
    }
    running.current = true;
    setBusy(true);
    try {
      await advance(next.value);
      toast(next.label, "success");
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
