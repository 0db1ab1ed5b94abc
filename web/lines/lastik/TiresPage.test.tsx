import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { TiresPage, dotText, type TyreRow } from "./TiresPage";

const TYRE: TyreRow = {
  id: "t1",
  name: "بارز P648",
  brand: "بارز",
  size: "205/55R16",
  price: "32000000",
  dots: [
    { dot: "2324", qty: 4, state: "fresh", months: 6 },
    { dot: "0519", qty: 2, state: "unknown", months: null },
  ],
};

describe("tyres by size", () => {
  it("writes each date code with its age only when known", () => {
    expect(dotText(TYRE.dots[0])).toBe("2324 × ۴ — تازه (۶ ماه)");
    expect(dotText(TYRE.dots[1])).toBe("0519 × ۲ — نامشخص");
  });

  it("asks with the trimmed size and without one once the box is cleared", async () => {
    const asks = stubApi("get", "/lastik/tires", [TYRE, { ...TYRE, id: "t2", name: "کویر", dots: [] }]);
    const { user } = renderWithProviders(<TiresPage />);
    expect(await screen.findByText("0519 × ۲ — نامشخص")).toHaveClass("bg-amber-100");
    expect(screen.getByText("ناموجود")).toBeInTheDocument();
    const box = screen.getByLabelText("سایز لاستیک");
    await user.type(box, " 205/55R16 ");
    await waitFor(() => expect(asks.at(-1)!.url.searchParams.get("size")).toBe("205/55R16"));
    await user.clear(box);
    await waitFor(() => expect(asks.at(-1)!.url.searchParams.has("size")).toBe(false));
  });

  it.each([
    ["no tyre at all", "", "لاستیکی ثبت نشده"],
    ["no tyre of the size typed", "195/65R15", "لاستیکی با این سایز نیست"],
  ])("an empty answer for %s says so and links to defining a tyre", async (_name, size, title) => {
    stubApi("get", "/lastik/tires", []);
    const { user } = renderWithProviders(<TiresPage />);
    if (size) await user.type(screen.getByLabelText("سایز لاستیک"), size);
    expect(await screen.findByText(title)).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "تعریف لاستیک" })).toHaveAttribute("href", "/inventory/item");
  });

  it("offers a retry after a failed lookup", async () => {
    const asks = stubError("get", "/lastik/tires", 500, { message: "خطا" });
    renderWithProviders(<TiresPage />);
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(asks).toHaveLength(1);
  });
});
