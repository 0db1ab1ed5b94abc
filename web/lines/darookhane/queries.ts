import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { INSURERS_KEY } from "./shared";
import type { PharmacyInsurer } from "./shared";

/** GET /darookhane/insurers, kept as sent; the page reads its members. */
export const insurersQuery = () => queryOptions({ queryKey: INSURERS_KEY, queryFn: () => apiRead(wireList(wireRecord<PharmacyInsurer>({})), "/darookhane/insurers") });
