import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { CounterDay } from "./DeskPage";

export const PISHKHAN_DAY_KEY = ["pishkhan-day"] as const;
export const pishkhanDayQuery = () =>
  queryOptions({ queryKey: PISHKHAN_DAY_KEY, queryFn: () => apiRead(wireRecord<CounterDay>({}), "/pishkhan/day") });
