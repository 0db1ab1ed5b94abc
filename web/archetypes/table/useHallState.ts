"use client";

import { useEffect, useMemo, useRef, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useKeptDraft } from "@/frame/drafts";
import type { OrderType } from "@/framework/engines/tableService";
import type { RialAmount } from "@/framework/value";
import type { Item } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import type { ChosenOptions } from "./ModifierDialog";
import type { ModifierGroup } from "./modifiers";
import { addToCart, cartQty, fetchItemModifiers, openLines, type CartLine } from "./orders";
import { diningTablesQuery, tableOrdersQuery, tableSettingsQuery } from "./queries";
import { keptHallSchema, nothingToSend, type HallDraft, type Selection } from "./keptDraft";

/** Nothing chosen: no table and no order. */
export const NOTHING: Selection = { kind: "none" };

/** A settlement under way: the preview's total and the lines it covers (none: the whole order). */
interface Settling {
  total: RialAmount;
  lineIds?: EntityId[];
}

/** What the hall shows, which table or order is chosen, and the cart typed for it (kept on this device). */
export function useHallState() {
  const tables = useQuery(diningTablesQuery());
  const orders = useQuery(tableOrdersQuery());
  const settings = useQuery(tableSettingsQuery());

  const [selection, setSelection] = useState<Selection>(NOTHING);
  const [cart, setCart] = useState<CartLine[]>([]);
  const [ticked, setTicked] = useState<string[]>([]);
  const lineKey = useRef(1);
  const [choosing, setChoosing] = useState<{ item: Item; groups: ModifierGroup[] } | null>(null);
  const [address, setAddress] = useState("");
  const [zone, setZone] = useState("");
  const [settling, setSettling] = useState<Settling | null>(null);

  // What is typed and not sent is kept on this device; nothing kept goes to the kitchen by itself.
  const typed = useMemo<HallDraft>(() => ({ selection, cart, address, zone }), [selection, cart, address, zone]);
  const kept = useKeptDraft("table-orders", typed, {
    schema: keptHallSchema,
    restore: (k) => {
      setSelection(k.selection);
      setCart(k.cart.map((l) => ({ ...l, key: lineKey.current++ })));
      setAddress(k.address);
      setZone(k.zone);
    },
    isEmpty: nothingToSend,
  });

  const select = (next: Selection) => {
    setSelection(next);
    setCart([]);
    setTicked([]);
    setSettling(null);
  };

  const tableList = tables.data ?? [];
  const orderList = orders.data ?? [];
  const selectedTable = selection.kind === "table" ? tableList.find((t) => String(t.id) === String(selection.id)) : undefined;
  const currentId = selection.kind === "table" ? selectedTable?.order?.id : selection.kind === "order" ? selection.id : undefined;
  const current = currentId === undefined ? undefined : orderList.find((o) => String(o.id) === String(currentId));
  // The tables (or the choice) name an order the list of open orders lacks: the
  // lists are read apart, so it may lag or have failed. Until it holds the order
  // nothing is offered for it, least of all a second order for the same table.
  const awaited = current === undefined && currentId !== undefined && currentId !== null ? String(currentId) : null;
  const askedFor = useRef<string | null>(null);
  const { refetch: refetchOrders } = orders;
  const ordersBusy = orders.isFetching;
  useEffect(() => {
    if (awaited === null) {
      askedFor.current = null;
      return;
    }
    // Read the orders once more for it, after any read under way.
    if (ordersBusy || askedFor.current === awaited) return;
    askedFor.current = awaited;
    void refetchOrders();
  }, [awaited, ordersBusy, refetchOrders]);
  const readAgain = () => {
    void tables.refetch();
    void refetchOrders();
  };
  const open = current ? openLines(current) : [];
  const tickedOpen = open.filter((l) => ticked.includes(String(l.id)));
  const newType: OrderType | null = current || awaited !== null
    ? null
    : selection.kind === "table"
      ? "dine-in"
      : selection.kind === "new"
        ? selection.type
        : null;

  const putInCart = (item: Item, chosen: ChosenOptions) => {
    setCart((c) => addToCart(c, { item: { id: item.id, name: item.name }, ...chosen }, lineKey.current++));
  };

  const pick = (item: Item | null) => {
    if (!item) return;
    void fetchItemModifiers(item.id).then((groups) => {
      if (groups.length === 0) putInCart(item, { modifiers: [], label: "", extra: 0n });
      else setChoosing({ item, groups });
    });
  };

  return {
    tables,
    orders,
    settings,
    selection,
    setSelection,
    select,
    selectedTable,
    current,
    awaited,
    readAgain,
    away: orderList.filter((o) => o.type !== "dine-in"),
    serviceBp: settings.data?.serviceBp ?? 0,
    zones: settings.data?.zones ?? [],
    newType,
    open,
    tickedOpen,
    ticked,
    setTicked,
    cart,
    setCart,
    cartRead: cart.map((l) => cartQty(l.qtyText)),
    address,
    setAddress,
    zone,
    setZone,
    settling,
    setSettling,
    choosing,
    setChoosing,
    putInCart,
    pick,
    typed,
    kept,
  };
}

export type HallState = ReturnType<typeof useHallState>;
