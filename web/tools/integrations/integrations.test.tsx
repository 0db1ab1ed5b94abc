import { describe, expect, it, vi } from "vitest";
import { screen } from "@testing-library/react";
import { renderWithProviders } from "@/test";
import { ToastProvider } from "@/frame/ui";
import { CodeBlock, OneTimeSecret, PUBLIC_API, codeSamples, feedUrl, siteAddressText, websiteScript } from "./index";

const clipboard = vi.hoisted(() => ({ ok: true, written: [] as string[] }));
vi.mock("@/frame/ui/clipboard", () => ({
  copyToClipboard: async (text: string) => {
    clipboard.written.push(text);
    return clipboard.ok;
  },
}));

describe("integrations vocabulary", () => {
  it("builds feed addresses with the key encoded, and drops the scheme of site addresses", () => {
    expect(feedUrl("torob", "a&b=c")).toBe(`${PUBLIC_API}/feeds/torob.json?key=a%26b%3Dc`);
    expect(feedUrl("digikala", "k")).toBeNull();
    expect(siteAddressText("HTTPS://shop.example/")).toBe("shop.example/");
  });

  it("puts the key into every sample and the script", () => {
    const samples = codeSamples("kv_sec_1.abc");
    expect(Object.keys(samples)).toEqual(["cURL", "JavaScript", "PHP", "Python", "C#"]);
    for (const text of Object.values(samples)) expect(text).toContain("kv_sec_1.abc");
    expect(websiteScript('k"<x')).toContain('data-key="k&quot;&lt;x"');
  });
});

describe("CodeBlock and OneTimeSecret", () => {
  it.each([
    [true, "کپی شد"],
    [false, "کپی خودکار ممکن نشد؛ متن را انتخاب و کپی کنید"],
  ])("copies the shown tab; clipboard ok %s → %s", async (ok, notice) => {
    clipboard.ok = ok;
    clipboard.written = [];
    const { user } = renderWithProviders(
      <ToastProvider>
        <CodeBlock label="نمونه" samples={{ A: "first", B: "second" }} />
      </ToastProvider>,
    );
    await user.click(screen.getByRole("tab", { name: "B" }));
    await user.click(screen.getByRole("button", { name: "کپی" }));
    expect(clipboard.written).toEqual(["second"]);
    expect(await screen.findByText(notice)).toBeInTheDocument();
  });

  it("shows the secret once and stores nothing", async () => {
    const onClose = vi.fn();
    const { user } = renderWithProviders(<OneTimeSecret title="کلید ساخته شد" warning="این کلید فقط همین یک بار نمایش داده می‌شود." label="API Key" secret="kv_sec_x.y" onClose={onClose} />);
    expect(screen.getByText("kv_sec_x.y")).toBeInTheDocument();
    expect(screen.getByText("این کلید فقط همین یک بار نمایش داده می‌شود.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ذخیره کردم" }));
    expect(onClose).toHaveBeenCalled();
    expect(JSON.stringify({ ...localStorage })).not.toContain("kv_sec_x.y");
    expect(JSON.stringify({ ...sessionStorage })).not.toContain("kv_sec_x.y");
  });
});
