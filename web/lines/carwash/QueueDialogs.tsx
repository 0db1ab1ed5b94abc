"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Check, FormDialog, QueryError, QueryLoading, useFormState, useToast } from "@/frame/ui";
import { createWashTicket, type WashQueue } from "./queries";
import { personField, type Person } from "@/shared/lookups";
import { toPersianDigits, toggleInList } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

interface TicketForm {
  plate: string;
  car: string;
  person: Person | null;
  chosen: EntityId[];
}

const NEW_TICKET: TicketForm = { plate: "", car: "", person: null, chosen: [] };

/** The board's read the services come with: the dialog opens before it and says when it is loading or failed. */
type BoardRead = Parameters<typeof QueryError>[0]["query"] & Parameters<typeof QueryLoading>[0]["queries"][number] & { data?: WashQueue };

export function NewTicketDialog({ open, onClose, board }: { open: boolean; onClose: () => void; board: BoardRead }) {
  const services = board.data?.services;
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState<TicketForm>(NEW_TICKET);
  const { plate, car, person, chosen } = form.values;
  const submit = async () => {
    const { number } = await createWashTicket(qc, { plate: plate.trim(), car: car.trim(), personId: person?.id ?? null, services: chosen });
    toast(`نوبت ${toPersianDigits(number)} ثبت شد`, "success");
    form.reset();
  };
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="ورود خودرو"
      submitLabel="ثبت در صف"
      form={form}
      fields={[
        { kind: "text", name: "plate", label: "پلاک", autoFocus: true },
        { kind: "text", name: "car", label: "خودرو" },
        personField<TicketForm>("person", { label: "مشتری (برای پیامک)", placeholder: "اختیاری…" }),
        {
          kind: "custom",
          key: "services",
          render: ({ values, set }) => (
            <div className="flex flex-wrap gap-3" role="group" aria-label="خدمات">
              <QueryLoading queries={[board]} />
              {!services && <QueryError query={board} />}
              {(services ?? []).map((s) => (
                <Check
                  key={String(s.id)}
                  label={s.name}
                  checked={values.chosen.some((c) => String(c) === String(s.id))}
                  onCheckedChange={() => set("chosen", toggleInList(values.chosen, s.id))}
                />
              ))}
            </div>
          ),
        },
      ]}
      submitDisabled={plate.trim().length < 2 || chosen.length === 0}
      missing={[plate.trim() === "" && "پلاک", chosen.length === 0 && "خدمات"]}
      submitDisabledReason={plate.trim().length === 1 ? { text: "«پلاک» دست‌کم دو نویسه است", field: "پلاک" } : undefined}
      onSubmit={submit}
      successMessage={null}
    />
  );
}
