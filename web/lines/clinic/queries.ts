import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { STAFF_KEY } from "./model";
import type { CareTeamMember } from "./model";
import { SHARES_KEY } from "./model";
import type { PractitionerShare } from "./model";

/** GET /clinic/staff, kept as sent; the page reads its members. */
export const staffQuery = () => queryOptions({ queryKey: STAFF_KEY, queryFn: () => apiRead(wireList(wireRecord<CareTeamMember>({})), "/clinic/staff") });

/** GET /clinic/shares, kept as sent; the page reads its members. */
export const sharesQuery = () => queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(wireRecord<PractitionerShare>({})), "/clinic/shares") });
