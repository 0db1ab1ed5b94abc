import { describe, expect, it } from "vitest";
import { useState } from "react";
import { render, screen, waitFor } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ProgressBar, thresholdTone, type ToneStep } from "./progress";
import { SettingsDialog } from "./SettingsDialog";
import { ToastProvider } from "./toast";
import { Input } from "./fields";

describe("thresholdTone", () => {
  const inclusive: ToneStep[] = [
    { atLeast: 100, tone: "red" },
    { atLeast: 80, tone: "amber" },
  ];
  const strict: ToneStep[] = [
    { above: 100, tone: "red" },
    { above: 80, tone: "amber" },
  ];
  it.each<[number, string, string]>([
    [79, "green", "green"],
    [80, "amber", "green"],
    [81, "amber", "amber"],
    [100, "red", "amber"],
    [101, "red", "red"],
  ])("%i is %s with ≥ steps and %s with > steps", (value, atLeast, above) => {
    expect(thresholdTone(value, inclusive, "green")).toBe(atLeast);
    expect(thresholdTone(value, strict, "green")).toBe(above);
  });

  it("reads the steps in order", () => {
    expect(thresholdTone(150, [{ atLeast: 50, tone: "blue" }, { atLeast: 100, tone: "red" }], "neutral")).toBe("blue");
  });
});

describe("ProgressBar", () => {
  it.each<[number, string]>([
    [40, "40%"],
    [130, "100%"],
    [-5, "0%"],
  ])("%i fills %s and reports the value", (value, width) => {
    render(<ProgressBar value={value} label="پیشرفت" />);
    const bar = screen.getByRole("progressbar", { name: "پیشرفت" });
    expect(bar).toHaveAttribute("aria-valuenow", String(value));
    expect(bar).toHaveAttribute("aria-valuemax", "100");
    expect((bar.firstElementChild as HTMLElement).style.width).toBe(width);
  });
});

interface Rates {
  rate: string;
  extra: string;
}

function RatesDialog({ onSaved }: { onSaved: (r: Rates) => void }) {
  const [open, setOpen] = useState(true);
  return (
    <SettingsDialog<Rates, Rates>
      open={open}
      onClose={() => setOpen(false)}
      title="نرخ‌ها"
      queryKey={["rates-settings"]}
      load={() => apiRequest<Rates>("/settings/rates")}
      seed={(data) => data}
      invalid={(f) => f.rate === ""}
      onSubmit={(form) => onSaved(form)}
    >
      {(form, setForm) => (
        <Input aria-label="نرخ" value={form.rate} onChange={(e) => setForm({ ...form, rate: e.target.value })} />
      )}
    </SettingsDialog>
  );
}

describe("SettingsDialog", () => {
  it("loads, then seeds the form once: a refetch keeps what was typed", async () => {
    stubApi("get", "/settings/rates", { rate: "5", extra: "x" });
    let saved: Rates | null = null;
    const { user, queryClient } = renderWithProviders(
      <ToastProvider>
        <RatesDialog onSaved={(r) => (saved = r)} />
      </ToastProvider>,
    );
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    const box = await screen.findByLabelText("نرخ");
    await user.clear(box);
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.type(box, "7");
    stubApi("get", "/settings/rates", { rate: "9", extra: "y" });
    await queryClient.refetchQueries({ queryKey: ["rates-settings"] });
    expect(screen.getByLabelText("نرخ")).toHaveValue("7");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toEqual({ rate: "7", extra: "x" }));
  });

  it("shows a failed load with a retry and nothing to save", async () => {
    stubError("get", "/settings/rates", 500, { message: "خطای سرور" });
    const { user } = renderWithProviders(
      <ToastProvider>
        <RatesDialog onSaved={() => {}} />
      </ToastProvider>,
    );
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    stubApi("get", "/settings/rates", { rate: "5", extra: "" });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByLabelText("نرخ")).toHaveValue("5");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeEnabled();
  });
});
