"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  LineGate,
  ListView,
  usePreloadWhenIdle,
  lazyDialog,
  PageHeader,
  PageAction,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, joinParts, toPersianDecimal } from "@/framework/value";
import { ReminderButton } from "@/archetypes/shared/lineKit";
import { petsQuery, remindVaccines } from "./queries";
import { PET_SEXES, PET_SPECIES, readWeight, sexLabel, type Pet, type VaccineDue } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.DAMPEZESHKI_LINE);

const muted = "text-gray-600 dark:text-gray-400";

export { PET_SEXES, PET_SPECIES, readWeight, type Pet, type VaccineDue };

// The dialogs come once the page is idle, or when first opened.
const NewPetDialog = lazyDialog(() => import("./PetDialogs").then((m) => m.NewPetDialog));
const VaccineDialog = lazyDialog(() => import("./PetDialogs").then((m) => m.VaccineDialog));
const VisitDialog = lazyDialog(() => import("./PetDialogs").then((m) => m.VisitDialog));

export function PetsPage() {
  return (
    <LineGate line={loadLine}>
      <Pets />
    </LineGate>
  );
}

function Pets() {
  const { can } = useSession();
  const qc = useQueryClient();
  const [owner, setOwner] = useState<Person | null>(null);
  const ownerId = owner?.id ?? null;
  const list = useQuery(petsQuery(ownerId));
  const [creating, setCreating] = useState(false);
  const [vaccinating, setVaccinating] = useState<Pet | null>(null);
  const [visiting, setVisiting] = useState<Pet | null>(null);
  const keeping = can("persons.update");
  const selling = can("sales.invoice.create");
  usePreloadWhenIdle(NewPetDialog, VaccineDialog, VisitDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده حیوانات و واکسن"
        description="واکسیناسیون با سررسید نوبت بعد، یادآور پیامکی و ویزیت"
        actions={
          keeping && (
            <>
              <ReminderButton remind={() => remindVaccines(qc)} label="پیامک یادآور واکسن" sentWords="پیامک یادآور واکسن ارسال شد" />
              <PageAction onClick={() => setCreating(true)}>
                <Plus className="size-4" aria-hidden />
                حیوان
              </PageAction>
            </>
          )
        }
      />
      <Card>
        <Field label="صاحب حیوان" className="max-w-sm">
          <PersonPicker label="صاحب حیوان" placeholder="همه" value={owner} onChange={setOwner} />
        </Field>
      </Card>
      <ListView query={list} items={list.data} empty={{ title: "پرونده‌ای ثبت نشده", action: keeping ? { label: "ثبت حیوان", onClick: () => setCreating(true) } : undefined }}>
        {(pets) => (
          <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
            {pets.map((p) => {
              const visit = p.visits[0];
              const facts = [
                p.breed ?? "",
                sexLabel(p.sex),
                p.age ?? "",
                p.weight !== null && p.weight !== undefined ? `${toPersianDecimal(p.weight)} کیلو` : "",
              ].filter((part) => part !== "");
              return (
                <Card
                  key={p.id}
                  title={`${p.name} — ${p.speciesLabel}`}
                  actions={
                    p.nextDue && (
                      <Badge tone={p.nextDue.overdue ? "red" : "amber"}>
                        {`${p.nextDue.vaccine}: ${formatJalali(new Date(p.nextDue.at), "d MMMM")}`}
                      </Badge>
                    )
                  }
                >
                  <div className="space-y-1 text-sm" data-testid={`pet-${p.id}`}>
                    {facts.length > 0 && <div>{joinParts(facts)}</div>}
                    <div className={muted}>{"صاحب: " + p.owner}</div>
                    {p.microchip && (
                      <div className={muted}>
                        {"چیپ: "}
                        <Code>{p.microchip}</Code>
                      </div>
                    )}
                    {p.vaccines.length > 0 && (
                      <div>
                        {"واکسن‌ها: " +
                          p.vaccines.map((v) => `${v.vaccine} (${formatJalali(new Date(v.givenAt), "d MMMM yyyy")})`).join("، ")}
                      </div>
                    )}
                    {visit && (
                      <div>{`آخرین ویزیت: ${formatJalali(new Date(visit.at), "d MMMM")} — ${visit.diagnosis || "—"}`}</div>
                    )}
                    <div className="flex gap-2 pt-1">
                      {selling && (
                        <Button size="sm" aria-label={`تزریق واکسن ${p.name}`} onClick={() => setVaccinating(p)}>
                          تزریق واکسن
                        </Button>
                      )}
                      {keeping && (
                        <Button size="sm" variant="secondary" aria-label={`ویزیت ${p.name}`} onClick={() => setVisiting(p)}>
                          ویزیت
                        </Button>
                      )}
                    </div>
                  </div>
                </Card>
              );
            })}
          </div>
        )}
      </ListView>
      {creating && <NewPetDialog onClose={() => setCreating(false)} />}
      {vaccinating && <VaccineDialog pet={vaccinating} onClose={() => setVaccinating(null)} />}
      {visiting && <VisitDialog pet={visiting} onClose={() => setVisiting(null)} />}
    </div>
  );
}

