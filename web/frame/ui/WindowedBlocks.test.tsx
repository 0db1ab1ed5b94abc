import { afterEach, describe, expect, it } from "vitest";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { WindowedBlocks } from "./WindowedBlocks";

const HEIGHT = 1000;
const pages = Array.from({ length: 200 }, (_v, i) => i + 1);

function Book() {
  return (
    <WindowedBlocks
      items={pages}
      itemKey={(n) => n}
      estimateSize={HEIGHT}
      renderItem={(n) => <section aria-label={`صفحه ${n}`}>{`صفحه ${n}`}</section>}
    />
  );
}

const drawn = () => screen.queryAllByRole("region").map((s) => Number(s.getAttribute("aria-label")!.split(" ")[1]));

function scrollWindow(y: number) {
  Object.defineProperty(window, "scrollY", { configurable: true, value: y });
  fireEvent.scroll(window);
}

afterEach(() => {
  Object.defineProperty(window, "scrollY", { configurable: true, value: 0 });
});

describe("WindowedBlocks", () => {
  it("draws the blocks near the window's view and stands in for the rest with space", () => {
    const { container } = render(<Book />);
    const first = drawn();
    expect(first[0]).toBe(1);
    expect(first.length).toBeLessThan(10);
    const list = container.firstElementChild as HTMLElement;
    expect(parseFloat(list.style.paddingBottom)).toBe((200 - first.length) * HEIGHT);

    act(() => scrollWindow(120 * HEIGHT));
    const later = drawn();
    expect(later).toContain(121);
    expect(later).not.toContain(1);
    expect(parseFloat(list.style.paddingTop)).toBe((later[0] - 1) * HEIGHT);
  });

  it("draws every block for printing", () => {
    render(<Book />);
    act(() => {
      window.dispatchEvent(new Event("beforeprint"));
    });
    expect(drawn()).toEqual(pages);
    act(() => {
      window.dispatchEvent(new Event("afterprint"));
    });
    expect(drawn().length).toBeLessThan(10);
  });
});
