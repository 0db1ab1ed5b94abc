"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { errorText } from "@/frame/api";
import {
  Button,
  Dialog,
  EmptyState,
  Field,
  FormDialog,
  RecordView,
  NumberInput,
  RowRemoveButton,
  useRowEditor,
  useToast,
  FileField,
  useFormState,
  type FormField,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { MembershipSelect } from "@/archetypes/members";
import type { EntityId } from "@/shared/vocabulary";
import {
  foldNumberText,
  readTypedNumber,
  toLatinDigits,
  toPersianDigits,
  type NumberFieldRule,
  NUMBER_RULES,
} from "@/framework/value";
import { readPhotoFile } from "@/archetypes/shared/lineKit";
import {
  TREATMENTS,
  type AestheticSession,
  type PhotoSide,
  type SessionPhoto,
  type Treatment,
} from "./model";
import { recordSession, sessionPhotoQuery } from "./queries";
export const PHOTO_TYPES = "image/jpeg,image/png,image/webp";

export const QTY_RULE: NumberFieldRule = NUMBER_RULES.quantity;

export const photoUrl = (p: SessionPhoto) => `data:${p.mime};base64,${p.base64}`;

export function PhotosDialog({ session, onClose }: { session: AestheticSession; onClose: () => void }) {
  return (
    <Dialog open wide onClose={onClose} title={`قبل و بعد — ${session.client} (${session.label})`}>
      <div className="grid gap-4 sm:grid-cols-2">
        <PhotoColumn session={session} side="before" title="قبل" present={session.hasBefore} />
        <PhotoColumn session={session} side="after" title="بعد" present={session.hasAfter} />
      </div>
    </Dialog>
  );
}

export function PhotoColumn({ session, side, title, present }: { session: AestheticSession; side: PhotoSide; title: string; present: boolean }) {
  const photo = useQuery({ ...sessionPhotoQuery(session.id, side), enabled: present });
  return (
    <div className="space-y-2">
      <h3 className="text-center font-bold">{title}</h3>
      {present ? (
        <RecordView query={photo}>
          {(p) => <img src={photoUrl(p)} alt={`عکس ${title}`} className="mx-auto max-h-[320px] object-contain" />}
        </RecordView>
      ) : (
        <EmptyState title="عکس ندارد" />
      )}
    </div>
  );
}

export interface MaterialRow {
  item: Item | null;
  qty: string;
}

/** Folds Persian and Arabic-Indic digits and "٫" as the user types. */
export const latinQty = (text: string) => toLatinDigits(text).replace(/\u066B/g, ".");

export const optional = (text: string) => (text.trim() === "" ? undefined : text);

export function NewSessionDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({
    client: null as Person | null,
    membershipId: null as EntityId | null,
    treatment: "laser" as Treatment,
    area: "",
    operator: "",
    notes: "",
  });
  const { client, membershipId, treatment, area, operator, notes } = form.values;
  const [photos, setPhotos] = useState<Record<PhotoSide, SessionPhoto | null>>({ before: null, after: null });
  const rows = useRowEditor<MaterialRow>({
    empty: () => ({ item: null, qty: "1" }),
    isValid: (r) => {
      const read = readTypedNumber(r.qty, QTY_RULE);
      return r.item !== null && read.ok && read.value !== null && read.value > 0n;
    },
    initial: () => [],
    allowEmpty: true,
  });

  const choosePhoto = async (side: PhotoSide, file: File | undefined) => {
    if (!file) return;
    try {
      const photo = await readPhotoFile(file);
      setPhotos((p) => ({ ...p, [side]: photo }));
    } catch (error) {
      toast(errorText(error), "error");
    }
  };

  const submit = async () => {
    if (!client) return false;
    const materials = rows.valid.map((r) => ({ itemId: r.item!.id, qty: Number(foldNumberText(r.qty)) }));
    await recordSession(qc, {
      personId: client.id,
      membershipId,
      treatment,
      area: optional(area),
      operator: optional(operator),
      notes: optional(notes),
      materials,
      before: photos.before,
      after: photos.after,
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="ثبت جلسه درمان"
      submitLabel="ثبت"
      submitDisabled={client === null}
      missing={[client === null && "مراجع"]}
      successMessage="جلسه ثبت شد"
      onSubmit={submit}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "client",
          // Another client's packages are not theirs: choosing one drops the package chosen.
          render: ({ values, patch }) => (
            <Field label="مراجع">
              <PersonPicker label="مراجع" value={values.client} onChange={(p) => patch({ client: p, membershipId: null })} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "membership",
          render: ({ values, set }) => (
            <MembershipSelect
              personId={values.client?.id}
              value={values.membershipId}
              onChange={(id) => set("membershipId", id)}
              label="پکیج"
              noneLabel="بدون پکیج (تک‌جلسه)"
            />
          ),
        },
        { kind: "select", name: "treatment", label: "درمان", options: TREATMENTS },
        { kind: "text", name: "area", label: "ناحیه" },
        { kind: "text", name: "operator", label: "اپراتور/پزشک" },
        { kind: "textarea", name: "notes", label: "یادداشت" },
        ...(["before", "after"] as const).map(
          (side): FormField<typeof form.values> => ({
            kind: "custom",
            key: side,
            render: () => {
              const label = side === "before" ? "عکس قبل" : "عکس بعد";
              const photo = photos[side];
              return (
                <Field label={label} hint={photo ? "عکس انتخاب شد" : undefined}>
                  <FileField aria-label={label} accept={PHOTO_TYPES} onFiles={([file]) => void choosePhoto(side, file)} />
                  {photo && <img src={photoUrl(photo)} alt="" className="max-h-24 w-fit object-contain" />}
                </Field>
              );
            },
          }),
        ),
      ]}
    >
      <div className="mt-4 space-y-2">
        <div className="flex items-center justify-between">
          <h3 className="font-bold">مواد مصرفی</h3>
          <Button size="sm" variant="secondary" onClick={rows.add}>
            <Plus className="size-4" aria-hidden />
            ماده
          </Button>
        </div>
        {rows.rows.map((r, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={rows.keys[i]} className="flex items-start gap-2">
              <div className="flex-1">
                <ItemPicker label={`ماده ${n}`} kind="goods" value={r.item} onChange={(item) => rows.update(i, { item })} />
              </div>
              <NumberInput
                aria-label={`مقدار ${n}`}
                className="w-28"
                rule={QTY_RULE}
                text={r.qty}
                onTextChange={(text) => rows.update(i, { qty: latinQty(text) })}
              />
              <RowRemoveButton rows={rows} index={i} />
            </div>
          );
        })}
      </div>
    </FormDialog>
  );
}
