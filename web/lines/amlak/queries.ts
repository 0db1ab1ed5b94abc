import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { EstateBoard } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const estateBoardKeys = { all: ["estate-board"] as const };

/** The estate board: files, requests and visits. The records are kept as sent; the page reads its members. */
export const estateBoardQuery = () => queryOptions({ queryKey: estateBoardKeys.all, queryFn: () => apiRead(wireRecord<EstateBoard>({}), "/amlak/board") });
