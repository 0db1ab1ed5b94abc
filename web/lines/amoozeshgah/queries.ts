import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { CLASSES_KEY } from "./ClassesPage";
import type { InstituteClass } from "./ClassesPage";

/** GET /amoozeshgah/classes, kept as sent; the page reads its members. */
export const classesQuery = () => queryOptions({ queryKey: CLASSES_KEY, queryFn: () => apiRead(wireList(wireRecord<InstituteClass>({})), "/amoozeshgah/classes") });
