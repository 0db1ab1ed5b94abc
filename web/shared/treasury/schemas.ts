import { z } from "zod";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BankAccount, CashBox, PosTerminal } from "./treasury";

const optionalText = z.string().nullable().optional();

/** GET /treasury/cashboxes: every cash box and petty-cash fund of the business. */
export const cashBoxesSchema = wireList(
  wireRecord<CashBox>({
    id: entityId,
    code: optionalText,
    name: z.string(),
    kind: z.string().optional(),
    detailAccountId: entityId.nullable().optional(),
    isActive: z.boolean(),
  }),
);

/** GET /treasury/banks: bank accounts, labelled "bankName - title". */
export const bankAccountsSchema = wireList(
  wireRecord<BankAccount>({
    id: entityId,
    bankName: z.string(),
    title: z.string(),
    accountNo: optionalText,
    sheba: optionalText,
    cardNo: optionalText,
    detailAccountId: entityId.nullable().optional(),
    isActive: z.boolean(),
  }),
);

/** GET /treasury/pos: card terminals. */
export const posTerminalsSchema = wireList(
  wireRecord<PosTerminal>({
    id: entityId,
    name: z.string(),
    bankAccountId: entityId.nullable().optional(),
    isActive: z.boolean(),
  }),
);
