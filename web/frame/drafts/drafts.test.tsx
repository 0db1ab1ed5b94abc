import { StrictMode, useState } from "react";
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { z } from "zod";
import { useSession } from "@/frame/session";
import { renderWithProviders, stubApi, testAuth, testTenantContext, TEST_TENANT_ID, type ProvidersOptions } from "@/test";
import {
  confirmLeave,
  DISCARD_LABEL,
  DRAFT_MAX_CHARS,
  DRAFT_PREFIX,
  draftStorageKey,
  keptAmount,
  KeptDraftNotice,
  LEAVE_QUESTION,
  LEAVE_UNKEPT_QUESTION,
  RESTORED_NOTICE,
  UNKEPT_NOTICE,
  useKeptDraft,
} from "./index";
import { authStore } from "@/frame/api";
import { draftDocumentKey } from "./store";
import { TAB_GONE_MS, TAB_PREFIX } from "./tabs";

interface Doc {
  name: string;
  amount: bigint | null;
  /** A row key on screen: not kept, and not a change when it is numbered anew. */
  rows: { key: number; text: string }[];
}

const schema = z.object({ name: z.string(), amount: keptAmount.nullable(), rows: z.array(z.object({ text: z.string() })) });
const START: Doc = { name: "", amount: null, rows: [{ key: 1, text: "" }] };
let nextKey = 100;
const followed = vi.fn();

function Editor({ draftKey = "doc:new", start = START }: { draftKey?: string; start?: Doc }) {
  const [doc, setDoc] = useState(start);
  const { logout, login, selectTenant } = useSession();
  const kept = useKeptDraft(draftKey, doc, {
    schema,
    restore: (k) => setDoc({ ...k, rows: k.rows.map((r) => ({ ...r, key: ++nextKey })) }),
    isEmpty: (d) => d.name === "" && d.amount === null && d.rows.every((r) => r.text === ""),
  });
  return (
    <div>
      <KeptDraftNotice draft={kept} />
      <input aria-label="نام" value={doc.name} onChange={(e) => setDoc({ ...doc, name: e.target.value })} />
      <input
        aria-label="مبلغ"
        value={doc.amount?.toString() ?? ""}
        onChange={(e) => setDoc({ ...doc, amount: /^\d+$/.test(e.target.value) ? BigInt(e.target.value) : null })}
      />
      <button type="button" onClick={() => kept.saved()}>
        ذخیره
      </button>
      <button type="button" onClick={() => void logout()}>
        خروج
      </button>
      <button
        type="button"
        onClick={() => {
          login(testAuth);
          selectTenant(TEST_TENANT_ID);
        }}
      >
        ورود
      </button>
      {/* As the program's links do: the page changes in the link's own click. */}
      <a
        href="/elsewhere"
        onClick={(e) => {
          e.preventDefault();
          followed();
        }}
      >
        صفحه دیگر
      </a>
    </div>
  );
}

/** As the frame does: a page is drawn once the stored session is read. */
function Page(props: Parameters<typeof Editor>[0]) {
  const { ready, tenant } = useSession();
  return ready && tenant ? <Editor {...props} /> : null;
}

const open = (options: ProvidersOptions = {}, props: Parameters<typeof Editor>[0] = {}, strict = false) =>
  renderWithProviders(strict ? <StrictMode><Page {...props} /></StrictMode> : <Page {...props} />, options);

/** Opens the editor and waits until it is drawn. */
async function opened(...args: Parameters<typeof open>) {
  const result = open(...args);
  await screen.findByLabelText("نام");
  return result;
}
const keptKeys = () => Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX));
const KEY = draftStorageKey({ userId: testAuth.user.id, tenantId: TEST_TENANT_ID }, "doc:new");
const name = () => screen.getByLabelText("نام") as HTMLInputElement;
const amount = () => screen.getByLabelText("مبلغ") as HTMLInputElement;

/** Types a name and an amount and waits until they are kept. */
async function typeDraft(user: ReturnType<typeof open>["user"]) {
  await user.type(name(), "اجاره");
  await user.type(amount(), "12500000000000000000000");
  await waitFor(() => expect(localStorage.getItem(KEY)).toContain('"12500000000000000000000"'));
}

const leaveAsked = () => {
  const event = new Event("beforeunload", { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
};

afterEach(() => vi.restoreAllMocks());

describe("kept drafts", () => {
  // Strict mode opens every page twice while developing: the draft must survive that too.
  it.each([false, true])("keeps typing as it rests, puts it back on reopening with the notice, and discarding puts back the opening state (strict: %s)", async (strict) => {
    const first = await opened({}, {}, strict);
    await typeDraft(first.user);
    first.unmount();

    const { user } = await opened({}, {}, strict);
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(name().value).toBe("اجاره");
    expect(amount().value).toBe("12500000000000000000000");
    await user.click(screen.getByRole("button", { name: DISCARD_LABEL }));
    expect(name().value).toBe("");
    expect(amount().value).toBe("");
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(keptKeys()).toEqual([]);
    await new Promise((r) => setTimeout(r, 400));
    expect(keptKeys()).toEqual([]);
  });

  it("drops the draft when the document is saved; typing after the save is kept again", async () => {
    const first = await opened();
    await typeDraft(first.user);
    first.unmount();
    const { user, unmount } = await opened();
    await screen.findByText(RESTORED_NOTICE);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(keptKeys()).toEqual([]);
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(leaveAsked()).toBe(false);

    await user.type(name(), " مهر");
    expect(leaveAsked()).toBe(true);
    await waitFor(() => expect(localStorage.getItem(KEY)).toContain("اجاره مهر"));
    unmount();
    await opened();
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
  });

  it("a document opened with content keeps nothing until it is changed, and nothing once changed back", async () => {
    const start: Doc = { name: "سند ۷", amount: 500n, rows: [{ key: 1, text: "ردیف" }] };
    const { user } = await opened({}, { draftKey: "doc:7", start });
    await new Promise((r) => setTimeout(r, 400));
    expect(keptKeys()).toEqual([]);
    expect(leaveAsked()).toBe(false);
    await user.type(name(), "x");
    await waitFor(() => expect(keptKeys()).toHaveLength(1));
    await user.type(name(), "{Backspace}");
    await waitFor(() => expect(keptKeys()).toEqual([]));
    expect(leaveAsked()).toBe(false);
  });

  it.each<[string, boolean, ProvidersOptions]>([
    ["the same user in the same business", true, {}],
    ["another user of the business", false, { auth: { ...testAuth, user: { ...testAuth.user, id: "user-2" } } }],
    ["the same user in another business", false, { tenantId: "tenant-2" }],
  ])("%s sees the kept draft: %s", async (_who, shown, owner) => {
    const first = await opened();
    await typeDraft(first.user);
    first.unmount();
    await opened(owner);
    await screen.findByLabelText("نام");
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText(RESTORED_NOTICE) !== null).toBe(shown);
    expect(name().value).toBe(shown ? "اجاره" : "");
    // The draft of the first user stays for them.
    expect(localStorage.getItem(KEY)).toContain("اجاره");
  });

  it("stays through a logout, written at once even when typing has not rested, and comes back when the user logs in again", async () => {
    stubApi("post", "/auth/logout");
    const { user, unmount } = await opened();
    await user.type(name(), "پیش از خروج");
    await user.click(screen.getByRole("button", { name: "خروج" }));
    await waitFor(() => expect(localStorage.getItem("kelvaro.auth")).toBeNull());
    expect(localStorage.getItem(KEY)).toContain("پیش از خروج");
    unmount();
    await opened();
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(name().value).toBe("پیش از خروج");
  });

  it("a session that ends under the editor leaves the typing its user's, and logging in again puts nothing older over it", async () => {
    stubApi("post", "/auth/logout");
    stubApi("get", "/tenant", testTenantContext());
    const { user } = renderWithProviders(<Editor />);
    await user.type(name(), "الف");
    await waitFor(() => expect(localStorage.getItem(KEY)).toContain("الف"));
    await user.click(screen.getByRole("button", { name: "خروج" }));
    await waitFor(() => expect(localStorage.getItem("kelvaro.auth")).toBeNull());
    await user.type(name(), " ب");
    await waitFor(() => expect(localStorage.getItem(KEY)).toContain("الف ب"));
    expect(leaveAsked()).toBe(true);
    await user.click(screen.getByRole("button", { name: "ورود" }));
    await new Promise((r) => setTimeout(r, 400));
    expect(name().value).toBe("الف ب");
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(keptKeys()).toEqual([KEY]);
  });

  it.each<[string, string]>([
    ["not JSON", "{"],
    ["another version", JSON.stringify({ v: 2, draft: { name: "x", amount: null, rows: [] } })],
    ["no envelope", JSON.stringify({ name: "x", amount: null, rows: [] })],
    ["a member of another kind", JSON.stringify({ v: 1, draft: { name: 5, amount: null, rows: [] } })],
    ["an amount that is no whole number", JSON.stringify({ v: 1, draft: { name: "x", amount: "12.5", rows: [] } })],
    ["a row missing", JSON.stringify({ v: 1, draft: { name: "x", amount: null } })],
    ["over the bound", JSON.stringify({ v: 1, draft: { name: "x".repeat(DRAFT_MAX_CHARS), amount: null, rows: [] } })],
  ])("a stored value that is %s is thrown away, and the editor opens as new", async (_what, stored) => {
    localStorage.setItem(KEY, stored);
    await opened();
    await screen.findByLabelText("نام");
    expect(name().value).toBe("");
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("types on when the storage refuses to write or read, keeping nothing", async () => {
    const first = await opened();
    await screen.findByLabelText("نام");
    const write = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    await first.user.type(name(), "بدون جا");
    await waitFor(() => expect(write).toHaveBeenCalled());
    expect(name().value).toBe("بدون جا");
    expect(leaveAsked()).toBe(true);
    first.unmount();
    write.mockRestore();

    expect(keptKeys()).toEqual([]);

    // The session is read before the storage fails.
    const read = Storage.prototype.getItem;
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(function (this: Storage, key: string) {
      if (key.startsWith(DRAFT_PREFIX)) throw new DOMException("denied", "SecurityError");
      return read.call(this, key);
    });
    await opened();
    await screen.findByLabelText("نام");
    expect(name().value).toBe("");
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
  });

  it("asks before a link of the program takes the page away from unsaved typing", async () => {
    const confirm = vi.spyOn(window, "confirm");
    const { user } = await opened();
    const link = screen.getByRole("link", { name: "صفحه دیگر" });
    followed.mockClear();
    await user.click(link);
    expect(confirm).not.toHaveBeenCalled();
    expect(followed).toHaveBeenCalledTimes(1);
    expect(confirmLeave()).toBe(true);

    await user.type(name(), "x");
    confirm.mockReturnValueOnce(false);
    await user.click(link);
    expect(confirm).toHaveBeenCalledWith(LEAVE_QUESTION);
    expect(followed).toHaveBeenCalledTimes(1);

    confirm.mockReturnValueOnce(true);
    fireEvent.click(link);
    expect(followed).toHaveBeenCalledTimes(2);
  });

  /** Fills the storage (5,000,000 characters here) under `key` until about `room` are left. */
  const fill = (key: string, room: number) => {
    const used = Object.keys(localStorage).reduce((n, k) => n + k.length + (localStorage.getItem(k)?.length ?? 0), 0);
    localStorage.setItem(key, "x".repeat(5_000_000 - used - key.length - room));
  };

  it("says once that the typing could not be kept and does not promise it when leaving; with room again, it is kept", async () => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    const { user } = await opened();
    fill("kelvaro.other", 50);
    await user.type(name(), "بدون جا");
    expect(await screen.findByText(UNKEPT_NOTICE)).toBeInTheDocument();
    expect(screen.getAllByText(UNKEPT_NOTICE)).toHaveLength(1);
    expect(keptKeys()).toEqual([]);
    expect(confirmLeave()).toBe(false);
    expect(confirm).toHaveBeenLastCalledWith(LEAVE_UNKEPT_QUESTION);

    localStorage.removeItem("kelvaro.other");
    await user.type(name(), "!");
    await waitFor(() => expect(localStorage.getItem(KEY)).toContain("بدون جا!"));
    expect(screen.queryByText(UNKEPT_NOTICE)).toBeNull();
    expect(confirmLeave()).toBe(false);
    expect(confirm).toHaveBeenLastCalledWith(LEAVE_QUESTION);
  });

  it("gives way to the session when the storage is full, and the open editor writes its own draft again", async () => {
    const { user } = await opened();
    await typeDraft(user);
    const otherDoc = draftStorageKey({ userId: testAuth.user.id, tenantId: TEST_TENANT_ID }, "doc:9");
    fill(otherDoc, 2_000);
    authStore.set({ ...testAuth, accessToken: "a".repeat(3_000) });
    expect(authStore.get()?.accessToken).toHaveLength(3_000);
    expect(localStorage.getItem(otherDoc)).toBeNull();
    expect(localStorage.getItem(KEY)).toContain("اجاره");
  });

  describe("another tab", () => {
    const OTHER = "tab-other";
    const owner = { userId: testAuth.user.id, tenantId: TEST_TENANT_ID };
    const otherKey = draftStorageKey(owner, "doc:new", OTHER);
    const otherTab = (at: number, open: string[]) => localStorage.setItem(TAB_PREFIX + OTHER, JSON.stringify({ at, open }));
    const typedThere = () =>
      localStorage.setItem(otherKey, JSON.stringify({ v: 1, basis: null, at: Date.now(), draft: { name: "از زبانه دیگر", amount: null, rows: [] } }));

    it("holding the document open keeps its draft: not put back here, not removed by an empty editor, by typing or by a save here", async () => {
      typedThere();
      otherTab(Date.now(), [draftDocumentKey(owner, "doc:new")]);
      const empty = await opened();
      await new Promise((r) => setTimeout(r, 400));
      expect(name().value).toBe("");
      expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
      empty.unmount();
      expect(localStorage.getItem(otherKey)).toContain("از زبانه دیگر");

      const { user } = await opened();
      await typeDraft(user);
      expect(localStorage.getItem(otherKey)).toContain("از زبانه دیگر");
      await user.click(screen.getByRole("button", { name: "ذخیره" }));
      expect(localStorage.getItem(KEY)).toBeNull();
      expect(localStorage.getItem(otherKey)).toContain("از زبانه دیگر");
    });

    it.each<[string, () => void]>([
      ["closed", () => {}],
      ["gone without a word long ago", () => otherTab(Date.now() - TAB_GONE_MS - 1_000, [draftDocumentKey(owner, "doc:new")])],
      ["moved to another page", () => otherTab(Date.now(), [])],
    ])("that has %s leaves its draft to this tab, which takes it as its own", async (_how, state) => {
      typedThere();
      state();
      await opened();
      expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
      expect(name().value).toBe("از زبانه دیگر");
      expect(localStorage.getItem(otherKey)).toBeNull();
      expect(localStorage.getItem(KEY)).toContain("از زبانه دیگر");
    });
  });
});
