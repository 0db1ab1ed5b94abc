import { afterEach, describe, expect, it, vi } from "vitest";
import { gunzipSync, gzipSync } from "node:zlib";
import { act, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { TENANT_KEY } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { todayIso } from "@/frame/inputs/dates";
import { DOWNLOAD_STALL_MS } from "@/shared/spreadsheet";
import { renderWithProviders, stubApi, stubError, TEST_TENANT_ID, testTenantContext } from "@/test";
import { BackupPage, backupSizeText, bytesToBase64, BASE64_SLICE } from "./index";

const nav = vi.hoisted(() => ({ replace: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => ({ replace: nav.replace, push: vi.fn() }) }));

const renderPage = () => renderWithProviders(<ToastProvider><BackupPage /></ToastProvider>);

describe("base64 and sizes", () => {
  it("encodes across a slice boundary exactly as a one-step encoding", () => {
    const bytes = new Uint8Array(BASE64_SLICE * 2 + 7).map((_, i) => (i * 31) % 256);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString("base64"));
    expect(bytesToBase64(new Uint8Array([0xff, 0]))).toBe("/wA=");
  });

  it.each([
    [1_048_576, "۱۰۲۴ کیلوبایت"],
    [1_048_577, "۱٫۰ مگابایت"],
    [100, "۱ کیلوبایت"],
  ])("%i bytes → %s", (bytes, text) => expect(backupSizeText(bytes)).toBe(text));
});

describe("backup page", () => {
  it("restores an uploaded file without the tenant header and lands on the new business", async () => {
    stubApi("get", "/backup/snapshots", []);
    const restore = stubApi("post", "/backup/restore", { tenantId: "t-new" });
    stubApi("get", "/tenant", testTenantContext());
    const { user } = renderPage();
    await screen.findByText("هنوز نسخه ابری گرفته نشده");
    await user.upload(screen.getByLabelText("فایل پشتیبان (.json.gz)"), new File([new Uint8Array([1, 2, 250])], "b.json.gz"));
    await user.click(screen.getByRole("button", { name: "بازیابی" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/"));
    expect(restore[0].body).toEqual({ file: "AQL6" });
    expect(restore[0].headers.get("x-tenant-id")).toBeNull();
    expect(localStorage.getItem(TENANT_KEY)).toBe(JSON.stringify("t-new"));
    expect(await screen.findByText("بازیابی انجام شد؛ کسب‌وکار جدید ساخته شد")).toBeInTheDocument();
  });

  it("chooses the file with a Persian button reached by the keyboard, shows its name and sends the last one chosen", async () => {
    stubApi("get", "/backup/snapshots", []);
    const restore = stubApi("post", "/backup/restore", { tenantId: "t-new" });
    stubApi("get", "/tenant", testTenantContext());
    const { user } = renderPage();
    await screen.findByText("هنوز نسخه ابری گرفته نشده");
    const input = screen.getByLabelText("فایل پشتیبان (.json.gz)") as HTMLInputElement;
    const field = within(input.parentElement!);
    const choose = field.getByRole("button", { name: "انتخاب فایل" });
    expect(field.getByText("فایلی انتخاب نشده")).toBeInTheDocument();
    expect(choose).toHaveAccessibleDescription("فایلی انتخاب نشده");
    expect(screen.getByRole("button", { name: "بازیابی" })).toBeDisabled();
    // The browser's own box is out of the tab order; the button opens it, by Enter too.
    expect(input.tabIndex).toBe(-1);
    const opened = vi.spyOn(input, "click").mockImplementation(() => {});
    choose.focus();
    await user.keyboard("{Enter}");
    expect(opened).toHaveBeenCalledTimes(1);
    opened.mockRestore();

    await user.upload(input, new File([new Uint8Array([1])], "old.json.gz"));
    await user.upload(input, new File([new Uint8Array([1, 2, 250])], "نسخه ۱۴۰۵.json.gz"));
    expect(field.getByText("نسخه ۱۴۰۵.json.gz")).toBeInTheDocument();
    expect(field.queryByText("old.json.gz")).toBeNull();
    await user.click(screen.getByRole("button", { name: "بازیابی" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/"));
    expect(restore).toHaveLength(1);
    expect(restore[0].body).toEqual({ file: "AQL6" });
    expect(await screen.findByText("بازیابی انجام شد؛ کسب‌وکار جدید ساخته شد")).toBeInTheDocument();
  });

  it("restores a cloud copy with the tenant header after the question, and not after Cancel", async () => {
    stubApi("get", "/backup/snapshots", [{ id: "s1", createdAt: "2025-01-02T10:00:00Z", kind: "auto", sizeBytes: 2048, rows: 12345 }]);
    const restore = stubApi("post", "/backup/snapshots/s1/restore", { tenantId: "t-2" });
    stubApi("get", "/tenant", testTenantContext());
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { user } = renderPage();
    expect(await screen.findByText("۱۲٬۳۴۵")).toBeInTheDocument();
    const row = screen.getByRole("row", { name: /۱۲٬۳۴۵/ });
    await user.click(within(row).getByRole("button", { name: "بازیابی" }));
    expect(restore).toHaveLength(0);
    await user.click(within(row).getByRole("button", { name: "بازیابی" }));
    await waitFor(() => expect(restore).toHaveLength(1));
    expect(restore[0].body).toEqual({});
    expect(restore[0].headers.get("x-tenant-id")).toBe(TEST_TENANT_ID);
    confirm.mockRestore();
  });

  it("draws a copy without its size or row count with a dash, and refuses a list whose copies carry no time", async () => {
    stubApi("get", "/backup/snapshots", [{ id: "s1", createdAt: "2025-01-02T10:00:00Z", kind: "manual" }]);
    const { unmount } = renderPage();
    const row = await screen.findByRole("row", { name: /دستی/ });
    expect(within(row).getAllByText("—")).toHaveLength(2);
    expect(row.textContent).not.toMatch(/NaN|undefined/);
    unmount();

    stubApi("get", "/backup/snapshots", [{ id: "s1", kind: "auto", sizeBytes: 2048, rows: 1 }]);
    renderPage();
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("shows the caller's failure text for a refused download and saves nothing", async () => {
    stubApi("get", "/backup/snapshots", []);
    stubApi("get", "/backup/export", () => HttpResponse.json({ message: "x" }, { status: 500 }));
    const create = vi.fn(() => "blob:x");
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: vi.fn() });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "دانلود پشتیبان" }));
    expect(await screen.findByText("دریافت پشتیبان ناموفق بود")).toBeInTheDocument();
    expect(create).not.toHaveBeenCalled();
  });

  it.each<[string, () => Response]>([
    ["a dropped connection", () => HttpResponse.error()],
    ["a body cut short of its length", () => new HttpResponse(new Uint8Array(100), { headers: { "content-length": "327233" } })],
  ])("shows the backup's failure text for %s and saves nothing", async (_case, reply) => {
    stubApi("get", "/backup/snapshots", []);
    stubApi("get", "/backup/export", reply);
    const create = vi.fn(() => "blob:x");
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: vi.fn() });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "دانلود پشتیبان" }));
    expect(await screen.findByText("دریافت پشتیبان ناموفق بود")).toBeInTheDocument();
    expect(screen.queryByText(/fetch/i)).toBeNull();
    expect(create).not.toHaveBeenCalled();
  });

  it("shows a failed restore's message and stays", async () => {
    stubApi("get", "/backup/snapshots", []);
    stubError("post", "/backup/restore", 400, { message: "فایل معتبر نیست" });
    const { user } = renderPage();
    await user.upload(await screen.findByLabelText("فایل پشتیبان (.json.gz)"), new File(["x"], "b.gz"));
    await user.type(screen.getByLabelText("نام کسب‌وکار بازیابی‌شده"), "نو");
    await user.click(screen.getByRole("button", { name: "بازیابی" }));
    expect(await screen.findByText("فایل معتبر نیست")).toBeInTheDocument();
    expect(nav.replace).not.toHaveBeenCalledWith("/x");
  });
});

describe("a backup download is saved only when it is a backup", () => {
  const document = JSON.stringify({ items: [{ id: "i1", name: "بلیت کیش" }], persons: [], cheques: [] });
  const packed = gzipSync(document);
  const half = packed.subarray(0, packed.length >> 1);

  /** Catches what the page hands the browser to save. */
  function saving() {
    const saved: { blob: Blob; name: string }[] = [];
    let last: Blob | null = null;
    Object.assign(URL, {
      createObjectURL: vi.fn((blob: Blob) => ((last = blob), "blob:backup")),
      revokeObjectURL: vi.fn(),
    });
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      saved.push({ blob: last!, name: this.download });
    });
    return saved;
  }
  afterEach(() => vi.restoreAllMocks());

  const answer = (body: BodyInit | null, headers: Record<string, string> = {}) => () => new HttpResponse(body, { headers });

  it.each<{ name: string; reply: () => Response; kept: boolean }>([
    { name: "a whole gzip of a JSON document", reply: answer(packed, { "content-type": "application/gzip", "content-length": String(packed.length) }), kept: true },
    {
      name: "the document compressed only on the way (Content-Encoding)",
      reply: answer(packed, { "content-type": "application/json", "content-encoding": "gzip", "content-length": String(packed.length) }),
      kept: true,
    },
    { name: "a connection closed early, no length given", reply: answer(half, { "content-type": "application/gzip" }), kept: false },
    { name: "a length shorter than the body", reply: answer(packed, { "content-type": "application/gzip", "content-length": String(half.length) }), kept: false },
    { name: "a gzip whose inside is not JSON", reply: answer(gzipSync("<html>login</html>"), { "content-type": "application/gzip" }), kept: false },
    { name: "an HTML page", reply: answer("<!doctype html><html><body>ورود به شبکه</body></html>", { "content-type": "text/html" }), kept: false },
    { name: "the service's error in JSON", reply: answer('{"statusCode":500,"message":"Internal server error"}', { "content-type": "application/json" }), kept: false },
    { name: "an empty answer", reply: answer(null), kept: false },
  ])("$name: saved $kept", async ({ reply, kept }) => {
    stubApi("get", "/backup/snapshots", []);
    stubApi("get", "/backup/export", reply);
    const saved = saving();
    const { user } = renderPage();
    const button = await screen.findByRole("button", { name: "دانلود پشتیبان" });
    await user.click(button);
    await waitFor(() => expect(button).toBeEnabled());
    if (!kept) {
      expect(await screen.findByText("دریافت پشتیبان ناموفق بود")).toBeInTheDocument();
      expect(saved).toEqual([]);
      return;
    }
    expect(screen.queryByText("دریافت پشتیبان ناموفق بود")).toBeNull();
    expect(saved.map((file) => file.name)).toEqual([`kelvaro-backup-${todayIso()}.json.gz`]);
    // The file is a gzip of the document, whichever way it came.
    const bytes = Buffer.from(await saved[0].blob.arrayBuffer());
    expect(gunzipSync(bytes).toString()).toBe(document);
  });

  it("checks a cloud copy too, and names a good one by its day", async () => {
    stubApi("get", "/backup/snapshots", [{ id: "s1", createdAt: "2025-01-02T10:00:00Z", kind: "auto", sizeBytes: 2048, rows: 12 }]);
    const copies = stubApi("get", "/backup/snapshots/s1/download", answer("<html>502</html>", { "content-type": "text/html" }));
    const saved = saving();
    const { user } = renderPage();
    const download = await screen.findByRole("button", { name: /^دانلود نسخه / });
    await user.click(download);
    expect(await screen.findByText("دریافت نسخه ناموفق بود")).toBeInTheDocument();
    expect(saved).toEqual([]);

    stubApi("get", "/backup/snapshots/s1/download", answer(packed, { "content-type": "application/gzip" }));
    await user.click(download);
    await waitFor(() => expect(saved.map((file) => file.name)).toEqual(["kelvaro-backup-2025-01-02.json.gz"]));
    expect(copies).toHaveLength(1);
  });

  describe("a download that stalls", () => {
    afterEach(() => vi.useRealTimers());

    it("fails after the time limit with no bytes, frees its button and saves nothing", async () => {
      vi.useFakeTimers({ shouldAdvanceTime: true });
      stubApi("get", "/backup/snapshots", []);
      // Some bytes, then nothing more: the connection stays open.
      const calls = stubApi("get", "/backup/export", () => new HttpResponse(new ReadableStream({ start: (c) => c.enqueue(half) })));
      const saved = saving();
      const { user } = renderPage();
      const button = await screen.findByRole("button", { name: "دانلود پشتیبان" });
      await user.click(button);
      await waitFor(() => expect(calls).toHaveLength(1));
      await act(() => vi.advanceTimersByTimeAsync(DOWNLOAD_STALL_MS / 2));
      expect(button).toBeDisabled();

      await act(() => vi.advanceTimersByTimeAsync(DOWNLOAD_STALL_MS / 2 + 100));
      expect(await screen.findByText("دریافت پشتیبان ناموفق بود")).toBeInTheDocument();
      expect(button).toBeEnabled();
      expect(saved).toEqual([]);
    });
  });
});
