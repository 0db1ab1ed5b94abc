import { describe, expect, it, vi } from "vitest";
import { render, screen } from "@testing-library/react";
import { WidgetBoundary } from "@/frame/banners/WidgetBoundary";
import { lazyPiece } from "./lazyPiece";

function Greeting({ name }: { name: string }) {
  return <p>سلام {name}</p>;
}

/** A load the test finishes by hand. */
function pending<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("lazyPiece", () => {
  it("shows the loading state until its code has come, loads it once, and draws at once every time after", async () => {
    const load = pending<typeof Greeting>();
    const loader = vi.fn(() => load.promise);
    const Piece = lazyPiece(loader);

    const first = render(<Piece name="مینا" />);
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
    render(<Piece name="رضا" />);
    load.resolve(Greeting);
    expect(await screen.findByText("سلام مینا")).toBeInTheDocument();
    expect(await screen.findByText("سلام رضا")).toBeInTheDocument();
    first.unmount();

    render(<Piece name="سارا" />);
    expect(screen.getByText("سلام سارا")).toBeInTheDocument();
    expect(loader).toHaveBeenCalledTimes(1);
  });

  it("loads ahead with preload, so the first drawing needs no loading state", async () => {
    const Piece = lazyPiece(() => Promise.resolve(Greeting));
    await Piece.preload();
    render(<Piece name="مینا" />);
    expect(screen.getByText("سلام مینا")).toBeInTheDocument();
  });

  it("hands a failed load to the error boundary and tries again the next time it is drawn", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const loader = vi
      .fn<() => Promise<typeof Greeting>>()
      .mockRejectedValueOnce(new Error("chunk failed"))
      .mockResolvedValueOnce(Greeting);
    const Piece = lazyPiece(loader, <p>صبر کنید</p>);
    const onError = vi.fn();

    const view = render(
      <WidgetBoundary resetKey={1} onError={onError}>
        <Piece name="مینا" />
      </WidgetBoundary>,
    );
    expect(screen.getByText("صبر کنید")).toBeInTheDocument();
    await vi.waitFor(() => expect(onError).toHaveBeenCalledTimes(1));
    expect(screen.queryByText("صبر کنید")).toBeNull();

    view.rerender(
      <WidgetBoundary resetKey={2} onError={onError}>
        <Piece name="مینا" />
      </WidgetBoundary>,
    );
    expect(await screen.findByText("سلام مینا")).toBeInTheDocument();
    expect(loader).toHaveBeenCalledTimes(2);
  });
});
