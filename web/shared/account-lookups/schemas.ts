import { z } from "zod";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Account, CostCenter, Currency, DetailAccount, Project, Voucher } from "./records";

const text = z.string();

/** A coded record of the books (account, subsidiary entry, cost centre, project): its id, code and name are read. */
const coded = { id: entityId, code: text, name: text };

export const accountListSchema = wireList(wireRecord<Account>({ ...coded, level: z.number(), type: text, isActive: z.boolean() }));
export const detailListSchema = wireList(wireRecord<DetailAccount>({ ...coded, type: text }));
export const costCenterListSchema = wireList(wireRecord<CostCenter>(coded));
export const projectListSchema = wireList(wireRecord<Project>(coded));
export const currencyListSchema = wireList(
  wireRecord<Currency>({ ...coded, rate: rialText.nullable().optional(), rateDate: isoDateText.nullable().optional() }),
);

/** A voucher with its lines, as GET /accounting/vouchers/{id} returns it. */
export const voucherSchema = wireRecord<Voucher>({
  id: entityId,
  number: z.number(),
  date: isoDateText,
  status: text,
  lines: z.array(z.object({ accountId: entityId, debit: rialText, credit: rialText }).passthrough()),
});
