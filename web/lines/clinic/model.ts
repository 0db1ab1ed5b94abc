import type { EntityId } from "@/shared/vocabulary";

/** The sections of a visit note, in the order they are written and shown. */
export const NOTE_SECTIONS = [
  { key: "complaint", label: "شکایت اصلی" },
  { key: "history", label: "سابقه" },
  { key: "exam", label: "معاینه" },
  { key: "diagnosis", label: "تشخیص" },
  { key: "prescription", label: "نسخه" },
  { key: "plan", label: "برنامه درمان و پیگیری" },
] as const;

export type NoteSection = (typeof NOTE_SECTIONS)[number]["key"];

export interface ClinicalNote {
  id: EntityId;
  createdAt: string;
  author: string;
  note: Partial<Record<NoteSection, string>>;
}

export interface CareTeamMember {
  userId: EntityId;
  name: string;
  clinical: boolean;
}

export interface PractitionerShare {
  resourceId: EntityId;
  name: string;
  shareBp: number;
  count: number;
  gross: string;
  share: string;
  paid: string;
}

export const notesKey = (personId: EntityId) => ["clinic-notes", personId] as const;
export const STAFF_KEY = ["clinic-staff"] as const;
export const SHARES_KEY = ["clinic-shares"] as const;
