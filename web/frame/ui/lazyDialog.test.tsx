import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { act, render, screen } from "@testing-library/react";
import { lazyDialog } from "./lazyDialog";

function Note({ open, text }: { open: boolean; text: string }) {
  const [count, setCount] = useState(0);
  return open ? (
    <div role="dialog">
      <p>{text}</p>
      <button onClick={() => setCount((n) => n + 1)}>شمار {count}</button>
    </div>
  ) : null;
}

function pending<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((res) => (resolve = res));
  return { promise, resolve };
}

describe("lazyDialog", () => {
  it("draws nothing while closed, fetches once the page is idle, then opens at once with its state kept across closings", async () => {
    vi.useFakeTimers();
    try {
      const loader = vi.fn(() => Promise.resolve(Note));
      const Piece = lazyDialog(loader);
      const view = render(<Piece open={false} text="تسویه" />);
      expect(view.container).toBeEmptyDOMElement();
      expect(loader).not.toHaveBeenCalled();
      await act(() => vi.runAllTimersAsync());
      expect(loader).toHaveBeenCalledTimes(1);

      view.rerender(<Piece open text="تسویه" />);
      expect(screen.getByRole("dialog")).toHaveTextContent("تسویه");
      act(() => screen.getByRole("button").click());
      view.rerender(<Piece open={false} text="تسویه" />);
      view.rerender(<Piece open text="تسویه" />);
      expect(screen.getByRole("button")).toHaveTextContent("شمار 1");
      expect(loader).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it("opened before its code has come, shows the loading layer until it has, and only while open", async () => {
    const load = pending<typeof Note>();
    const Piece = lazyDialog(() => load.promise);
    const view = render(<Piece open text="فرم" />);
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
    view.rerender(<Piece open={false} text="فرم" />);
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
    view.rerender(<Piece open text="فرم" />);
    load.resolve(Note);
    expect(await screen.findByRole("dialog")).toHaveTextContent("فرم");
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
  });

  it("without an open prop is shown while mounted", async () => {
    const Piece = lazyDialog(() => Promise.resolve(({ text }: { text: string }) => <p>{text}</p>));
    render(<Piece text="مشتری جدید" />);
    expect(await screen.findByText("مشتری جدید")).toBeInTheDocument();
  });
});
