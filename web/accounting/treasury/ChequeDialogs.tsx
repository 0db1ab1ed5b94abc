"use client";

import { useMemo } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Code, FormDialog, Money, todayIso, useFormState } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { useSettlementSubmit } from "@/shared/settlement";
import { placeIds, placeOptions } from "./places";
import { chequeDestination, type ChequeAsked } from "./cheques";
import { treasuryKeys } from "./queries";

export function ActionDialog({ asked, onClose }: { asked: ChequeAsked; onClose: () => void }) {
  const { cheque, entry } = asked;
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const destination = chequeDestination(cheque, entry.action);
  const options = useMemo(
    () => (destination === null ? [] : placeOptions(accounts.boxes, accounts.banks, { boxes: destination === "place" })),
    [destination, accounts.boxes, accounts.banks],
  );
  const form = useFormState({ date: todayIso() as IsoDate | null, place: "", description: "" });
  const { date, place, description } = form.values;

  const submission = useSettlementSubmit({
    request: () => ({
      path: `/treasury/cheques/${cheque.id}/action`,
      body: {
        action: entry.action,
        date,
        ...(description.trim() !== "" ? { description } : {}),
        ...placeIds(place),
      },
    }),
    success: "ثبت شد",
    onDone: async () => {
      onClose();
      await qc.invalidateQueries({ queryKey: treasuryKeys.cheques });
    },
  });

  // The keyed submission shows its own notices and closes on success.
  return (
    <FormDialog
      open
      onClose={onClose}
      title={
        <>
          {entry.label} - چک <Code>{cheque.number}</Code>
        </>
      }
      submitLabel="تأیید"
      submitDisabled={destination !== null && place === ""}
      missing={[destination !== null && place === "" && (destination === "bank" ? "بانک" : "واریز به")]}
      successMessage={null}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "cheque",
          render: () => (
            <p>
              مبلغ: <Money value={cheque.amount} />، {cheque.personName}
            </p>
          ),
        },
        { kind: "date", name: "date", label: "تاریخ" },
        destination !== null && {
          kind: "select",
          name: "place",
          label: destination === "bank" ? "بانک" : "واریز به",
          placeholder: "انتخاب",
          options,
        },
        destination !== null && { kind: "custom", key: "places-failure", render: () => <TreasuryFailure accounts={accounts} /> },
        { kind: "text", name: "description", label: "توضیح" },
      ]}
      onSubmit={async () => {
        await submission.submit();
        return false;
      }}
    />
  );
}
