import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { BotsPage } from "./index";

const bot = { platform: "telegram", label: "تلگرام", username: "shop_bot", link: "https://t.me/shop_bot", enabled: true, sendInvoices: false, acceptOrders: true, customers: 3, staff: 1 };
const render = (tenant = testTenantContext()) => renderWithProviders(<ToastProvider><BotsPage /></ToastProvider>, { tenant });

describe("bots page", () => {
  it("shows a flag change at once, sends only that flag and reloads when it settles", async () => {
    let stored = { ...bot };
    const reads = stubApi("get", "/bots", () => [stored]);
    stubApi("get", "/bots/chats", []);
    stubApi("get", "/bots/orders", []);
    let release!: () => void;
    const put = stubApi("put", "/bots/telegram", () => new Promise<object>((done) => { release = () => { stored = { ...stored, enabled: false }; done({}); }; }));
    const { user } = render();
    const box = await screen.findByRole("checkbox", { name: "بات فعال باشد" });
    await user.click(box);
    expect(box).not.toBeChecked();
    await waitFor(() => expect(put).toHaveLength(1));
    expect(put[0].body).toEqual({ enabled: false });
    const before = reads.length;
    release();
    await waitFor(() => expect(reads.length).toBeGreaterThan(before));
    expect(screen.getByRole("checkbox", { name: "بات فعال باشد" })).not.toBeChecked();
  });

  it("connects with a token of 10 trimmed characters and clears it", async () => {
    stubApi("get", "/bots", []);
    stubApi("get", "/bots/chats", []);
    stubApi("get", "/bots/orders", []);
    const connect = stubApi("post", "/bots/connect", { username: "new_bot" });
    const { user } = render();
    const token = await screen.findByLabelText("توکن بات");
    await user.type(token, " 12345:abc ");
    expect(screen.getByRole("button", { name: "اتصال" })).toBeDisabled();
    await user.type(token, "d");
    await user.click(screen.getByRole("button", { name: "اتصال" }));
    expect(await screen.findByText("بات @new_bot متصل شد")).toBeInTheDocument();
    expect(connect[0].body).toEqual({ platform: "telegram", token: "12345:abc d" });
    expect(token).toHaveValue("");
  });

  it("shows only the orders to a user with sales.read alone", async () => {
    const bots = stubApi("get", "/bots", []);
    const chats = stubApi("get", "/bots/chats", []);
    stubApi("get", "/bots/orders", [{ id: "abc123ff", personName: "رضا", mobile: "09120000000", text: "۲ عدد", createdAt: "2025-01-01T08:00:00Z", status: "new" }]);
    render(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never));
    const row = await screen.findByRole("row", { name: /رضا/ });
    expect(within(row).getByText("ABC123")).toBeInTheDocument();
    expect(screen.queryByText("اتصال بات")).toBeNull();
    expect([bots.length, chats.length]).toEqual([0, 0]);
  });

  it.each([
    ["a web address", "https://t.me/shop_bot", "https://t.me/shop_bot"],
    ["an address that is not a web address", "javascript:alert(1)", null],
  ])("shows @username as a link opened outside for %s", async (_name, link, href) => {
    stubApi("get", "/bots", [{ ...bot, link }]);
    stubApi("get", "/bots/chats", []);
    stubApi("get", "/bots/orders", []);
    render();
    const name = await screen.findByText("@shop_bot");
    const anchor = name.closest("a");
    if (href === null) {
      expect(anchor).toBeNull();
    } else {
      expect(anchor).toHaveAttribute("href", href);
      expect(anchor).toHaveAttribute("target", "_blank");
      expect(anchor).toHaveAttribute("rel", "noopener noreferrer");
    }
  });
});
