import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { instantText, numberOrText, rialText } from "@/frame/api/answerShapes";
import { linkPath, publicRead } from "@/tools/public/client";

/** GET /display/v1/{t}?k=: the order numbers on the shop's screen. */
export const queueBoardSchema = z.object({
  name: z.string(),
  preparing: z.array(numberOrText),
  ready: z.array(numberOrText),
  picked: z.array(numberOrText),
  announce: z.string().nullable(),
});
export type QueueBoard = z.infer<typeof queueBoardSchema>;

/** GET /rates/v1/{t}: the day's rates; a rate may have no buying price. */
export const publicRatesSchema = z.object({
  name: z.string(),
  rates: z.array(
    z.object({
      code: z.string(),
      name: z.string(),
      unit: z.string(),
      at: instantText.nullable(),
      sell: rialText,
      buy: rialText.nullish(),
      changePct: z.number().nullable(),
    }),
  ),
});
export type PublicRates = z.infer<typeof publicRatesSchema>;

/** GET /menu/v1/{t}: the digital menu. */
export const publicMenuSchema = z.object({
  name: z.string(),
  categories: z.array(
    z.object({
      id: z.string(),
      name: z.string(),
      items: z.array(
        z.object({
          id: z.string(),
          name: z.string(),
          description: z.string().nullish(),
          price: rialText,
          image: z.string().nullable(),
        }),
      ),
    }),
  ),
  serviceBp: z.number().int(),
});
export type PublicMenu = z.infer<typeof publicMenuSchema>;

/** The keys of the boards' reads. */
export const boardKeys = {
  display: (t: string, k: string) => ["public-display", t, k] as const,
  rates: (t: string) => ["public-rates", t] as const,
  menu: (t: string) => ["public-menu", t] as const,
};

/** The queue screen's numbers; a refused key and a missing screen read alike (the page says so). */
export const queueBoardQuery = (t: string, k: string) =>
  queryOptions({ queryKey: boardKeys.display(t, k), queryFn: () => publicRead(queueBoardSchema, linkPath`/display/v1/${t}?k=${k}`) });

export const publicRatesQuery = (t: string) =>
  queryOptions({ queryKey: boardKeys.rates(t), queryFn: () => publicRead(publicRatesSchema, linkPath`/rates/v1/${t}`) });

export const publicMenuQuery = (t: string) =>
  queryOptions({ queryKey: boardKeys.menu(t), queryFn: () => publicRead(publicMenuSchema, linkPath`/menu/v1/${t}`) });
