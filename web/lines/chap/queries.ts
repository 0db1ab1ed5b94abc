import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { CHAP_SETTINGS_KEY, PRINT_JOBS_KEY, type PrintJob, type PrintShopSettings } from "./model";

/** GET /chap/jobs, kept as sent; the page reads its members. */
export const printJobsQuery = () => queryOptions({ queryKey: PRINT_JOBS_KEY, queryFn: () => apiRead(wireList(wireRecord<PrintJob>({})), "/chap/jobs") });

/** GET /chap/settings, kept as sent; the page reads its members. */
export const chapSettingsQuery = () => queryOptions({ queryKey: CHAP_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<PrintShopSettings>({}), "/chap/settings") });
