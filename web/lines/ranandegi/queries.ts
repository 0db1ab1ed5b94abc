import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { DrivingStudent } from "./LessonsPage";

export const STUDENTS_KEY = ["driving-students"];
export const studentsQuery = () =>
  queryOptions({ queryKey: STUDENTS_KEY, queryFn: () => apiRead(wireList(wireRecord<DrivingStudent>({})), "/ranandegi/students") });
