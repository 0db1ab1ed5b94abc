import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { CHOOB_SETTINGS_KEY } from "./CutListPage";
import type { CutListSettings } from "./CutListPage";

/** GET /choob/settings, kept as sent; the page reads its members. */
export const choobSettingsQuery = () => queryOptions({ queryKey: CHOOB_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<CutListSettings>({}), "/choob/settings") });
