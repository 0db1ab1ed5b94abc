import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { rialText, wireRecord } from "@/framework/value/wire";
import { CHOOB_SETTINGS_KEY } from "./CutListPage";
import type { CutListSettings } from "./CutListPage";

const cutListSettingsSchema = wireRecord<CutListSettings>({
  sheetW: z.number(),
  sheetH: z.number(),
  kerf: z.number(),
  cutFeePerSheet: rialText,
  edgeLaborPerM: rialText,
});

/** GET /choob/settings. */
export const choobSettingsQuery = () => queryOptions({ queryKey: CHOOB_SETTINGS_KEY, queryFn: () => apiRead(cutListSettingsSchema, "/choob/settings") });
