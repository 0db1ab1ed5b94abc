import { afterEach, describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders } from "@/test";
import type { ShellBridge } from "@/frame/platform";
import { normalizeWeightText, parseScaleKg, SCALE_NO_NUMBER } from "./scale";
import { ScaleWeightField } from "./ScaleWeightField";
import { DEVICE_SETTINGS_KEY } from "./settings";

afterEach(() => {
  delete window.__KELVARO__;
});

describe("scale line", () => {
  it.each<[string, string]>([
    ["ST,GS,+0012.50kg", "0012.50"],
    ["۱۲۳۴٫۵ kg", "1234.5"],
    ["12/5", "12.5"],
    ["1,234.5", "1234.5"],
    // A comma before exactly three digits groups thousands; a single one otherwise is a decimal comma.
    ["12,500", "12500"],
    ["1,234,567.25 kg", "1234567.25"],
    ["۱۲٬۵۰۰", "12500"],
    ["12,5", "12.5"],
    ["ST,GS,+0012,50kg", "0012.50"],
    ["12,5000", "12.5000"],
    ["-15.2", "15.2"],
    ["  0 kg", "0"],
    ["12.5 13.5", "12.5"],
    ["12. kg", "12"],
  ])("%j fills %s", (line, kg) => expect(parseScaleKg(line)).toBe(kg));

  it.each(["kg", "", "٠١٢", "ST,GS", "1.234,5", "1,234,5", "12,5,3", "12,500.5.5", "0012.50,0001.00"])("%j has no number", (line) => {
    expect(() => parseScaleKg(line)).toThrow(SCALE_NO_NUMBER);
  });

  it("normalizes typed weights with the same rule", () => {
    expect(normalizeWeightText(" ۱٬۲۰۰/۵ ")).toBe("1200.5");
    expect(normalizeWeightText("٣")).toBe("٣");
    // A mark that does not group by threes is left for the reader to refuse, never dropped.
    expect(normalizeWeightText("1,5")).toBe("1,5");
    expect(normalizeWeightText("۱٬۵۰۰")).toBe("1500");
  });
});

function installScale(answer: () => Promise<unknown>): Array<Record<string, unknown>> {
  const calls: Array<Record<string, unknown>> = [];
  const bridge: ShellBridge = {
    invoke(command, args) {
      calls.push({ command, ...(args as Record<string, unknown>) });
      return answer();
    },
  };
  window.__KELVARO__ = bridge;
  return calls;
}

function Harness({ start = "" }: { start?: string }) {
  const [kg, setKg] = useState(start);
  return (
    <ToastProvider>
      <ScaleWeightField value={kg} onChange={setKg} />
    </ToastProvider>
  );
}

describe("ScaleWeightField", () => {
  it.each<[string, () => void]>([
    ["outside the shell", () => localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify({ scalePort: "COM3" }))],
    ["without a scale port", () => installScale(() => Promise.resolve("12"))],
  ])("offers no scale button %s", (_case, arrange) => {
    arrange();
    renderWithProviders(<Harness />);
    expect(screen.getByLabelText("وزن (کیلوگرم)")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "خواندن از باسکول" })).not.toBeInTheDocument();
  });

  it("reads the scale at the default baud and replaces the typed text", async () => {
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify({ scalePort: "COM3" }));
    const calls = installScale(() => Promise.resolve("ST,GS,+019700.0kg"));
    const { user } = renderWithProviders(<Harness start="1" />);
    await user.type(screen.getByLabelText("وزن (کیلوگرم)"), "5");
    await user.click(screen.getByRole("button", { name: "خواندن از باسکول" }));
    await waitFor(() => expect(screen.getByLabelText("وزن (کیلوگرم)")).toHaveValue("019700٫0"));
    expect(calls).toEqual([{ command: "read_scale", port: "COM3", baud: 9600 }]);
  });

  it.each<[string, () => Promise<unknown>, string]>([
    ["a silent scale", () => Promise.reject("پاسخی از ترازو دریافت نشد"), "پاسخی از ترازو دریافت نشد"],
    ["a line without a number", () => Promise.resolve("ST,GS,kg"), SCALE_NO_NUMBER],
  ])("shows %s as a notice and keeps the field", async (_case, answer, notice) => {
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify({ scalePort: "COM4", scaleBaud: 4800 }));
    const calls = installScale(answer);
    const { user } = renderWithProviders(<Harness start="14250" />);
    await user.click(screen.getByRole("button", { name: "خواندن از باسکول" }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(screen.getByLabelText("وزن (کیلوگرم)")).toHaveValue("14250");
    expect(calls[0]).toMatchObject({ port: "COM4", baud: 4800 });
  });
});
