import { describe, expect, it } from "vitest";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { makeTestQueryClient, seedSession, stubApi, stubError, TEST_TENANT_ID, type StubCall } from "@/test";
import { bankAccountLabel, firstActive, useTreasuryAccounts, type BankAccount, type CashBox, type PosTerminal } from "./index";

const boxes: CashBox[] = [
  { id: "b1", code: "01", name: "صندوق اصلی", kind: "cash", detailAccountId: "d1", isActive: true },
  { id: "b2", code: "02", name: "تنخواه", kind: "petty", detailAccountId: "d2", isActive: false },
];
const banks: BankAccount[] = [
  { id: "k1", bankName: "ملت", title: "جاری شرکت", accountNo: "123", sheba: null, cardNo: null, detailAccountId: "d3", isActive: true },
];
const pos: PosTerminal[] = [{ id: "p1", name: "کارت‌خوان ۱", bankAccountId: "k1", isActive: false }];

function renderTreasury(queryClient: QueryClient = makeTestQueryClient()) {
  seedSession();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  return { ...renderHook(() => useTreasuryAccounts(), { wrapper }), queryClient };
}

const sent = (calls: StubCall[]) => calls.map((c) => `${c.method} ${c.url.pathname}${c.url.search} ${c.headers.get("x-tenant-id")}`);

describe("useTreasuryAccounts", () => {
  it("loads the three lists under their shared keys, inactive records included", async () => {
    const calls = [
      stubApi("get", "/treasury/cashboxes", boxes),
      stubApi("get", "/treasury/banks", banks),
      stubApi("get", "/treasury/pos", pos),
    ];
    const { result, queryClient } = renderTreasury();

    expect(result.current).toEqual({ boxes: [], banks: [], pos: [], loading: true, error: null, retry: expect.any(Function) });
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current).toEqual({ boxes, banks, pos, loading: false, error: null, retry: expect.any(Function) });

    expect(calls.flatMap(sent)).toEqual([
      `GET /api/v1/treasury/cashboxes ${TEST_TENANT_ID}`,
      `GET /api/v1/treasury/banks ${TEST_TENANT_ID}`,
      `GET /api/v1/treasury/pos ${TEST_TENANT_ID}`,
    ]);
    expect(queryClient.getQueryData(["cashboxes"])).toEqual(boxes);
    expect(queryClient.getQueryData(["banks"])).toEqual(banks);
    expect(queryClient.getQueryData(["pos-terminals"])).toEqual(pos);

    // Fresh for a minute: another user of the lists sends nothing.
    const again = renderTreasury(queryClient);
    expect(again.result.current.boxes).toEqual(boxes);
    expect(calls.flat()).toHaveLength(3);

    // A treasury page that changes bank accounts invalidates the same key.
    const changed = [...banks, { ...banks[0], id: "k2", title: "پسانداز" }];
    const reload = stubApi("get", "/treasury/banks", changed);
    await act(() => queryClient.invalidateQueries({ queryKey: ["banks"] }));
    await waitFor(() => expect(result.current.banks).toEqual(changed));
    expect(reload).toHaveLength(1);
  });

  it("leaves a failed list empty with its error, shows no loading once settled, and asks again only for it", async () => {
    const boxCalls = stubApi("get", "/treasury/cashboxes", boxes);
    stubError("get", "/treasury/banks", 500, { message: "خطا" });
    const posCalls = stubApi("get", "/treasury/pos", pos);
    const { result } = renderTreasury();
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current).toMatchObject({ boxes, banks: [], pos, loading: false });
    expect(errorText(result.current.error)).toBe("خطا");

    const reload = stubApi("get", "/treasury/banks", banks);
    await act(() => result.current.retry());
    await waitFor(() => expect(result.current).toMatchObject({ boxes, banks, pos, error: null }));
    expect(reload).toHaveLength(1);
    expect(boxCalls).toHaveLength(1);
    expect(posCalls).toHaveLength(1);
  });
});

describe("treasury answers read through their schemas", () => {
  const malformed: [string, string, object][] = [
    ["an object instead of a list", "/treasury/cashboxes", { items: boxes }],
    ["a number as id", "/treasury/cashboxes", [{ ...boxes[0], id: 7 }]],
    ["no isActive", "/treasury/pos", [{ id: "p1", name: "کارت‌خوان" }]],
    ["a bank without its name", "/treasury/banks", [{ ...banks[0], bankName: null }]],
  ];
  it.each(malformed)("refuses %s as an unreadable answer, and a good answer on retry loads", async (_case, path, answer) => {
    const good: Record<string, object> = { "/treasury/cashboxes": boxes, "/treasury/banks": banks, "/treasury/pos": pos };
    for (const p of Object.keys(good)) stubApi("get", p, p === path ? answer : good[p]);
    const { result } = renderTreasury();
    await waitFor(() => expect(result.current.error).not.toBeNull());
    expect(errorText(result.current.error)).toBe("پاسخ سرور قابل خواندن نیست");
    expect(result.current.loading).toBe(false);

    const reload = stubApi("get", path, good[path]);
    await act(() => result.current.retry());
    await waitFor(() => expect(result.current).toMatchObject({ boxes, banks, pos, error: null }));
    expect(reload).toHaveLength(1);
  });

  it("takes what the records may leave out or null, and keeps members it does not read", async () => {
    const box = { id: "b9", name: "صندوق", isActive: true, branch: "مرکزی" };
    const bank = { id: "k9", bankName: "ملی", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: null, isActive: true };
    const terminal = { id: "p9", name: "کارت‌خوان", bankAccountId: null, isActive: true };
    stubApi("get", "/treasury/cashboxes", [box]);
    stubApi("get", "/treasury/banks", [bank]);
    stubApi("get", "/treasury/pos", [terminal]);
    const { result } = renderTreasury();
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current).toMatchObject({ boxes: [box], banks: [bank], pos: [terminal], error: null });
  });
});

describe("bankAccountLabel", () => {
  it("labels a bank account bankName - title", () => {
    expect(bankAccountLabel(banks[0])).toBe("ملت - جاری شرکت");
  });
});

describe("firstActive", () => {
  it("skips inactive records and gives null when none is active", () => {
    expect(firstActive(boxes)?.id).toBe("b1");
    expect(firstActive([...boxes].reverse())?.id).toBe("b1");
    expect(firstActive(pos)).toBeNull();
    expect(firstActive(undefined)).toBeNull();
  });
});
