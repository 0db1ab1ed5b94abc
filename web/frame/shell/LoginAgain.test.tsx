import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useState } from "react";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { apiRequest, authStore, TENANT_KEY } from "@/frame/api";
import { Button, Card, Field, Input, ToastProvider, useBusyAction } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testAuth } from "@/test";
import { FrameLayout } from "./FrameLayout";

const nav = vi.hoisted(() => {
  const replace = vi.fn();
  const push = vi.fn();
  return { replace, push, router: { replace, push, back: vi.fn(), forward: vi.fn(), refresh: vi.fn(), prefetch: vi.fn() } };
});
vi.mock("next/navigation", () => ({ useRouter: () => nav.router, usePathname: () => "/notes" }));
vi.mock("@/frame/menu/routes.generated", () => ({ MENU_ROUTES_PRESENT: ["/"] }));
vi.mock("@/frame/search", () => ({ HelpLayer: ({ children }: { children: React.ReactNode }) => children }));

/** A page with typing on it and an action that sends it. */
function NotePage() {
  const [title, setTitle] = useState("");
  const [text, setText] = useState("");
  const { busy, run } = useBusyAction();
  return (
    <Card title="یادداشت سفر">
      <Field label="عنوان">
        <Input value={title} onChange={(e) => setTitle(e.target.value)} />
      </Field>
      <Field label="شرح">
        <Input value={text} onChange={(e) => setText(e.target.value)} />
      </Field>
      <Button
        loading={busy === "save"}
        onClick={() =>
          void run("save", async () => {
            await apiRequest("/notes", { method: "POST", body: { title, text } });
            return "ثبت شد";
          })
        }
      >
        ثبت
      </Button>
    </Card>
  );
}

const renewedByLogin = { accessToken: "access-2", refreshToken: "refresh-2", user: testAuth.user };
const otherUser = { accessToken: "access-b", refreshToken: "refresh-b", user: { id: "user-2", fullName: "رضا کریمی", mobile: "09350000000" } };

/** The service: the refresh token is refused; notes are taken only with a token given by a login. */
function stubService(loginAnswer: object) {
  stubApi("get", "/support/announcements", []);
  const refreshes = stubError("post", "/auth/refresh", 401, { message: "invalid refresh token" });
  const notes = stubApi("post", "/notes", (call) =>
    call.headers.get("authorization") === "Bearer access-1"
      ? HttpResponse.json({ message: "توکن منقضی شده" }, { status: 401 })
      : { id: "n-1" },
  );
  const logins = stubApi("post", "/auth/login", loginAnswer);
  const logouts = stubApi("post", "/auth/logout");
  return { refreshes, notes, logins, logouts };
}

async function typeAndSave() {
  const r = renderWithProviders(
    <ToastProvider>
      <FrameLayout>
        <NotePage />
      </FrameLayout>
    </ToastProvider>,
  );
  await r.user.type(await screen.findByLabelText("عنوان"), "تور کیش");
  await r.user.type(screen.getByLabelText("شرح"), "چهار نفر، سه شب");
  await r.user.click(screen.getByRole("button", { name: "ثبت" }));
  const dialog = await screen.findByRole("dialog", { name: "ورود دوباره" });
  return { ...r, dialog };
}

beforeEach(() => nav.replace.mockReset());
afterEach(() => vi.clearAllMocks());

describe("a session that ends under a page with typing", () => {
  it("is taken up again over the page: the typing stays and the action goes through", async () => {
    const service = stubService(renewedByLogin);
    const { user, dialog } = await typeAndSave();

    // The same user, the password asked.
    expect(within(dialog).getByLabelText("شماره موبایل")).toHaveValue(testAuth.user.mobile);
    const password = within(dialog).getByLabelText("رمز عبور");
    expect(password).toHaveFocus();
    await user.type(password, "secret-1");
    await user.click(within(dialog).getByRole("button", { name: "ورود" }));

    expect(await screen.findByText("ثبت شد")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "ورود دوباره" })).toBeNull();
    expect(screen.getByLabelText("عنوان")).toHaveValue("تور کیش");
    expect(screen.getByLabelText("شرح")).toHaveValue("چهار نفر، سه شب");
    expect(service.refreshes).toHaveLength(1);
    expect(service.logins.map((c) => c.body)).toEqual([
      { mobile: testAuth.user.mobile, password: "secret-1", deviceName: navigator.platform || "مرورگر" },
    ]);
    expect(service.notes.map((c) => [c.headers.get("authorization"), c.body])).toEqual([
      ["Bearer access-1", { title: "تور کیش", text: "چهار نفر، سه شب" }],
      ["Bearer access-2", { title: "تور کیش", text: "چهار نفر، سه شب" }],
    ]);
    expect(authStore.get()).toEqual(renewedByLogin);
    expect(service.logouts).toHaveLength(0);
    expect(nav.replace).not.toHaveBeenCalled();
  });

  it.each([
    {
      way: "leaving with خروج",
      act: async (user: ReturnType<typeof renderWithProviders>["user"], dialog: HTMLElement) =>
        user.click(within(dialog).getByRole("button", { name: "خروج" })),
      target: "/login",
      stored: null,
      logouts: 1,
    },
    {
      way: "logging in as another user",
      act: async (user: ReturnType<typeof renderWithProviders>["user"], dialog: HTMLElement) => {
        const mobile = within(dialog).getByLabelText("شماره موبایل");
        await user.clear(mobile);
        await user.type(mobile, otherUser.user.mobile);
        expect(within(dialog).getByText("ورود با شماره دیگر این صفحه را می‌بندد.")).toBeInTheDocument();
        await user.type(within(dialog).getByLabelText("رمز عبور"), "secret-b");
        await user.click(within(dialog).getByRole("button", { name: "ورود" }));
      },
      target: "/businesses",
      stored: otherUser,
      logouts: 0,
    },
  ])("$way leaves the page and sends none of it again", async ({ act, target, stored, logouts }) => {
    const service = stubService(otherUser);
    const { user, dialog } = await typeAndSave();
    await act(user, dialog);

    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith(target));
    expect(screen.queryByLabelText("شرح")).toBeNull();
    expect(service.notes).toHaveLength(1);
    expect(service.logouts).toHaveLength(logouts);
    expect(authStore.get()).toEqual(stored);
    expect(localStorage.getItem(TENANT_KEY)).toBeNull();
  });
});
