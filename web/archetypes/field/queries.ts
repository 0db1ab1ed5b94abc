import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { DELIVERABLE_KEY } from "./model";
import type { DeliverableInvoice } from "./model";
import { BUSINESS_MEMBERS_KEY, FIELD_ROUTES_KEY } from "./model";
import type { BusinessMember, VisitRoute } from "./model";

/** GET /x/field/deliverable, kept as sent; the page reads its members. */
export const deliverableQuery = () => queryOptions({ queryKey: DELIVERABLE_KEY, queryFn: () => apiRead(wireList(wireRecord<DeliverableInvoice>({})), "/x/field/deliverable") });

/** GET /members, kept as sent; the page reads its members. */
export const businessMembersQuery = () => queryOptions({ queryKey: BUSINESS_MEMBERS_KEY, queryFn: () => apiRead(wireList(wireRecord<BusinessMember>({})), "/members") });

/** GET /x/field/routes, kept as sent; the page reads its members. */
export const fieldRoutesQuery = () => queryOptions({ queryKey: FIELD_ROUTES_KEY, queryFn: () => apiRead(wireList(wireRecord<VisitRoute>({})), "/x/field/routes") });
