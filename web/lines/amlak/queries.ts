import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EstateBoard, EstateFile, EstateMatch, EstateRenewal, EstateSeeker } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const estateBoardKeys = { all: ["estate-board"] as const };

const estateRenewalSchema = wireRecord<EstateRenewal>({
  id: entityId,
  title: z.string(),
  lessor: z.string(),
  tenant: z.string(),
  endsAt: z.string(),
  daysLeft: z.number(),
  deposit: rialText,
  rent: rialText,
  reminded: z.boolean(),
});
const estateMatchSchema = wireRecord<EstateMatch>({
  fileId: entityId,
  number: z.string(),
  title: z.string(),
  district: z.string().nullable(),
  score: z.number(),
});
const estateSeekerSchema = wireRecord<EstateSeeker>({
  id: entityId,
  person: z.string(),
  dealType: z.enum(["sale", "rent"]),
  propertyType: z.string().nullable(),
  maxPrice: rialText.nullable().optional(),
  maxDeposit: rialText.nullable().optional(),
  maxRent: rialText.nullable().optional(),
  minArea: z.number().nullable().optional(),
  districts: z.array(z.string()),
  matches: wireList(estateMatchSchema),
});
const estateFileSchema = wireRecord<EstateFile>({
  id: entityId,
  number: z.string(),
  title: z.string(),
  dealType: z.enum(["sale", "rent"]),
  typeLabel: z.string(),
  district: z.string().nullable(),
  areaM2: z.number(),
  rooms: z.number(),
  price: rialText.nullable().optional(),
  deposit: rialText.nullable().optional(),
  rent: rialText.nullable().optional(),
  owner: z.string(),
  features: z.array(z.string()),
});
const estateBoardSchema = wireRecord<EstateBoard>({
  renewals: wireList(estateRenewalSchema),
  seekers: wireList(estateSeekerSchema),
  files: wireList(estateFileSchema),
});

/** The estate board: rent contracts near their end, the seekers with their matches, and the files. */
export const estateBoardQuery = () => queryOptions({ queryKey: estateBoardKeys.all, queryFn: () => apiRead(estateBoardSchema, "/amlak/board") });
