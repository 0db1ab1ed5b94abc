import { describe, expect, it, vi } from "vitest";
import { Component, type ReactNode } from "react";
import { act, render, renderHook, screen } from "@testing-library/react";
import { StatusFilter, statusFilterQuery } from "./StatusFilter";
import { useRowEditor } from "./useRowEditor";
import { usePendingPrices } from "./usePendingPrices";
import { LineGate } from "./LineGate";

describe("status filter with an open default", () => {
  it.each<[string, unknown]>([
    ["", { queryKey: ["loadings", ""], query: {} }],
    ["invoiced", { queryKey: ["loadings", "invoiced"], query: { status: "invoiced" } }],
    ["all", { queryKey: ["loadings", "all"], query: { status: "all" } }],
  ])("%j keys and queries as %o", (status, expected) => {
    expect(statusFilterQuery("loadings", status, "status", { openDefault: true })).toEqual(expected);
  });

  it("offers باز first and همه last", () => {
    render(<StatusFilter map={{ invoiced: { label: "فاکتورشده" } }} value="" onChange={() => {}} openLabel="باز" />);
    expect(screen.getAllByRole("option").map((o) => [o.textContent, (o as HTMLOptionElement).value])).toEqual([
      ["باز", ""],
      ["فاکتورشده", "invoiced"],
      ["همه", "all"],
    ]);
  });
});

interface Row {
  name: string;
  qty: string;
}

describe("useRowEditor", () => {
  const setup = () => {
    const onChange = vi.fn();
    const hook = renderHook(() =>
      useRowEditor<Row>({ empty: () => ({ name: "", qty: "" }), isValid: (r) => r.name !== "" && Number(r.qty) > 0, onChange }),
    );
    return { hook, onChange };
  };

  it("keeps one row, filters the valid rows and tells which edits drop a quote", () => {
    const { hook, onChange } = setup();
    expect(hook.result.current.rows).toHaveLength(1);
    expect(hook.result.current.canRemove).toBe(false);
    act(() => hook.result.current.remove(0));
    expect(hook.result.current.rows).toHaveLength(1);
    expect(onChange).not.toHaveBeenCalled();

    act(() => hook.result.current.update(0, { name: "میلگرد", qty: "3" }));
    expect(onChange).toHaveBeenCalledTimes(1);
    act(() => hook.result.current.add());
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(hook.result.current.canRemove).toBe(true);
    expect(hook.result.current.valid).toEqual([{ name: "میلگرد", qty: "3" }]);
    const [first, second] = hook.result.current.keys;
    expect(first).not.toBe(second);

    act(() => hook.result.current.remove(0));
    expect(onChange).toHaveBeenCalledTimes(2);
    expect(hook.result.current.keys).toEqual([second]);
    expect(hook.result.current.valid).toEqual([]);

    act(() => hook.result.current.update(0, { name: "ورق", qty: "1" }));
    act(() => hook.result.current.reset());
    expect(hook.result.current.rows).toEqual([{ name: "", qty: "" }]);
  });

  it("may start empty and lose its last row when the form allows no rows", () => {
    const hook = renderHook(() =>
      useRowEditor<Row>({ empty: () => ({ name: "", qty: "1" }), isValid: () => true, initial: () => [], allowEmpty: true }),
    );
    expect(hook.result.current.rows).toEqual([]);
    act(() => hook.result.current.add());
    expect(hook.result.current.canRemove).toBe(true);
    act(() => hook.result.current.remove(0));
    expect(hook.result.current.rows).toEqual([]);
  });
});

interface Priced {
  id: string;
  price: bigint;
}

describe("usePendingPrices", () => {
  it("counts only new prices above 0 that differ, in table order, and survives a refetch", () => {
    const rows: Priced[] = [
      { id: "a", price: 100n },
      { id: "b", price: 200n },
      { id: "c", price: 300n },
    ];
    const hook = renderHook(({ list }) => usePendingPrices(list, { id: (r) => r.id, current: (r) => r.price }), {
      initialProps: { list: rows },
    });
    act(() => {
      hook.result.current.setPrice("c", 310n);
      hook.result.current.setPrice("a", 100n);
      hook.result.current.setPrice("b", 0n);
    });
    expect(hook.result.current.count).toBe(1);
    act(() => hook.result.current.setPrice("a", 120n));
    expect(hook.result.current.pending.map((p) => [p.row.id, p.price])).toEqual([
      ["a", 120n],
      ["c", 310n],
    ]);

    hook.rerender({ list: rows.map((r) => ({ ...r })) });
    expect(hook.result.current.count).toBe(2);
    expect(hook.result.current.price("a")).toBe(120n);

    act(() => hook.result.current.setPrice("a", null));
    expect(hook.result.current.count).toBe(1);
    act(() => hook.result.current.clear());
    expect(hook.result.current.count).toBe(0);
    expect(hook.result.current.price("c")).toBeNull();
  });

  it("drops after a write what was sent and what is no change, never a price typed since", () => {
    const rows: Priced[] = [
      { id: "a", price: 100n },
      { id: "b", price: 200n },
      { id: "c", price: 300n },
    ];
    const hook = renderHook(() => usePendingPrices(rows, { id: (r) => r.id, current: (r) => r.price }));
    act(() => {
      hook.result.current.setPrice("a", 110n);
      hook.result.current.setPrice("b", 200n);
      hook.result.current.setPrice("c", 310n);
    });
    // "c" is typed again while the write carrying 310 is on its way.
    act(() => hook.result.current.setPrice("c", 320n));
    act(() => hook.result.current.dropSent([{ id: "a", price: 110n }, { id: "c", price: 310n }]));
    expect([hook.result.current.price("a"), hook.result.current.price("b"), hook.result.current.price("c")]).toEqual([null, null, 320n]);
    expect(hook.result.current.count).toBe(1);
  });
});

describe("line gate", () => {
  it("draws the page at once and keeps it when the line passes its check; the checker's error replaces it otherwise", async () => {
    const passed = () => Promise.resolve({ ok: true } as never);
    const ok = render(
      <LineGate line={passed}>
        <p>صفحه خط</p>
      </LineGate>,
    );
    expect(screen.getByText("صفحه خط")).toBeInTheDocument();
    await act(() => passed());
    expect(screen.getByText("صفحه خط")).toBeInTheDocument();
    ok.unmount();
    render(
      <LineGate line={() => Promise.resolve({ ok: false as const, error: "menu: Required" })}>
        <p>صفحه خط</p>
      </LineGate>,
    );
    expect(await screen.findByText("menu: Required")).toBeInTheDocument();
    expect(screen.queryByText("صفحه خط")).not.toBeInTheDocument();
  });

  it("throws a line that could not be loaded to the error boundary", async () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    class Boundary extends Component<{ children: ReactNode }, { error: string | null }> {
      state = { error: null };
      static getDerivedStateFromError(e: unknown) {
        return { error: String(e) };
      }
      render() {
        return this.state.error ?? this.props.children;
      }
    }
    render(
      <Boundary>
        <LineGate line={() => Promise.reject(new Error("chunk not reached"))}>
          <p>صفحه خط</p>
        </LineGate>
      </Boundary>,
    );
    expect(await screen.findByText("Error: chunk not reached")).toBeInTheDocument();
    quiet.mockRestore();
  });
});
