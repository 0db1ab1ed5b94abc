"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Check, Button, CodeInput, Dialog, Field, Input, MoneyInput, copyToClipboard, useBusyAction } from "@/frame/ui";
import { COPIED } from "./links";
import type { RialAmount } from "@/framework/value";
import type { PaymentLinkRequest } from "@/shared/treasury";
import { PersonPicker, type Person } from "@/shared/lookups";
import { createPaymentLink } from "./queries";

export function NewLinkDialog({ onClose }: { onClose: () => void }) {
  const write = useBusyAction();
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [amount, setAmount] = useState<RialAmount | null>(null);
  const [description, setDescription] = useState("");
  const [sendSms, setSendSms] = useState(true);
  // A link made but not copied: shown for copying by hand.
  const [made, setMade] = useState<string | null>(null);

  const create = () =>
    write.run("write", async () => {
      if (!person) return;
      const body: PaymentLinkRequest = {
        personId: person.id,
        amount: amount === null ? null : amount.toString(),
        ...(description.trim() !== "" ? { description } : {}),
        sendSms,
      };
      const answer = await createPaymentLink(qc, body);
      if (!(await copyToClipboard(answer.url))) {
        setMade(answer.url);
        return;
      }
      onClose();
      return sendSms ? "لینک پیامک و کپی شد" : COPIED;
    });

  return (
    <Dialog
      open
      onClose={onClose}
      title="لینک پرداخت جدید"
      onEnter={() => {
        if (made === null && person) void create();
      }}
      footer={
        made !== null ? (
          <Button variant="ghost" onClick={onClose}>
            بستن
          </Button>
        ) : (
          <>
            <Button data-main-action disabled={!person} loading={write.busy !== null} onClick={() => void create()}>
              ساخت لینک
            </Button>
            <Button variant="ghost" onClick={onClose}>
              انصراف
            </Button>
          </>
        )
      }
    >
      {made !== null ? (
        <div className="flex flex-col gap-2">
          <p role="alert" className="text-amber-700 dark:text-amber-400">
            لینک ساخته شد؛ آن را دستی کپی کنید
          </p>
          <CodeInput aria-label="لینک پرداخت" readOnly value={made} onFocus={(e) => e.currentTarget.select()} />
        </div>
      ) : (
        <div className="flex flex-col gap-3">
          <Field label="شخص">
            <PersonPicker label="شخص لینک" value={person} onChange={setPerson} />
          </Field>
          <Field label="مبلغ" hint="خالی = کل مانده بدهی شخص">
            <MoneyInput value={amount} onValueChange={setAmount} />
          </Field>
          <Field label="شرح">
            <Input value={description} onChange={(e) => setDescription(e.target.value)} />
          </Field>
          <Check label="ارسال پیامکی برای شخص" checked={sendSms} onCheckedChange={setSendSms} />
        </div>
      )}
    </Dialog>
  );
}
