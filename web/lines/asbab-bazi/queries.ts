import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { TOY_KIDS_KEY } from "./GiftsPage";
import type { ClubKid } from "./GiftsPage";

/** GET /asbab-bazi/kids, kept as sent; the page reads its members. */
export const toyKidsQuery = () => queryOptions({ queryKey: TOY_KIDS_KEY, queryFn: () => apiRead(wireList(wireRecord<ClubKid>({})), "/asbab-bazi/kids") });
