"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Dialog,
  EmptyState,
  Field,
  FormDialog,
  Input,
  RecordView,
  NumberInput,
  RowRemoveButton,
  Select,
  Textarea,
  useRowEditor,
  useToast,
  FileField,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { ALL_MEMBERSHIPS_KEY, MembershipSelect } from "@/archetypes/members";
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
  SESSIONS_KEY,
  TREATMENTS,
  USAGE_KEY,
  type AestheticSession,
  type PhotoSide,
  type SessionPhoto,
  type Treatment,
} from "./model";
import { sessionPhotoQuery } from "./queries";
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
  const [client, setClient] = useState<Person | null>(null);
  const [membershipId, setMembershipId] = useState<EntityId | null>(null);
  const [treatment, setTreatment] = useState<Treatment>("laser");
  const [area, setArea] = useState("");
  const [operator, setOperator] = useState("");
  const [notes, setNotes] = useState("");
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
    await apiRequest("/zibaei/sessions", {
      method: "POST",
      body: {
        personId: client.id,
        membershipId,
        treatment,
        area: optional(area),
        operator: optional(operator),
        notes: optional(notes),
        materials,
        before: photos.before,
        after: photos.after,
      },
    });
    await invalidateAfterWrite(qc, SESSIONS_KEY, USAGE_KEY, ALL_MEMBERSHIPS_KEY);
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
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="مراجع">
          <PersonPicker
            label="مراجع"
            value={client}
            onChange={(p) => {
              setClient(p);
              setMembershipId(null);
            }}
          />
        </Field>
        <MembershipSelect personId={client?.id} value={membershipId} onChange={setMembershipId} label="پکیج" noneLabel="بدون پکیج (تک‌جلسه)" />
        <Field label="درمان">
          <Select value={treatment} onChange={(e) => setTreatment(e.target.value as Treatment)}>
            {TREATMENTS.map((t) => (
              <option key={t.value} value={t.value}>
                {t.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="ناحیه">
          <Input value={area} onChange={(e) => setArea(e.target.value)} />
        </Field>
        <Field label="اپراتور/پزشک">
          <Input value={operator} onChange={(e) => setOperator(e.target.value)} />
        </Field>
        <Field label="یادداشت">
          <Textarea value={notes} onChange={(e) => setNotes(e.target.value)} />
        </Field>
        {(["before", "after"] as const).map((side) => {
          const label = side === "before" ? "عکس قبل" : "عکس بعد";
          const photo = photos[side];
          return (
            <Field key={side} label={label} hint={photo ? "عکس انتخاب شد" : undefined}>
              <FileField aria-label={label} accept={PHOTO_TYPES} onFiles={([file]) => void choosePhoto(side, file)} />
              {photo && <img src={photoUrl(photo)} alt="" className="max-h-24 w-fit object-contain" />}
            </Field>
          );
        })}
      </div>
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
