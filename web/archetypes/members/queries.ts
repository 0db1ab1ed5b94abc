import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { MEMBER_PLANS_KEY } from "./MembersPage";
import type { MemberPlan } from "./MembersPage";

/** GET /x/members/plans, kept as sent; the page reads its members. */
export const memberPlansQuery = () => queryOptions({ queryKey: MEMBER_PLANS_KEY, queryFn: () => apiRead(wireList(wireRecord<MemberPlan>({})), "/x/members/plans") });
