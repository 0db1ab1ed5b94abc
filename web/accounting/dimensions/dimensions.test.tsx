import { describe, expect, it } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { contextWith, COST_CENTERS } from "@/test/fixtures/ledger";
import { DimensionsPage } from "./DimensionsPage";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const ROWS = [
  { id: "cc1", name: "فروشگاه", revenue: "1000", cogs: "400", expense: "100", profit: "500" },
  { id: null, name: "بدون مرکز هزینه", revenue: "0", cogs: "0", expense: "300", profit: "-300" },
];

function open(permissions = ["accounting.accounts.manage"]) {
  return renderWithProviders(
    <ToastProvider>
      <DimensionsPage />
    </ToastProvider>,
    { tenant: contextWith(permissions) },
  );
}

describe("cost centres and projects", () => {
  it("adds a cost centre with its code as typed and empties the form", async () => {
    stubApi("get", "/accounting/cost-centers", COST_CENTERS);
    stubApi("get", "/accounting/projects", []);
    stubApi("get", "/finance/dimension-report", []);
    const posts = stubApi("post", "/accounting/cost-centers", { id: "cc9" });
    const { user } = open();
    expect(await screen.findByText("پروژه‌ها تعریف نشده")).toBeInTheDocument();
    const form = screen.getByRole("form", { name: "افزودن به مراکز هزینه" });
    const add = within(form).getByRole("button", { name: "افزودن" });
    await user.type(within(form).getByLabelText("کد"), " ۰۱-A");
    expect(add).toBeDisabled();
    await user.type(within(form).getByLabelText("نام"), "کارگاه");
    await user.click(add);
    expect(await screen.findByText("ثبت شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ code: " ۰۱-A", name: "کارگاه" });
    expect(within(form).getByLabelText("نام")).toHaveValue("");
  });

  it("toggles an entry and shows a failed list as an error with a retry", async () => {
    stubApi("get", "/accounting/cost-centers", COST_CENTERS);
    stubError("get", "/accounting/projects", 500, { message: "خطای پروژه‌ها" });
    stubApi("get", "/finance/dimension-report", []);
    const patches = stubApi("patch", "/accounting/cost-centers/cc2", {});
    const { user } = open();
    expect(await screen.findByText("خطای پروژه‌ها")).toBeInTheDocument();
    expect(screen.queryByText("پروژه‌ها تعریف نشده")).toBeNull();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "فعال انبار" }));
    await waitFor(() => expect(patches).toHaveLength(1));
    expect(patches[0].body).toEqual({ isActive: true });
  });

  it("breaks the profit down by either dimension, the row without one in grey", async () => {
    stubApi("get", "/accounting/cost-centers", []);
    stubApi("get", "/accounting/projects", []);
    const calls = stubApi("get", "/finance/dimension-report", ROWS);
    const { user } = open([]);
    expect(await screen.findByText("بدون مرکز هزینه")).toHaveClass("text-gray-500");
    expect(screen.getByText("مراکز هزینه تعریف نشده")).toBeInTheDocument();
    expect(screen.queryByRole("form")).toBeNull();
    expect(Object.fromEntries(calls[0].url.searchParams)).toEqual({ fiscalYearId: "fy-1404", dimension: "costCenter" });
    expect(screen.getByText("-۳۰۰").closest("td")).toHaveClass("text-red-600");
    await user.selectOptions(screen.getByLabelText("بعد گزارش"), "project");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("dimension")).toBe("project"));
    expect(screen.getByRole("columnheader", { name: "پروژه" })).toBeInTheDocument();
  });
});
