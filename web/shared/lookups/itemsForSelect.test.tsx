import { describe, expect, it } from "vitest";
import { renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { makeTestQueryClient, seedSession, stubApi, stubError } from "@/test";
import { useItemsForSelect } from "./lookups";

function wrapper() {
  seedSession();
  const client = makeTestQueryClient();
  const Wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return { client, Wrapper };
}

describe("useItemsForSelect", () => {
  it("asks for the first 500 items under the page's key", async () => {
    const calls = stubApi("get", "/items", { items: [{ id: "i1", name: "ورق" }], total: 1 });
    const { client, Wrapper } = wrapper();
    const { result } = renderHook(() => useItemsForSelect("choob-items"), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.data).toEqual([{ id: "i1", name: "ورق" }]));
    expect(calls[0].url.searchParams.get("take")).toBe("500");
    expect(client.getQueryData(["choob-items"])).toHaveLength(1);
  });

  it("reports a failed list as an error, not as no items", async () => {
    stubError("get", "/items", 500, { message: "خطای سرور" });
    const { Wrapper } = wrapper();
    const { result } = renderHook(() => useItemsForSelect("shishe-items"), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(result.current.data).toBeUndefined();
  });
});
