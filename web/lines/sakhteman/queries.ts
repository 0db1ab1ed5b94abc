import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BuildingProject } from "./UnitsPage";

export const SAKHTEMAN_PROJECTS_KEY = ["sakhteman-projects"] as const;
export const sakhtemanProjectsQuery = () =>
  queryOptions({ queryKey: SAKHTEMAN_PROJECTS_KEY, queryFn: () => apiRead(wireList(wireRecord<BuildingProject>({ id: entityId })), "/sakhteman/projects") });
