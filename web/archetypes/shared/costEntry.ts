import type { FormDialogProps } from "@/frame/ui";

/** What a cost form says beside its shut action, as `FormDialog` takes it. */
export type CostEntryWaits = Required<Pick<FormDialogProps, "missing">> & Pick<FormDialogProps, "submitDisabledReason">;

/**
 * A cost or charge typed as a description ("شرح") and an amount ("مبلغ"):
 * ready once the description has two letters and the amount is not 0;
 * otherwise what the form still waits for, named by the fields' labels.
 */
export function costEntryCheck(title: string, amount: bigint | null): CostEntryWaits & { ready: boolean } {
  const text = title.trim();
  return {
    ready: text.length >= 2 && amount !== null && amount !== 0n,
    missing: [text === "" && "شرح", amount === null && "مبلغ"],
    submitDisabledReason:
      text.length === 1
        ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
        : amount === 0n
          ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
          : undefined,
  };
}
