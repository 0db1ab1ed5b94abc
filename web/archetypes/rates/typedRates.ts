// What the rate cards share: a typed number with its reading, and the query of the items' rate rules.
import { useQuery } from "@tanstack/react-query";
import { readTypedNumber, type NumberRule, type TypedNumber } from "@/framework/value";
import { rateRulesQuery } from "./queries";

const EMPTY: TypedNumber = { ok: true, value: null, text: "" };
export type Typed = { text: string; reading: TypedNumber };
const readTyped = (text: string, rule: NumberRule = "quantity"): TypedNumber => (text ? readTypedNumber(text, rule) : EMPTY);
export const typed = (text: string, rule: NumberRule = "quantity"): Typed => ({ text, reading: readTyped(text, rule) });

export const useRateRules = () => useQuery(rateRulesQuery());
