import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { APPT_RESOURCES_KEY, APPT_SERVICES_KEY } from "./model";
import type { BookableService, BookingResource } from "./model";

/** GET /x/appointments/services, kept as sent; the page reads its members. */
export const apptServicesQuery = () => queryOptions({ queryKey: APPT_SERVICES_KEY, queryFn: () => apiRead(wireList(wireRecord<BookableService>({})), "/x/appointments/services") });

/** GET /x/appointments/resources, kept as sent; the page reads its members. */
export const apptResourcesQuery = () => queryOptions({ queryKey: APPT_RESOURCES_KEY, queryFn: () => apiRead(wireList(wireRecord<BookingResource>({})), "/x/appointments/resources") });
