import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BuildingProject, BuildingUnit, PresaleContract } from "./model";

/** A unit; a sale status the page has no badge for is drawn as it came. */
const unitSchema = wireRecord<BuildingUnit>({
  id: entityId,
  code: z.string(),
  floor: z.number(),
  areaM2: z.union([z.number(), quantityText]),
  price: rialText,
  status: z.string(),
  contract: wireRecord<NonNullable<BuildingUnit["contract"]>>({ id: entityId, price: rialText, buyer: z.string(), paid: rialText }).nullable(),
});

const projectSchema = wireRecord<BuildingProject>({
  id: entityId,
  code: z.string(),
  name: z.string(),
  cost: rialText,
  units: wireList(unitSchema),
});

export const SAKHTEMAN_PROJECTS_KEY = ["sakhteman-projects"] as const;

/** The projects with their units, each unit's price, status and presale contract. */
export const sakhtemanProjectsQuery = () =>
  queryOptions({ queryKey: SAKHTEMAN_PROJECTS_KEY, queryFn: () => apiRead(wireList(projectSchema), "/sakhteman/projects") });

export const SAKHTEMAN_CONTRACT_KEY = "sakhteman-contract";

/** Every presale contract starts with this key. */
export const contractKeys = { all: [SAKHTEMAN_CONTRACT_KEY] as const };

const instalmentSchema = wireRecord<PresaleContract["schedule"][number]>({
  dueDate: isoDateText,
  amount: rialText,
  paid: rialText,
  state: z.enum(["paid", "overdue", "partial", "open"]),
});

const contractSchema = wireRecord<PresaleContract>({
  number: z.union([z.number(), z.string()]),
  status: z.string(),
  price: rialText,
  paid: rialText,
  remaining: rialText,
  schedule: wireList(instalmentSchema),
});

/** One presale contract with its instalments. */
export const presaleContractQuery = (id: string) =>
  queryOptions({ queryKey: [SAKHTEMAN_CONTRACT_KEY, id], queryFn: () => apiRead(contractSchema, `/sakhteman/presales/${id}`) });

export const WRITE_KEYS = [SAKHTEMAN_PROJECTS_KEY, contractKeys.all];
