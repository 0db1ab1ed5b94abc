import { describe, expect, it } from "vitest";
import { renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";
import { makeTestQueryClient, seedSession, stubApi, stubError } from "@/test";
import { useItemsForSelect } from "./lookups";
import { lookupKeys } from "./queries";

function wrapper() {
  seedSession();
  const client = makeTestQueryClient();
  const Wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return { client, Wrapper };
}

describe("useItemsForSelect", () => {
  it("asks for the first 500 items, one list for every page", async () => {
    const calls = stubApi("get", "/items", { items: [{ id: "i1", name: "ورق" }], total: 1 });
    const { client, Wrapper } = wrapper();
    const { result } = renderHook(() => useItemsForSelect(), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.data).toEqual([{ id: "i1", name: "ورق" }]));
    expect(calls[0].url.searchParams.get("take")).toBe("500");
    expect(client.getQueryData(["items", "for-select"])).toHaveLength(1);
  });

  it("is read again after an item is written", async () => {
    const calls = stubApi("get", "/items", { items: [{ id: "i1", name: "ورق" }], total: 1 });
    const { client, Wrapper } = wrapper();
    const { result } = renderHook(() => useItemsForSelect(), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.data).toHaveLength(1));
    // What every item write marks stale: the items, and the dashboard.
    await invalidateAfterWrite(client, lookupKeys.items);
    await waitFor(() => expect(calls).toHaveLength(2));
  });

  it("reports a failed list as an error, not as no items", async () => {
    stubError("get", "/items", 500, { message: "خطای سرور" });
    const { Wrapper } = wrapper();
    const { result } = renderHook(() => useItemsForSelect(), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(result.current.data).toBeUndefined();
  });
});
