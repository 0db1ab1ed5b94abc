import type { BadgeTone } from "@/frame/ui";

export type LessonStatus = "booked" | "done" | "no-show" | "cancelled";

export type ExamKind = "theory" | "park" | "city";

export const LESSON_STATUS: Readonly<Record<LessonStatus, { label: string; tone: BadgeTone }>> = {
  booked: { label: "رزرو", tone: "blue" },
  done: { label: "انجام شد", tone: "green" },
  "no-show": { label: "غیبت", tone: "amber" },
  cancelled: { label: "لغو", tone: "neutral" },
};

export const EXAM_LABEL: Readonly<Record<ExamKind, string>> = {
  theory: "آیین‌نامه",
  park: "شهر بسته (پارک)",
  city: "شهری",
};

export interface DrivingLesson {
  id: string;
  startsAt: string;
  endsAt: string;
  student: string;
  instructor: string;
  carPlate: string;
  status: LessonStatus;
}

export interface DrivingStudent {
  membershipId: string;
  name: string;
  mobile: string;
  done: number;
  total: number | null;
  booked: number;
  noShow: number;
  exams: { label: string; date: string; passed: boolean }[];
  nextExam: ExamKind | null;
  nextLabel: string | null;
  ready: boolean;
}

export interface Instructor {
  id: string;
  name: string;
  carModel: string;
  carPlate: string;
}
