import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BuildingProject, PresaleContract } from "./model";

export const SAKHTEMAN_PROJECTS_KEY = ["sakhteman-projects"] as const;
export const sakhtemanProjectsQuery = () =>
  queryOptions({ queryKey: SAKHTEMAN_PROJECTS_KEY, queryFn: () => apiRead(wireList(wireRecord<BuildingProject>({ id: entityId })), "/sakhteman/projects") });

export const SAKHTEMAN_CONTRACT_KEY = "sakhteman-contract";

/** Every presale contract starts with this key. */
export const contractKeys = { all: [SAKHTEMAN_CONTRACT_KEY] as const };

const instalmentSchema = wireRecord<PresaleContract["schedule"][number]>({
  dueDate: isoDateText,
  amount: rialText,
  paid: rialText,
  state: z.enum(["paid", "overdue", "partial", "open"]),
});

const contractSchema = wireRecord<PresaleContract>({ schedule: wireList(instalmentSchema) });

/** One presale contract with its instalments. */
export const presaleContractQuery = (id: string) =>
  queryOptions({ queryKey: [SAKHTEMAN_CONTRACT_KEY, id], queryFn: () => apiRead(contractSchema, `/sakhteman/presales/${id}`) });

export const WRITE_KEYS = [SAKHTEMAN_PROJECTS_KEY, contractKeys.all];
