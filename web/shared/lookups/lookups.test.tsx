import { afterEach, describe, expect, it, vi } from "vitest";
import { screen } from "@testing-library/react";
import { makeTestQueryClient, renderWithProviders, stubApi, waitLong } from "@/test";
import {
  formatQty,
  lookupItems,
  lookupPersons,
  useItemCategories,
  usePersonGroups,
  usePriceLevels,
  useUnits,
  useWarehouses,
} from "./lookups";

const query = (url: URL) => Object.fromEntries(url.searchParams);

describe("online searches", () => {
  it.each<[string, () => Promise<unknown>, Record<string, string>]>([
    ["persons by text and role", () => lookupPersons("رضا", "customer"), { search: "رضا", role: "customer", take: "20" }],
    ["persons without a role", () => lookupPersons("رضا"), { search: "رضا", take: "20" }],
    ["persons with an empty text: the first 20", () => lookupPersons(""), { take: "20" }],
  ])("%s", async (_name, call, expected) => {
    const calls = stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "رضا" }], total: 1 });
    await expect(call()).resolves.toEqual([{ id: "p-1", displayName: "رضا" }]);
    expect(query(calls[0].url)).toEqual(expected);
  });

  it.each<[string, () => Promise<unknown>, Record<string, string>]>([
    ["items by text", () => lookupItems("چای"), { search: "چای", take: "20" }],
    ["items of one kind", () => lookupItems("", { kind: "goods" }), { kind: "goods", take: "20" }],
    ["items with take replaced", () => lookupItems("x", { take: 500 }), { search: "x", take: "500" }],
  ])("%s", async (_name, call, expected) => {
    const calls = stubApi("get", "/items", { items: [{ id: "i-1", name: "چای" }], total: 1 });
    await expect(call()).resolves.toEqual([{ id: "i-1", name: "چای" }]);
    expect(query(calls[0].url)).toEqual(expected);
  });

  it.each<[string, string, object]>([
    ["a list that is not paged", "/items", [{ id: "i-1", name: "چای" }]],
    ["an item without its name", "/items", { items: [{ id: "i-1" }], total: 1 }],
    ["a sale price that is not whole rials", "/items", { items: [{ id: "i-1", name: "چای", salePrice: "12.5" }], total: 1 }],
    ["units that are not a list", "/items", { items: [{ id: "i-1", name: "چای", units: { unitId: "u" } }], total: 1 }],
    ["a person whose id is a number", "/persons", { items: [{ id: 1, displayName: "رضا" }], total: 1 }],
  ])("refuses %s as an unreadable answer", async (_name, path, answer) => {
    stubApi("get", path, answer);
    const call = path === "/items" ? lookupItems("x") : lookupPersons("x");
    await expect(call).rejects.toMatchObject({ name: "AnswerError", message: "پاسخ سرور قابل خواندن نیست" });
  });

  it("takes members the records may leave out or null, and keeps the ones it does not read", async () => {
    const item = { id: "i-1", name: "چای", code: null, stockQty: null, salePrice: null, units: [{ unitId: "box", factor: "12" }], brand: "گلستان" };
    stubApi("get", "/items", { items: [item], total: 1 });
    await expect(lookupItems("x")).resolves.toEqual([item]);
  });

  it("passes the service's refusal on", async () => {
    stubApi("get", "/items", { message: "دسترسی ندارید" }, { status: 403 });
    await expect(lookupItems("x")).rejects.toMatchObject({ status: 403, message: "دسترسی ندارید" });
  });
});

describe("cached shared lists", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each<[string, () => { data?: { name: string }[] }, string, number]>([
    ["units", useUnits, "/units", 300],
    ["item categories", useItemCategories, "/item-categories", 60],
    ["warehouses", useWarehouses, "/inventory/warehouses", 60],
    ["price levels", usePriceLevels, "/price-levels", 60],
    ["person groups", usePersonGroups, "/person-groups", 60],
  ])("%s: GET %s, fresh for %d s", async (_name, useList, path, freshSeconds) => {
    vi.useFakeTimers({ toFake: ["Date"] });
    const start = Date.now();
    const calls = stubApi("get", path, [{ id: "1", name: "اول", isActive: true }]);
    function List() {
      const list = useList();
      return <p>{list.data?.map((x) => x.name).join("،") ?? "…"}</p>;
    }
    const queryClient = makeTestQueryClient();
    const first = renderWithProviders(<List />, { queryClient });
    await screen.findByText("اول");
    first.unmount();

    vi.setSystemTime(start + freshSeconds * 1000 - 1000);
    const second = renderWithProviders(<List />, { queryClient });
    await screen.findByText("اول");
    second.unmount();
    expect(calls).toHaveLength(1);

    vi.setSystemTime(start + freshSeconds * 1000 + 1000);
    renderWithProviders(<List />, { queryClient });
    await vi.waitFor(() => expect(calls).toHaveLength(2), waitLong);
  });
});

describe("formatQty", () => {
  it.each<[Parameters<typeof formatQty>[0], string]>([
    [null, "—"],
    [undefined, "—"],
    ["-0.250", "-۰٫۲۵"],
    [100, "۱۰۰"],
    ["100", "۱۰۰"],
    ["12.500", "۱۲٫۵"],
    ["3.000", "۳"],
    [2.75, "۲٫۷۵"],
    [2500n, "۲٫۵"],
  ])("%s gives %s", (qty, text) => {
    expect(formatQty(qty)).toBe(text);
  });
});
