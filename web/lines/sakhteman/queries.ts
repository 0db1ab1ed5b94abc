import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, isoDateText, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BuildingProject, BuildingUnit, PresaleContract } from "./model";
import type { EntityId } from "@/shared/vocabulary";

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

/** A unit sold before it is built: the buyer, the down payment (whole rials as text) and the monthly instalments from `firstDate`. */
export interface PresaleBody {
  unitId: string;
  personId: string | number;
  downPayment: string;
  count: number | null;
  firstDate: string;
}

/** POST /sakhteman/presales, settled (the down payment in `payments`); `WRITE_KEYS` go stale after it. */
export const presaleRequest = (body: PresaleBody): MoneyRequest => ({ path: "/sakhteman/presales", body: { ...body } });

/** POST /sakhteman/presales/{id}/deliver: the unit is handed over and invoiced; answers the invoice number. */
export async function deliverPresale(qc: QueryClient, id: string): Promise<{ number?: unknown }> {
  const answer = await apiRequest<{ number?: unknown }>(`/sakhteman/presales/${id}/deliver`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** A new building project with its units: each unit's floor, area in m² and price per m² in whole rials as text. */
export interface NewProjectBody {
  code: string;
  name: string;
  units: Array<{ code: string; floor: number; areaM2: unknown; pricePerM2: string }>;
}

/** POST /sakhteman/projects. */
export async function createBuildingProject(qc: QueryClient, body: NewProjectBody): Promise<void> {
  await apiRequest("/sakhteman/projects", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** `presaleRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const presaleSettlement = (body: PresaleBody): SettlementWrite => ({ ...presaleRequest(body), member: "payments", invalidate: WRITE_KEYS });

/** An instalment of the presale paid, settled: the lines under `payments`; the projects go stale after it. */
export const presalePaymentSettlement = (id: EntityId): SettlementWrite => ({ path: `/sakhteman/presales/${id}/pay`, body: {}, member: "payments", invalidate: WRITE_KEYS });
