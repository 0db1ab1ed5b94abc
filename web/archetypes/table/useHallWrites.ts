"use client";

import { useQueryClient } from "@tanstack/react-query";
import { useBusyAction, useToast } from "@/frame/ui";
import type { KitchenStatus, OrderType } from "@/framework/engines/tableService";
import type { EntityId } from "@/shared/vocabulary";
import { orderLineBody, previewCheckout, type TableOrderLine } from "./orders";
import { addToTableOrder, deliverOnlineOrder, moveOrderLine, openTableOrder } from "./queries";
import { NOTHING, type HallState } from "./useHallState";

/** What the hall sends: the cart to the kitchen, a line moved on, the bill asked, an online order delivered. */
export function useHallWrites(hall: HallState) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const { current, selection, newType, cart, cartRead, address, zone, typed, kept } = hall;

  const send = () =>
    run("send", async () => {
      // An order the list has not read yet is never opened a second time.
      if (hall.awaited !== null) return;
      const lines = cart.map((l, i) => {
        const read = cartRead[i];
        if (!read.ok) throw new Error(read.error);
        return orderLineBody({ itemId: l.item.id, qty: read.qty, note: l.note, modifiers: l.modifiers });
      });
      let created: EntityId | null = null;
      if (current) {
        await addToTableOrder(qc, current.id, lines);
      } else {
        const type: OrderType = newType ?? "takeaway";
        const answer = await openTableOrder(qc, {
          type,
          tableId: selection.kind === "table" ? selection.id : null,
          lines,
          address: address.trim() || null,
          zone: zone || null,
        });
        created = answer.id;
      }
      toast("به آشپزخانه ارسال شد", "success");
      hall.setCart([]);
      // Sent: any cart typed from here on is new typing.
      kept.saved({ ...typed, cart: [] });
      if (created !== null) {
        hall.setSelection({ kind: "order", id: created });
        hall.setTicked([]);
        hall.setAddress("");
        hall.setZone("");
      }
    });

  const move = (line: TableOrderLine, to: KitchenStatus) =>
    run(`${line.id}-${to}`, async () => {
      await moveOrderLine(qc, line.id, to);
    });

  const settle = (lineIds?: EntityId[]) =>
    run(lineIds ? "share" : "whole", async () => {
      if (!current) return;
      const { total } = await previewCheckout(current.id, lineIds);
      hall.setSettling({ total: BigInt(total), lineIds });
    });

  const deliver = () =>
    run("deliver", async () => {
      if (!current) return;
      await deliverOnlineOrder(qc, current.id);
      toast("سفارش آنلاین تحویل شد", "success");
      hall.select(NOTHING);
    });

  return { busy, send, move, settle, deliver };
}

export type HallWrites = ReturnType<typeof useHallWrites>;
