import { describe, expect, it } from "vitest";
import { useState } from "react";
import { render, screen, waitFor } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { useDeliveryStep } from "@/devices-pos/settlement";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ProgressBar, thresholdTone, type ToneStep } from "./progress";
import { SettingsDialog } from "./SettingsDialog";
import { StageButton, type Stage } from "./StageButton";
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

const STAGES: Stage[] = [
  { value: "received", label: "پذیرش", tone: "blue", next: "cleaning", button: "شروع شست‌وشو" },
  { value: "cleaning", label: "در حال شست‌وشو", tone: "blue", next: "ready", button: "آماده شد" },
  { value: "ready", label: "آماده تحویل", tone: "amber", next: "delivered", button: "تحویل" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
];

function Order({ status, remaining, hand = false }: { status: string; remaining: string; hand?: boolean }) {
  const delivery = useDeliveryStep({ invalidate: [["orders"]] });
  const [handed, setHanded] = useState<string | null>(null);
  return (
    <>
      <StageButton
        stages={STAGES}
        value={status}
        path="/orders/o1/status"
        number="12"
        invalidate={[["orders"]]}
        delivery={{ to: "delivered", step: delivery, remaining, title: "تحویل پذیرش ۱۲" }}
        onHand={hand ? (next) => (setHanded(next.value), true) : undefined}
      />
      {handed && <p>دیالوگ {handed}</p>}
      {delivery.dialog}
    </>
  );
}

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("StageButton", () => {
  it("advances by the table and names the status reached", async () => {
    const posted = stubApi("post", "/orders/o1/status", {});
    const { user } = renderWithProviders(<ToastProvider><Order status="cleaning" remaining="0" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "آماده شد ۱۲" }));
    await screen.findByText("آماده تحویل");
    expect(posted.map((c) => c.body)).toEqual([{ to: "ready" }]);
  });

  it("delivers at once with a key when nothing remains", async () => {
    const posted = stubApi("post", "/orders/o1/status", { invoice: { number: 88 } });
    const { user } = renderWithProviders(<ToastProvider><Order status="ready" remaining="0" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل ۱۲" }));
    await screen.findByText("تحویل شد — فاکتور ۸۸");
    expect(posted[0].body).toEqual({ to: "delivered", payments: [], opId: expect.any(String) });
  });

  it("settles what remains before delivering", async () => {
    stubTreasury();
    const posted = stubApi("post", "/orders/o1/status", { invoice: { number: 89 } });
    const { user } = renderWithProviders(<ToastProvider><Order status="ready" remaining="3000" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل ۱۲" }));
    await screen.findByText("تحویل پذیرش ۱۲");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۸۹");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "3000" }] });
  });

  it("hands a step to the page's dialog and shows nothing for the last status", async () => {
    const posted = stubApi("post", "/orders/o1/status", {});
    const { user, unmount } = renderWithProviders(<ToastProvider><Order status="received" remaining="0" hand /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "شروع شست‌وشو ۱۲" }));
    expect(screen.getByText("دیالوگ cleaning")).toBeInTheDocument();
    expect(posted).toHaveLength(0);
    unmount();
    renderWithProviders(<ToastProvider><Order status="delivered" remaining="0" /></ToastProvider>);
    expect(screen.queryByRole("button")).not.toBeInTheDocument();
  });
});
