import { useState } from "react";
import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useHotkey } from "./useHotkey";

function Probe({ combo, enabled = true }: { combo: string; enabled?: boolean }) {
  const [count, setCount] = useState(0);
  // A new handler every render: the hook must call the latest one.
  useHotkey(combo, () => setCount(count + 1), enabled);
  return <output>{count}</output>;
}

const count = () => Number(screen.getByRole("status").textContent);

describe("useHotkey", () => {
  it.each([
    ["F1", { key: "F1", code: "F1" }, true],
    ["F1", { key: "F1", code: "F1", shiftKey: true }, false],
    ["Ctrl+K", { key: "k", code: "KeyK", ctrlKey: true }, true],
    ["Ctrl+K", { key: "k", code: "KeyK", metaKey: true }, true],
    // Persian layout: the key is a Persian letter, the physical key still K.
    ["Ctrl+K", { key: "ن", code: "KeyK", ctrlKey: true }, true],
    ["Ctrl+K", { key: "k", code: "KeyK" }, false],
    ["Ctrl+K", { key: "k", code: "KeyK", ctrlKey: true, altKey: true }, false],
    ["Alt+N", { key: "n", code: "KeyN", altKey: true }, true],
    ["Ctrl+Enter", { key: "Enter", code: "Enter", ctrlKey: true }, true],
    ["Ctrl+Enter", { key: "Enter", code: "Enter" }, false],
    ["Escape", { key: "Escape", code: "Escape" }, true],
  ])("%s with %j fires: %s", (combo, init, fires) => {
    render(<Probe combo={combo} />);
    const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
    fireEvent(window, event);
    expect(count()).toBe(fires ? 1 : 0);
    expect(event.defaultPrevented).toBe(fires);
  });

  it("calls the latest handler on every press, anywhere in the window", async () => {
    const user = userEvent.setup();
    render(
      <>
        <Probe combo="F9" />
        <input aria-label="box" />
      </>,
    );
    await user.click(screen.getByLabelText("box"));
    await user.keyboard("{F9}{F9}{F9}");
    expect(count()).toBe(3);
  });

  it("leaves a press whose default was already prevented to whoever took it", async () => {
    const user = userEvent.setup();
    render(
      <>
        <Probe combo="Escape" />
        <input aria-label="box" onKeyDown={(e) => e.key === "Escape" && e.preventDefault()} />
        <input aria-label="other" />
      </>,
    );
    await user.click(screen.getByLabelText("box"));
    await user.keyboard("{Escape}");
    expect(count()).toBe(0);
    await user.click(screen.getByLabelText("other"));
    await user.keyboard("{Escape}");
    expect(count()).toBe(1);
  });

  it("does nothing while disabled", () => {
    render(<Probe combo="F9" enabled={false} />);
    fireEvent.keyDown(window, { key: "F9", code: "F9" });
    expect(count()).toBe(0);
  });
});
