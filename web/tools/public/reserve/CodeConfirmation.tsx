"use client";

import { useState, type ReactNode } from "react";
import { toLatinDigits } from "@/framework/value";
import { Button, CodeInput, Field, Input, useBusyAction } from "@/frame/ui";
import type { AnswerSchema } from "@/frame/api";
import { publicFetch, publicRead, segment } from "@/tools/public";
import { errorText } from "@/frame/api";

export type ReservationKind = "book" | "enroll" | "rent";

export interface NameField {
  label: string;
  value: string;
  onChange: (value: string) => void;
}

export interface CodeConfirmationProps<R> {
  kind: ReservationKind;
  t: string;
  names: NameField[];
  /** Further conditions of the code button (a plan chosen, guests readable). */
  ready?: boolean;
  submitLabel: ReactNode;
  /** The submission's body without the mobile and code. */
  body: () => Record<string, unknown>;
  /** The submission's answer, read through this schema before the confirmation shows it. */
  reply: AnswerSchema<R>;
  onDone: (reply: R) => void;
}

/**
 * The mobile number confirmed by a texted code, then the submission; the first
 * failure's message is shown and the form keeps its values.
 */
export function CodeConfirmation<R>({ kind, t, names, ready = true, submitLabel, body, reply, onDone }: CodeConfirmationProps<R>) {
  const [mobile, setMobile] = useState("");
  const [code, setCode] = useState("");
  const [sent, setSent] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run: runBusy } = useBusyAction({ onError: (e) => setError(errorText(e)) });
  const busy = running !== null;
  const base = `/${kind}/v1/${segment(t)}`;

  const run = async (action: () => Promise<void>) => {
    await runBusy("send", async () => {
      setError(null);
      await action();
    });
  };
  const canAsk = ready && mobile.length >= 10 && names.every((n) => n.value.trim().length >= 2);
  const ask = () =>
    run(async () => {
      await publicFetch(`${base}/otp`, { method: "POST", body: { mobile: toLatinDigits(mobile) } });
      setSent(true);
    });
  const submit = () =>
    run(async () => {
      const answer = await publicRead(reply, { path: base, where: `/${kind}/v1/{}` }, { method: "POST", body: { ...body(), mobile: toLatinDigits(mobile), code: toLatinDigits(code) } });
      onDone(answer);
    });

  return (
    <div className="space-y-3">
      {names.map((n) => (
        <Field key={n.label} label={n.label}>
          <Input value={n.value} onChange={(e) => n.onChange(e.target.value)} />
        </Field>
      ))}
      <Field label="شماره موبایل">
        <CodeInput value={mobile} inputMode="tel" onChange={(e) => setMobile(e.target.value)} />
      </Field>
      {sent && (
        <Field label="کد پیامک‌شده">
          <CodeInput value={code} inputMode="numeric" onChange={(e) => setCode(e.target.value)} />
        </Field>
      )}
      {sent ? (
        <Button onClick={() => void submit()} disabled={code.length < 4} loading={busy} className="w-full">
          {submitLabel}
        </Button>
      ) : (
        <Button onClick={() => void ask()} disabled={!canAsk} loading={busy} className="w-full">
          دریافت کد تأیید
        </Button>
      )}
      {error && <p className="text-red-600">{error}</p>}
    </div>
  );
}

/** The card that replaces the form after a successful reservation. */
export function ConfirmationCard({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="space-y-2 rounded-xl bg-white p-6 text-center shadow dark:bg-gray-900">
      <h2 className="text-lg font-bold">{title}</h2>
      {children}
    </div>
  );
}
