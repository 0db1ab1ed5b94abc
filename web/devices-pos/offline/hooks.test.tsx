import { act, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useSession } from "@/frame/session";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { getSyncEngine, resetSyncEngines } from "./engine";
import { ENGINE_RETRY_MS, useSyncStatus } from "./hooks";
import * as loader from "./loadEngine";

// The hook's loader, with the real one behind it, so a test can make one load of the engine's code fail.
vi.mock("./loadEngine", async (importOriginal) => {
  const real = await importOriginal<typeof import("./loadEngine")>();
  return { ...real, getSyncEngine: vi.fn(real.getSyncEngine) };
});

function StatusLine() {
  const status = useSyncStatus();
  if (!status) return <p>no engine</p>;
  return <p>{`${status.online ? "online" : "offline"} pending=${status.pending} last=${status.lastPullAt}`}</p>;
}

/** The status as the frame's header asks for it: only once the session knows its business. */
function FrameStatus() {
  const { tenantId } = useSession();
  return tenantId === null ? null : <StatusLine />;
}

afterEach(() => {
  resetSyncEngines();
  vi.restoreAllMocks();
});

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

  // A start that makes no engine is tried again, without a new caller: a page loaded whole has only the one.
  it.each([
    ["its store would not open", () => vi.spyOn(indexedDB, "open").mockImplementationOnce(() => {
      throw new DOMException("internal error", "UnknownError");
    })],
    ["its code would not load", () => vi.mocked(loader.getSyncEngine).mockRejectedValueOnce(new Error("Loading chunk failed"))],
  ])("starts the engine on a later try when at first %s", async (_, failOnce) => {
    const tenantId = `biz-retry-${Date.now()}`;
    failOnce();
    const pulls = stubApi("get", "/sync/pull", { full: true, items: [], persons: [], stock: [], settings: {}, cursor: "c1" });
    renderWithProviders(<FrameStatus />, { tenantId, tenant: testTenantContext() });

    expect(await screen.findByText("no engine")).toBeInTheDocument();
    expect(pulls).toHaveLength(0);
    expect(await screen.findByText("online pending=0 last=c1", undefined, { timeout: ENGINE_RETRY_MS + 3_000 })).toBeInTheDocument();
    expect(pulls.length).toBeGreaterThan(0);
    // The pass the engine starts with ends inside the test.
    await act(async () => (await getSyncEngine())!.settled());
  });

  it("is null while there is no engine", async () => {
    renderWithProviders(<StatusLine />, { tenantId: null });
    expect(await screen.findByText("no engine")).toBeInTheDocument();
  });
});
