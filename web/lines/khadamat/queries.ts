import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { SP_PROJECTS_KEY, SP_STAFF_KEY } from "./ProjectsPage";
import type { ProjectStaff, ServiceProject } from "./ProjectsPage";

/** GET /khadamat/staff, kept as sent; the page reads its members. */
export const spStaffQuery = () => queryOptions({ queryKey: SP_STAFF_KEY, queryFn: () => apiRead(wireList(wireRecord<ProjectStaff>({})), "/khadamat/staff") });

/** GET /khadamat/projects, kept as sent; the page reads its members. */
export const spProjectsQuery = () => queryOptions({ queryKey: SP_PROJECTS_KEY, queryFn: () => apiRead(wireList(wireRecord<ServiceProject>({})), "/khadamat/projects") });
