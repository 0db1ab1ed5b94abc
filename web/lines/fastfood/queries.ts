import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { SETTINGS_KEY } from "./QueuePage";
import type { QueueSettings } from "./QueuePage";

/** GET /fastfood/settings, kept as sent; the page reads its members. */
export const settingsQuery = () => queryOptions({ queryKey: SETTINGS_KEY, queryFn: () => apiRead(wireRecord<QueueSettings>({}), "/fastfood/settings") });
