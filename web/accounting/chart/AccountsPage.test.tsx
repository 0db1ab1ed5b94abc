import { describe, expect, it } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { account, ACCOUNTS, contextWith, CURRENCIES } from "@/test/fixtures/ledger";
import type { Account } from "@/shared/account-lookups";
import { AccountsPage } from "./AccountsPage";
import { proposeCode, visibleAccounts } from "./tree";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

function open(accounts: Account[] = ACCOUNTS, permissions = ["accounting.accounts.manage"]) {
  stubApi("get", "/accounting/accounts", accounts);
  stubApi("get", "/finance/currencies", CURRENCIES);
  return renderWithProviders(
    <ToastProvider>
      <AccountsPage />
    </ToastProvider>,
    { tenant: contextWith(permissions) },
  );
}

const group = (code: string) => account({ id: `g${code}`, code, name: `گروه ${code}`, level: 1 });
const ledger = (code: string, parentId = "g1") => account({ id: `l${code}`, code, name: `کل ${code}`, level: 2, parentId });
const sub = (code: string, parentId: string) => account({ id: `s${code}`, code, name: `معین ${code}`, parentId });

describe("proposed codes", () => {
  it.each<[string, Account[], string | null, string]>([
    ["first group", [], null, "1"],
    ["after groups 1 to 3", [group("1"), group("2"), group("3")], null, "4"],
    ["first ledger under group 1", [group("1")], "g1", "11"],
    ["first subsidiary under 11", [group("1"), ledger("11")], "l11", "1101"],
    ["after 1101 and 1102", [group("1"), ledger("11"), sub("1101", "l11"), sub("1102", "l11")], "l11", "1103"],
    ["after 11 to 19, as numbers", [group("1"), ...["11", "12", "13", "14", "15", "16", "17", "18", "19"].map((c) => ledger(c))], "g1", "20"],
    ["9 and 10 compared as numbers", [group("9"), group("10")], null, "11"],
  ])("%s", (_name, accounts, parentId, code) => {
    const parent = parentId ? accounts.find((a) => a.id === parentId)! : null;
    expect(proposeCode(accounts, parent)).toBe(code);
  });
});

describe("rows shown", () => {
  it("collapses a branch, and a search ignores the collapse, folded as every picker folds", () => {
    const chart = [group("1"), ledger("11"), sub("1101", "l11"), group("2"), ledger("21", "g2")];
    const ids = (rows: Account[]) => rows.map((a) => a.code);
    expect(ids(visibleAccounts(chart, "", new Set(["g1"])))).toEqual(["1", "2", "21"]);
    expect(ids(visibleAccounts(chart, "", new Set(["l11"])))).toEqual(["1", "11", "2", "21"]);
    expect(ids(visibleAccounts(chart, "11", new Set(["g1"])))).toEqual(["11", "1101"]);
    expect(ids(visibleAccounts(chart, "۱۱", new Set()))).toEqual(["11", "1101"]);
    expect(ids(visibleAccounts(chart, "معین", new Set()))).toEqual(["1101"]);
    expect(ids(visibleAccounts(chart, "معين", new Set()))).toEqual(["1101"]);
    expect(ids(visibleAccounts(chart, "کل ۲۱", new Set()))).toEqual(["21"]);
  });
});

describe("chart of accounts page", () => {
  it("collapses by the name and searches by code", async () => {
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "دارایی‌های جاری" }));
    expect(screen.queryByText("صندوق")).toBeNull();
    expect(screen.getByText("◂")).toBeInTheDocument();
    await user.type(screen.getByLabelText("جستجو"), "۱۱");
    expect(screen.getByText("صندوق")).toBeInTheDocument();
    expect(screen.getByText("11")).toBeInTheDocument();
    expect(screen.queryByText("فروش کالا")).toBeNull();
  });

  it("creates a subsidiary account under its proposed code", async () => {
    const posts = stubApi("post", "/accounting/accounts", { id: "new" });
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "زیرحساب موجودی نقد" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("کد")).toHaveValue("1110");
    // The code is proposed; the dialog opens on the name.
    await waitFor(() => expect(within(dialog).getByLabelText("نام")).toHaveFocus());
    await user.clear(within(dialog).getByLabelText("کد"));
    await user.type(within(dialog).getByLabelText("کد"), "۱۱a۰۴");
    expect(within(dialog).getByLabelText("کد")).toHaveValue("1104");
    await user.type(within(dialog).getByLabelText("نام"), "تنخواه");
    await user.click(within(dialog).getByLabelText("تفصیلی الزامی است"));
    await user.click(within(dialog).getByLabelText("صندوق"));
    await user.click(within(dialog).getByLabelText("تفصیلی الزامی است"));
    expect(within(dialog).queryByLabelText("صندوق")).toBeNull();
    await user.selectOptions(within(dialog).getByLabelText("حساب ارزی"), "USD");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("ذخیره شد");
    expect(posts[0].body).toEqual({
      code: "1104",
      name: "تنخواه",
      parentId: "l11",
      requiresDetail: false,
      detailTypes: ["cashbox"],
      requiresCostCenter: false,
      currency: "USD",
    });
  });

  it("creates a group with its type and nature", async () => {
    const posts = stubApi("post", "/accounting/accounts", { id: "new" });
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "گروه جدید" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("کد")).toHaveValue("7");
    await user.type(within(dialog).getByLabelText("نام"), "هزینه‌ها");
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "expense");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ code: "7", parentId: null, type: "expense", nature: "debit" });
  });

  it("edits a system account without its code, never its type or nature", async () => {
    const chart = [...ACCOUNTS, account({ id: "sys", code: "2101", name: "حساب‌های پرداختنی", isSystem: true, systemKey: "payables" })];
    const patches = stubApi("patch", "/accounting/accounts/sys", {});
    const { user } = open(chart);
    const row = (await screen.findByText("حساب‌های پرداختنی")).closest("tr")!;
    expect(within(row).getByText("سیستمی")).toBeInTheDocument();
    expect(within(row).queryByRole("button", { name: "غیرفعال" })).toBeNull();
    await user.click(within(row).getByRole("button", { name: /ویرایش/ }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("کد")).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام"), " تجاری");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(patches).toHaveLength(1));
    expect(patches[0].body).toEqual({
      name: "حساب‌های پرداختنی تجاری",
      requiresDetail: false,
      detailTypes: [],
      requiresCostCenter: false,
      currency: null,
    });
  });

  it("deactivates an account and shows a refusal", async () => {
    const patches = stubError("patch", "/accounting/accounts/a-bank", 409, { message: "حساب گردش دارد" });
    const { user } = open();
    const row = (await screen.findByText("بانک ملت")).closest("tr")!;
    await user.click(within(row).getByRole("button", { name: "غیرفعال" }));
    expect(await screen.findByText("حساب گردش دارد")).toBeInTheDocument();
    expect(patches[0].body).toEqual({ isActive: false });
  });

  it("is read-only without the permission and shows a failed chart with a retry", async () => {
    stubError("get", "/accounting/accounts", 500, { message: "خطای سرور" });
    renderWithProviders(<AccountsPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "گروه جدید" })).toBeNull();
  });
});
