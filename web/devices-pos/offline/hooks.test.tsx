import { act, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { getSyncEngine, resetSyncEngines } from "./engine";
import { useSyncStatus } from "./hooks";

function StatusLine() {
  const status = useSyncStatus();
  if (!status) return <p>no engine</p>;
  return <p>{`${status.online ? "online" : "offline"} pending=${status.pending} last=${status.lastPullAt}`}</p>;
}

afterEach(() => resetSyncEngines());

describe("useSyncStatus", () => {
  it("starts the business's engine and shows every change", async () => {
    const tenantId = `biz-hook-${Date.now()}`;
    stubApi("get", "/sync/pull", { full: true, items: [], persons: [], stock: [], settings: {}, cursor: "c1" });
    renderWithProviders(<StatusLine />, { tenantId, tenant: testTenantContext() });

    expect(await screen.findByText("online pending=0 last=c1")).toBeInTheDocument();
    const engine = (await getSyncEngine())!;
    // Let the first periodic pass finish before queuing.
    await act(() => engine.sync());

    await act(() => engine.enqueue("sale", { total: "1000" }).then(() => undefined));
    expect(screen.getByText("online pending=1 last=c1")).toBeInTheDocument();
  });

  it("is null while there is no engine", async () => {
    renderWithProviders(<StatusLine />, { tenantId: null });
    expect(await screen.findByText("no engine")).toBeInTheDocument();
  });
});
