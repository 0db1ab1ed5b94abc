import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { CompliancePage, type CosmeticProduct } from "./index";

const product = (over: Partial<CosmeticProduct> & { id: string; name: string }): CosmeticProduct => ({
  code: "C-101",
  brand: "سینره",
  origin: "",
  irc: "1234567890123456",
  nearestExpiry: "2024-06-20",
  status: "ok",
  statusLabel: "مجاز",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <CompliancePage />
    </ToastProvider>,
  );

describe("cosmetics compliance", () => {
  it("lists products with their status tones and dashes where nothing is known", async () => {
    stubApi("get", "/arayeshi/settings", { enforceIrc: false, soonDays: 60 });
    stubApi("get", "/arayeshi/compliance", [
      product({ id: "p1", name: "کرم ضدآفتاب", irc: null, nearestExpiry: null, status: "no-irc", statusLabel: "بدون IRC" }),
      product({ id: "p2", name: "شامپو", origin: "ایران", status: "expiring", statusLabel: "نزدیک انقضا" }),
    ]);
    page();
    const first = within((await screen.findByText("کرم ضدآفتاب")).closest("tr") as HTMLElement);
    expect(first.getByText("بدون IRC")).toHaveClass("bg-red-100");
    expect(first.getAllByText("—")).toHaveLength(2);
    const second = within(screen.getByText("شامپو").closest("tr") as HTMLElement);
    expect(second.getByText("نزدیک انقضا")).toHaveClass("bg-amber-100");
    expect(second.getByText("ایران")).toBeInTheDocument();
    expect(second.getByText("۱۴۰۳/۰۳/۳۱")).toBeInTheDocument();
  });

  it("switches the rule on and then off, each time with the stored days", async () => {
    let stored = { enforceIrc: false, soonDays: 45 };
    stubApi("get", "/arayeshi/settings", () => HttpResponse.json(stored));
    stubApi("get", "/arayeshi/compliance", []);
    const puts = stubApi("put", "/arayeshi/settings", (call) => {
      stored = call.body as typeof stored;
      return new HttpResponse(null, { status: 204 });
    });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "الزام IRC: خاموش" }));
    await user.click(await screen.findByRole("button", { name: "الزام IRC: روشن" }));
    await screen.findByRole("button", { name: "الزام IRC: خاموش" });
    expect(puts.map((p) => p.body)).toEqual([
      { enforceIrc: true, soonDays: 45 },
      { enforceIrc: false, soonDays: 45 },
    ]);
  });

  it("checks a code folded to Latin digits and clears the answer as the code changes or is unknown", async () => {
    stubApi("get", "/arayeshi/settings", { enforceIrc: true, soonDays: 60 });
    stubApi("get", "/arayeshi/compliance", []);
    const asks = stubApi("get", "/arayeshi/verify", (call) =>
      call.url.searchParams.get("code") === "1234567890123456"
        ? HttpResponse.json({ name: "کرم مرطوب‌کننده", brand: "سینره" })
        : HttpResponse.json({ message: "کد ثبت نشده است" }, { status: 404 }),
    );
    const { user } = page();
    const code = await screen.findByLabelText("کد IRC");
    expect(screen.getByRole("button", { name: "استعلام" })).toBeDisabled();
    await user.type(code, "۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶{Enter}");
    expect(await screen.findByText("مجاز: کرم مرطوب‌کننده (سینره)")).toBeInTheDocument();
    // Enter took the code out of the box: the next one is typed whole.
    expect(code).toHaveValue("");
    await user.type(code, "12345678901234567");
    expect(screen.queryByText(/^مجاز:/)).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    expect(await screen.findByText("کد ثبت نشده است")).toBeInTheDocument();
    expect(screen.queryByText(/^مجاز:/)).not.toBeInTheDocument();
    await waitFor(() => expect(asks.map((a) => a.url.searchParams.get("code"))).toEqual(["1234567890123456", "12345678901234567"]));
    // The refused code comes back into the box to be corrected, selected so that a new code replaces it.
    await waitFor(() => expect(code).toHaveValue("12345678901234567"));
    await waitFor(() => expect([(code as HTMLInputElement).selectionStart, (code as HTMLInputElement).selectionEnd]).toEqual([0, 17]));
    await user.keyboard("1");
    expect(code).toHaveValue("1");
  });

  it("shows no answer that comes after the next code was begun", async () => {
    stubApi("get", "/arayeshi/settings", { enforceIrc: true, soonDays: 60 });
    stubApi("get", "/arayeshi/compliance", []);
    const gate = holdAnswers();
    const asks = stubApi("get", "/arayeshi/verify", async () => {
      await gate.held();
      return { name: "کرم مرطوب‌کننده", brand: "سینره" };
    });
    const { user } = page();
    const code = await screen.findByLabelText("کد IRC");
    await user.type(code, "1234567890123456{Enter}");
    await waitFor(() => expect(asks).toHaveLength(1));
    await user.type(code, "98");
    await act(async () => gate.release());
    await waitFor(() => expect(screen.queryByText("1234567890123456")).not.toBeInTheDocument());
    expect(screen.queryByText(/^مجاز:/)).not.toBeInTheDocument();
  });

  it("offers a retry when the list fails", async () => {
    stubApi("get", "/arayeshi/settings", { enforceIrc: true, soonDays: 60 });
    stubError("get", "/arayeshi/compliance", 500, { message: "خطا" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
