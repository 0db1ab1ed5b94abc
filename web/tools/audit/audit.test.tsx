import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { AuditPage, auditDiff } from "./index";

const entry = (i: number) => ({
  id: `e${i}`, createdAt: "2025-01-01T08:00:00Z", userName: i === 0 ? null : "علی", action: "update", entity: "invoice",
  entityId: "0123456789abcdef", ip: "10.0.0.1", before: { a: 1 }, after: { a: 2 },
});

describe("audit diff", () => {
  it("lists the first 40 changed keys in key order", () => {
    const before = Object.fromEntries(Array.from({ length: 45 }, (_, i) => [`k${i}`, i]));
    const after = Object.fromEntries(Array.from({ length: 45 }, (_, i) => [`k${i}`, i + 1]));
    const d = auditDiff(before, after);
    expect(d).toHaveLength(40);
    expect(d[0]).toEqual({ key: "k0", before: "0", after: "1" });
    expect(d[39].key).toBe("k39");
  });

  it.each([
    ["a create", null, { x: 1, y: [1] }, [{ key: "x", before: "—", after: "1" }, { key: "y", before: "—", after: "[1]" }]],
    ["reordered members", { o: { a: 1, b: 2 } }, { o: { b: 2, a: 1 } }, [{ key: "o", before: '{"a":1,"b":2}', after: '{"b":2,"a":1}' }]],
    ["before keys first", { b: 1, a: 1 }, { c: 1, a: 2, b: 2 }, ["b", "a", "c"]],
    ["a list image", [1], { z: "t" }, [{ key: "z", before: "—", after: "t" }]],
    ["no change", { a: 1 }, { a: 1 }, []],
  ])("%s", (_n, before, after, want) => {
    const d = auditDiff(before, after);
    expect(typeof (want as unknown[])[0] === "string" ? d.map((c) => c.key) : d).toEqual(want);
  });
});

describe("audit page", () => {
  it("pages by the last id while pages are full and hides more after 49", async () => {
    const first = Array.from({ length: 50 }, (_, i) => entry(i));
    const second = Array.from({ length: 49 }, (_, i) => entry(100 + i));
    const calls = stubApi("get", "/audit", ({ url }) => (url.searchParams.get("cursor") ? second : first));
    stubApi("get", "/members", []);
    const { user } = renderWithProviders(<AuditPage />);
    expect(await screen.findByText("سیستم")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "موارد بیشتر" }));
    await waitFor(() => expect(calls).toHaveLength(2));
    await waitFor(() => expect(screen.queryByRole("button", { name: "موارد بیشتر" })).toBeNull());
    expect([...calls[0].url.searchParams]).toEqual([["take", "50"]]);
    expect(calls[1].url.searchParams.get("cursor")).toBe("e49");
    expect(screen.getAllByRole("button", { name: "جزئیات" })).toHaveLength(99);

    await user.click(screen.getAllByRole("button", { name: "جزئیات" })[0]);
    expect(screen.getByRole("button", { name: "بستن" })).toBeInTheDocument();
  });

  it("an empty answer under a filter offers to show every change, which asks without it", async () => {
    const calls = stubApi("get", "/audit", []);
    stubApi("get", "/members", []);
    const { user } = renderWithProviders(<AuditPage />);
    await screen.findByText("تغییری یافت نشد");
    expect(screen.queryByRole("button", { name: "نمایش همه تغییرات" })).toBeNull();
    await user.type(screen.getByPlaceholderText("UUID"), "0123");
    await user.click(await screen.findByRole("button", { name: "نمایش همه تغییرات" }));
    expect(screen.getByPlaceholderText("UUID")).toHaveValue("");
    await waitFor(() => expect([...calls.at(-1)!.url.searchParams]).toEqual([["take", "50"]]));
  });

  it("sends nothing without audit.read", async () => {
    const calls = stubApi("get", "/audit", []);
    renderWithProviders(<AuditPage />, { tenant: testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never) });
    expect(await screen.findByText("دسترسی به تاریخچه تغییرات ندارید")).toBeInTheDocument();
    expect(calls).toHaveLength(0);
  });
});
