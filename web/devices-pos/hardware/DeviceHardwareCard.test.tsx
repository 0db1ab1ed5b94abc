import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ToastProvider } from "@/frame/ui";
import type { ShellBridge } from "@/devices-pos/platform";
import { DeviceHardwareCard } from "./index";

const KEY = "kelvaro.device";

/** A recorded stand-in for the desktop shell's bridge. */
function fakeShell(answers: Partial<Record<string, (args: Record<string, unknown>) => unknown>> = {}) {
  const calls: { command: string; args: Record<string, unknown> }[] = [];
  const bridge: ShellBridge = {
    invoke: async (command, args) => {
      calls.push({ command, args });
      const answer = answers[command];
      if (!answer) throw `Command ${command} not found`;
      return answer(args);
    },
  };
  window.__KELVARO__ = bridge;
  return calls;
}

const SPOOLER = [
  { name: "XP-80", kind: "usb", address: "XP-80" },
  { name: "Office Laser", kind: "usb", address: "Office Laser" },
];

const WEBVIEW2 = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0";
const WEBKITGTK = "Mozilla/5.0 (X11; Ubuntu; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15";

/** The web view's own user agent: the desktop program runs on Windows unless a test says otherwise. */
function runOn(agent: string) {
  vi.spyOn(navigator, "userAgent", "get").mockReturnValue(agent);
}

beforeEach(() => runOn(WEBVIEW2));

afterEach(() => {
  delete window.__KELVARO__;
  delete window.Capacitor;
  vi.restoreAllMocks();
});

function renderCard() {
  const user = userEvent.setup();
  render(
    <ToastProvider>
      <DeviceHardwareCard />
    </ToastProvider>,
  );
  return user;
}

const stored = () => JSON.parse(localStorage.getItem(KEY) ?? "null");

describe("DeviceHardwareCard", () => {
  it("starts with no printer in the browser and offers only the network kind", async () => {
    const user = renderCard();
    expect(await screen.findByText("نسخه: مرورگر (چاپ مستقیم فقط در نسخه ویندوز/اندروید)")).toBeInTheDocument();
    const kind = screen.getByLabelText("نوع اتصال چاپگر");
    expect(kind).toHaveDisplayValue("بدون چاپگر حرارتی");
    expect(Array.from((kind as HTMLSelectElement).options, (o) => o.value)).toEqual(["", "network"]);
    expect(screen.queryByLabelText("عرض کاغذ")).not.toBeInTheDocument();
    expect(screen.queryByLabelText("پورت ترازو (مثلاً COM3)")).not.toBeInTheDocument();

    await user.selectOptions(kind, "network");
    expect(stored()).toEqual({ printer: { kind: "network", address: "", paper: "80" } });
    expect(screen.getByRole("button", { name: "چاپ آزمایشی" })).toBeDisabled();
    await user.type(screen.getByLabelText("آدرس IP:پورت"), "10.0.0.9:9100");
    expect(stored().printer.address).toBe("10.0.0.9:9100");

    // The browser cannot print directly: the adapter's own message is shown.
    await user.click(screen.getByRole("button", { name: "چاپ آزمایشی" }));
    expect(
      await screen.findByText("چاپ مستقیم در مرورگر پشتیبانی نمی‌شود؛ از نسخه ویندوز/اندروید یا چاپ معمولی استفاده کنید"),
    ).toBeInTheDocument();
  });

  it.each([
    ["Windows", WEBVIEW2, "نسخه: ویندوز", "USB (چاپگر ویندوز)"],
    ["Linux", WEBKITGTK, "نسخه: لینوکس", "USB (چاپگر لینوکس)"],
  ])("names the system the desktop program runs on (%s), whatever the platform it reports", async (_, agent, version, usb) => {
    runOn(agent);
    fakeShell({ list_printers: () => SPOOLER });
    renderCard();
    expect(await screen.findByText(version)).toBeInTheDocument();
    expect(screen.getByRole("option", { name: usb })).toBeInTheDocument();
  });

  it("sends the exact test-print bytes to print_raw and reports success", async () => {
    const calls = fakeShell({ list_printers: () => SPOOLER, print_raw: () => null });
    const user = renderCard();
    await screen.findByText("نسخه: ویندوز");
    await user.selectOptions(screen.getByLabelText("نوع اتصال چاپگر"), "usb");
    const button = screen.getByRole("button", { name: "چاپ آزمایشی" });
    expect(button).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("چاپگر"), "XP-80");
    expect(stored()).toEqual({ printer: { kind: "usb", address: "XP-80", paper: "80" } });

    await user.click(button);
    expect(await screen.findByText("ارسال شد")).toBeInTheDocument();
    const print = calls.filter((c) => c.command === "print_raw");
    expect(print).toHaveLength(1);
    const ascii = (s: string) => Array.from(s, (c) => c.charCodeAt(0));
    const { data, ...target } = print[0].args as { data: Uint8Array };
    expect(target).toEqual({ kind: "usb", address: "XP-80" });
    expect(data).toBeInstanceOf(Uint8Array);
    expect(Array.from(data)).toEqual([
        0x1b, 0x40,
        0x1b, 0x61, 0x01,
        ...ascii("KELVARO TEST PRINT"),
        0x0a,
        ...ascii("1234567890"),
        0x1b, 0x64, 0x04,
        0x1d, 0x56, 0x42, 0x00,
    ]);
  });

  it("shows the shell's own text when printing fails", async () => {
    fakeShell({
      list_printers: () => SPOOLER,
      print_raw: () => {
        throw "اتصال به چاپگر: connection refused";
      },
    });
    localStorage.setItem(KEY, JSON.stringify({ printer: { kind: "network", address: "10.0.0.9", paper: "58" } }));
    const user = renderCard();
    await user.click(await screen.findByRole("button", { name: "چاپ آزمایشی" }));
    expect(await screen.findByText("اتصال به چاپگر: connection refused")).toBeInTheDocument();
  });

  it("keeps or resets the paper as the printer member comes and goes", async () => {
    fakeShell({ list_printers: () => SPOOLER });
    const user = renderCard();
    await screen.findByText("نسخه: ویندوز");
    const kind = screen.getByLabelText("نوع اتصال چاپگر");
    await user.selectOptions(kind, "network");
    await user.selectOptions(screen.getByLabelText("عرض کاغذ"), "58");
    await user.type(screen.getByLabelText("آدرس IP:پورت"), "10.0.0.9");
    await user.click(screen.getByLabelText("چاپ خودکار رسید پس از فروش"));
    await user.click(screen.getByLabelText("باز شدن کشوی پول در پرداخت نقدی"));
    expect(stored()).toEqual({
      printer: { kind: "network", address: "10.0.0.9", paper: "58" },
      autoPrint: true,
      openDrawerOnCash: true,
    });

    // Another kind keeps the paper and empties the address.
    await user.selectOptions(kind, "usb");
    expect(stored().printer).toEqual({ kind: "usb", address: "", paper: "58" });

    // No printer removes the member; choosing one again starts from 80 mm.
    await user.selectOptions(kind, "");
    expect(stored()).toEqual({ autoPrint: true, openDrawerOnCash: true });
    expect(screen.queryByLabelText("عرض کاغذ")).not.toBeInTheDocument();
    await user.selectOptions(kind, "usb");
    expect(stored().printer).toEqual({ kind: "usb", address: "", paper: "80" });
  });

  it("removes a cleared scale port from the stored JSON", async () => {
    fakeShell({ list_printers: () => SPOOLER });
    const user = renderCard();
    const port = await screen.findByLabelText("پورت ترازو (مثلاً COM3)");
    await user.type(port, "COM3");
    expect(localStorage.getItem(KEY)).toBe('{"scalePort":"COM3"}');
    await user.clear(port);
    expect(localStorage.getItem(KEY)).toBe("{}");
  });

  it("keeps a stored printer that is no longer listed, and offers no spooler printers when the list fails", async () => {
    localStorage.setItem(KEY, JSON.stringify({ printer: { kind: "usb", address: "Gone", paper: "80" } }));
    fakeShell({
      list_printers: () => {
        throw "spooler unavailable";
      },
    });
    const user = renderCard();
    const select = await screen.findByLabelText("چاپگر");
    expect(select).toHaveDisplayValue("انتخاب");
    expect((select as HTMLSelectElement).options).toHaveLength(1);
    // The stored address stays until another is chosen: the test print still goes to it.
    expect(screen.getByRole("button", { name: "چاپ آزمایشی" })).toBeEnabled();
    await user.click(screen.getByLabelText("چاپ خودکار رسید پس از فروش"));
    expect(stored().printer.address).toBe("Gone");
  });

  it("offers bluetooth printers on android", async () => {
    window.Capacitor = {
      isNativePlatform: () => true,
      Plugins: {
        KelvaroPrinter: {
          list: vi.fn(async () => ({ devices: [{ name: "BT-58", kind: "x", address: "AA:BB" }] })),
          print: vi.fn(async () => undefined),
        },
      },
    };
    const user = renderCard();
    await screen.findByText("نسخه: اندروید");
    const kind = screen.getByLabelText("نوع اتصال چاپگر") as HTMLSelectElement;
    expect(Array.from(kind.options, (o) => o.value)).toEqual(["", "network", "bluetooth"]);
    await user.selectOptions(kind, "bluetooth");
    await waitFor(() => expect(screen.getByRole("option", { name: "BT-58" })).toBeInTheDocument());
    await user.selectOptions(screen.getByLabelText("چاپگر"), "AA:BB");
    expect(stored().printer).toEqual({ kind: "bluetooth", address: "AA:BB", paper: "80" });
  });
});
