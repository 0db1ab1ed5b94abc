import { describe, expect, it, vi } from "vitest";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { Td } from "./layout";
import { TableHead } from "./TableHead";
import { ROW_HEIGHT, WindowedTable } from "./WindowedTable";

interface Row {
  id: number;
  name: string;
}

const rowsOf = (n: number): Row[] => Array.from({ length: n }, (_v, i) => ({ id: i, name: `ردیف ${i}` }));

function List({ rows, reveal, overscan }: { rows: readonly Row[]; reveal?: { index: number } | null; overscan?: number }) {
  return (
    <WindowedTable
      rows={rows}
      reveal={reveal}
      overscan={overscan}
      rowKey={(r) => r.id}
      head={<TableHead columns={["نام", ""]} />}
      before={
        <tr>
          <Td colSpan={2}>مانده ابتدای دوره</Td>
        </tr>
      }
      foot={
        <tfoot>
          <tr>
            <Td>جمع</Td>
            <Td>{rows.length}</Td>
          </tr>
        </tfoot>
      }
      renderRow={(r, _i, rowProps) => (
        <tr {...rowProps}>
          <Td>{r.name}</Td>
          <Td>
            <button type="button">{`باز کردن ${r.id}`}</button>
          </Td>
        </tr>
      )}
    />
  );
}

/** The list's rows drawn, by name (the header, opening and footer rows left out). */
const drawnNames = () =>
  screen
    .queryAllByRole("row")
    .map((tr) => tr.querySelector("td")?.textContent ?? "")
    .filter((t) => t.startsWith("ردیف"));

/** Heights of the empty rows standing in for rows not drawn. */
const spacerHeights = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('tr[aria-hidden="true"] td')).map((td) => parseFloat((td as HTMLElement).style.height));

const box = (container: HTMLElement) => container.firstElementChild as HTMLDivElement;

function scrollTo(el: HTMLElement, top: number) {
  Object.defineProperty(el, "scrollTop", { configurable: true, value: top });
  fireEvent.scroll(el);
}

describe("WindowedTable", () => {
  it("draws a short list whole, with its header, opening row and footer, and no stand-ins", () => {
    const { container } = render(<List rows={rowsOf(5)} />);
    expect(drawnNames()).toEqual(["ردیف 0", "ردیف 1", "ردیف 2", "ردیف 3", "ردیف 4"]);
    expect(screen.getByRole("columnheader", { name: "نام" })).toBeInTheDocument();
    expect(screen.getByText("مانده ابتدای دوره")).toBeInTheDocument();
    expect(screen.getByText("جمع")).toBeInTheDocument();
    expect(spacerHeights(container)).toEqual([]);
  });

  it("draws only the first screen of a long list in a box without layout, standing in for the rest", () => {
    const { container } = render(<List rows={rowsOf(50_000)} />);
    const names = drawnNames();
    // One assumed window (the document's height) of rows and the rows drawn beyond it.
    const screenful = Math.ceil(window.innerHeight / ROW_HEIGHT);
    expect(names[0]).toBe("ردیف 0");
    expect(names.length).toBeGreaterThanOrEqual(screenful);
    expect(names.length).toBeLessThanOrEqual(screenful + 12);
    expect(screen.queryByText("ردیف 49999")).toBeNull();
    // The box scrolls as if every row were there.
    const heights = spacerHeights(container);
    expect(heights).toEqual([(50_000 - names.length) * ROW_HEIGHT]);
    // The footer is the page's, over all rows.
    expect(screen.getByText("50000")).toBeInTheDocument();
  });

  it("draws only as many rows beyond the view as it is given, at the top and at a scrolled place", () => {
    const screenful = Math.ceil(window.innerHeight / ROW_HEIGHT);
    const { container } = render(<List rows={rowsOf(10_000)} overscan={2} />);
    expect(drawnNames()).toHaveLength(screenful + 2);
    act(() => scrollTo(box(container), 5000 * ROW_HEIGHT));
    const names = drawnNames();
    expect(names[0]).toBe("ردیف 4998");
    expect(names.length).toBeLessThanOrEqual(screenful + 5);
  });

  it("draws the rows at the scrolled place, with stand-ins above and below", () => {
    const { container } = render(<List rows={rowsOf(10_000)} />);
    act(() => scrollTo(box(container), 5000 * ROW_HEIGHT));
    const names = drawnNames();
    expect(names).toContain("ردیف 5000");
    expect(names).not.toContain("ردیف 0");
    const [above, below] = spacerHeights(container);
    const first = Number(names[0].split(" ")[1]);
    expect(above).toBe(first * ROW_HEIGHT);
    expect(above + names.length * ROW_HEIGHT + below).toBe(10_000 * ROW_HEIGHT);
  });

  it("keeps a focused row drawn when the list is scrolled away from it", () => {
    const { container } = render(<List rows={rowsOf(10_000)} />);
    const button = screen.getByRole("button", { name: "باز کردن 3" });
    act(() => button.focus());
    act(() => scrollTo(box(container), 8000 * ROW_HEIGHT));
    expect(drawnNames()).toContain("ردیف 8000");
    expect(screen.getByRole("button", { name: "باز کردن 3" })).toHaveFocus();
    expect(drawnNames()).not.toContain("ردیف 4");
  });

  it("draws every row for printing and goes back to the window afterwards", () => {
    const { container } = render(<List rows={rowsOf(400)} />);
    act(() => {
      window.dispatchEvent(new Event("beforeprint"));
    });
    // Drawn at once, before the browser lays the page out for paper.
    expect(drawnNames()).toHaveLength(400);
    expect(spacerHeights(container)).toEqual([]);
    const body = container.querySelectorAll("tbody")[1];
    expect(within(body as HTMLElement).getByText("ردیف 399")).toBeInTheDocument();
    act(() => {
      window.dispatchEvent(new Event("afterprint"));
    });
    expect(drawnNames().length).toBeLessThan(100);
  });

  it("brings a row asked for into view, once per request", async () => {
    const rows = rowsOf(10_000);
    const { container, rerender } = render(<List rows={rows} />);
    const el = box(container);
    // What the browser would lay out: the box one window high, its content every row.
    Object.defineProperty(el, "scrollHeight", { configurable: true, value: rows.length * ROW_HEIGHT });
    Object.defineProperty(el, "clientHeight", { configurable: true, value: window.innerHeight });
    // As in a browser, the scroll event comes after the call.
    const scrolls = vi.fn((options: ScrollToOptions) => void Promise.resolve().then(() => scrollTo(el, options.top ?? 0)));
    el.scrollTo = scrolls as unknown as typeof el.scrollTo;
    const draw = (list: readonly Row[], reveal: { index: number } | null) => act(async () => rerender(<List rows={list} reveal={reveal} />));

    const request = { index: 4000 };
    await draw(rows, request);
    expect(scrolls).toHaveBeenCalledTimes(1);
    expect(drawnNames()).toContain("ردیف 4000");

    // The same request again (the list drawn anew) moves nothing; a new one for the same row does.
    act(() => scrollTo(el, 0));
    await draw([...rows], request);
    expect(scrolls).toHaveBeenCalledTimes(1);
    await draw(rows, { index: 4000 });
    expect(scrolls).toHaveBeenCalledTimes(2);
    expect(drawnNames()).toContain("ردیف 4000");
    // A row the list does not have: nothing.
    await draw(rows, { index: 10_000 });
    expect(scrolls).toHaveBeenCalledTimes(2);
  });

  it("follows a changed list: a filter that leaves a few rows draws them all", () => {
    const { rerender, container } = render(<List rows={rowsOf(20_000)} />);
    rerender(<List rows={rowsOf(20_000).filter((r) => r.id % 5000 === 0)} />);
    expect(drawnNames()).toEqual(["ردیف 0", "ردیف 5000", "ردیف 10000", "ردیف 15000"]);
    expect(spacerHeights(container)).toEqual([]);
  });

  it("counts a row at its own height only when the browser lays it out taller or shorter than assumed", () => {
    // A stand-in for the browser's size reports: the test says which rows came out at which height.
    type Report = (entries: { target: Element; borderBoxSize: { blockSize: number }[] }[]) => void;
    const watchers = new Map<Element, Report>();
    class FakeResizeObserver {
      constructor(private cb: Report) {}
      observe(el: Element) {
        watchers.set(el, this.cb);
      }
      unobserve(el: Element) {
        watchers.delete(el);
      }
      disconnect() {}
    }
    const real = globalThis.ResizeObserver;
    globalThis.ResizeObserver = FakeResizeObserver as unknown as typeof ResizeObserver;
    try {
      const { container } = render(<List rows={rowsOf(1_000)} />);
      const row = (i: number) => container.querySelector(`tr[data-index="${i}"]`)!;
      const size = (i: number, blockSize: number) => ({ target: row(i), borderBoxSize: [{ blockSize }] });
      /** The stand-in above the drawn rows after scrolling to the middle, against the rows it stands for. */
      const extraAbove = () => {
        act(() => scrollTo(box(container), 500 * ROW_HEIGHT));
        const first = Number(container.querySelector("tr[data-index]")!.getAttribute("data-index"));
        const above = spacerHeights(container)[0] - first * ROW_HEIGHT;
        act(() => scrollTo(box(container), 0));
        return above;
      };
      // Rows at the assumed height, give or take the browser's rounding, change nothing.
      const report: Report = (entries) => watchers.get(entries[0].target)!(entries);
      act(() => report([size(0, ROW_HEIGHT), size(1, ROW_HEIGHT + 0.5), size(2, ROW_HEIGHT - 0.4)]));
      expect(extraAbove()).toBe(0);
      // A wrapped row twice as tall moves every row below it down by its extra height.
      act(() => report([size(3, 2 * ROW_HEIGHT)]));
      expect(extraAbove()).toBe(ROW_HEIGHT);
      // Back at the assumed height, the list is as before.
      act(() => report([size(3, ROW_HEIGHT)]));
      expect(extraAbove()).toBe(0);
    } finally {
      globalThis.ResizeObserver = real;
    }
  });
});
