import { render, screen } from "@testing-library/react";
import { copyToClipboard, StatusBadge } from "./index";

const MAP = { final: { label: "ثبت‌شده", tone: "green" as const } };

describe("StatusBadge", () => {
  it.each<[string | null, string]>([
    ["final", "ثبت‌شده"],
    ["archived", "archived"],
  ])("%s shows %s", (value, text) => {
    render(<StatusBadge map={MAP} value={value} />);
    const badge = screen.getByText(text);
    expect(badge.className).toContain(value === "final" ? "bg-green-100" : "bg-gray-100");
  });

  it("shows nothing for no value, and no inherited member of the map", () => {
    const { container, rerender } = render(<StatusBadge map={MAP} value={null} />);
    expect(container).toBeEmptyDOMElement();
    rerender(<StatusBadge map={MAP} value="toString" />);
    expect(container.textContent).toBe("toString");
  });
});

describe("copyToClipboard", () => {
  afterEach(() => vi.restoreAllMocks());

  it("tells whether the browser took the text", async () => {
    const write = vi.fn().mockResolvedValueOnce(undefined).mockRejectedValueOnce(new Error("denied"));
    Object.defineProperty(navigator, "clipboard", { value: { writeText: write }, configurable: true });
    expect(await copyToClipboard("a")).toBe(true);
    expect(await copyToClipboard("b")).toBe(false);
    Object.defineProperty(navigator, "clipboard", { value: undefined, configurable: true });
    expect(await copyToClipboard("c")).toBe(false);
  });
});
