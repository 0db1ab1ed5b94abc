import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { QueryClient } from "@tanstack/react-query";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { MyPayrollPage } from "./index";

afterEach(() => {
  vi.restoreAllMocks();
  Object.defineProperty(navigator, "geolocation", { value: undefined, configurable: true });
});

const render = (queryClient?: QueryClient) =>
  renderWithProviders(<ToastProvider><MyPayrollPage /></ToastProvider>, { tenant: testTenantContext(), queryClient });

function geolocation(answer: "grant" | "refuse") {
  const getCurrentPosition = vi.fn((ok: PositionCallback, fail: PositionErrorCallback, opts: PositionOptions) => {
    void opts;
    if (answer === "grant") ok({ coords: { latitude: 35.7, longitude: 51.4, accuracy: 12 } } as GeolocationPosition);
    else fail({ code: 1 } as GeolocationPositionError);
  });
  Object.defineProperty(navigator, "geolocation", { value: { getCurrentPosition }, configurable: true });
  return getCurrentPosition;
}

describe("my payroll", () => {
  it("is asked once, not retried, even where queries retry", async () => {
    const calls = stubError("get", "/payroll/me", 500, { message: "خطا" });
    render(new QueryClient({ defaultOptions: { queries: { retry: 3, retryDelay: 1 } } }));
    await screen.findByText("خطا");
    expect(calls).toHaveLength(1);
  });

  it("without a linked file shows no punch buttons", async () => {
    stubApi("get", "/payroll/me", { employee: null, punches: [] });
    render();
    await screen.findByText("حساب شما به پرونده پرسنلی متصل نیست");
    expect(screen.queryByRole("button", { name: "ثبت ورود" })).toBeNull();
  });

  it.each([
    ["grant", { kind: "in", lat: 35.7, lng: 51.4, accuracy: 12 }],
    ["refuse", { kind: "in" }],
  ] as const)("punches in (position %s)", async (answer, body) => {
    const geo = geolocation(answer);
    stubApi("get", "/payroll/me", { employee: { name: "سارا", code: "7" }, punches: [{ kind: "out", at: "2026-05-01T08:00:00Z", lat: null }] });
    stubApi("get", "/payroll/me/slips", []);
    const punches = stubApi("post", "/payroll/me/punch", {});
    const { user } = render();
    expect(await screen.findByRole("button", { name: "ثبت خروج" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "ثبت ورود" }));
    await screen.findByText("ورود ثبت شد");
    expect(punches[0].body).toEqual(body);
    expect(geo.mock.calls[0][2]).toEqual({ enableHighAccuracy: true, timeout: 8000 });
    await waitFor(() => expect(screen.getByText("هنوز فیشی برای شما صادر نشده")).toBeInTheDocument());
  });
});
