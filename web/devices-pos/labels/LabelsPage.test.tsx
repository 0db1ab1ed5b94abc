import { describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi } from "@/test";
import { searchOf, stubHeld } from "@/test/held";
import { LabelsPage } from "./index";

const ITEMS = [
  { id: "i-13", code: "K-1", name: "شیر پرچرب", barcodes: [{ barcode: "6260100012345" }, { barcode: "999" }], salePrice: "125000" },
  { id: "i-12", code: "626010001234", name: "ماست", barcodes: [], salePrice: "48000" },
  { id: "i-fa", code: "کد۱", name: "پنیر محلی", salePrice: "90000" },
];

function stubItems() {
  return stubApi("get", "/items", ({ url }) => {
    const search = url.searchParams.get("search") ?? "";
    return { items: ITEMS.filter((i) => i.name.includes(search)), total: ITEMS.length };
  });
}

async function add(user: UserEvent, name: string) {
  const box = screen.getByRole("combobox", { name: "افزودن کالا" });
  await user.click(box);
  await user.keyboard(name);
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

const labels = () => within(screen.getByTestId("label-sheet")).queryAllByTestId("label");

// Start patterns after the 10-module quiet zone: start B is 2-1-1-2-1-4, start C is 2-1-1-2-3-2.
const START_B = "M10,0h2v40h-2zM13,0h1v40h-1zM16,0h1v40h-1z";
const START_C = "M10,0h2v40h-2zM13,0h1v40h-1zM16,0h3v40h-3z";

describe("barcode labels", () => {
  it("draws each label from the first barcode or the code, in set C only for an even all-digit code", async () => {
    const calls = stubItems();
    const { user } = renderWithProviders(<LabelsPage />);
    expect(screen.getByRole("button", { name: "چاپ" })).toBeDisabled();
    await add(user, "شیر پرچرب");
    await add(user, "ماست");
    expect(calls.at(-1)!.url.searchParams.get("take")).toBe("20");

    const [milk, yogurt] = labels();
    // 13 digits: starts in set B.
    expect(within(milk).getByText("6260100012345")).toBeInTheDocument();
    expect(within(milk).getByText("آژانس نمونه")).toBeInTheDocument();
    expect(within(milk).getByText("۱۲۵٬۰۰۰ ریال")).toBeInTheDocument();
    const milkPath = milk.querySelector("svg path")!.getAttribute("d")!;
    expect(milkPath.startsWith(START_B)).toBe(true);
    // 12 digits: set C throughout.
    expect(within(yogurt).getByText("626010001234")).toBeInTheDocument();
    const yogurtSvg = yogurt.querySelector("svg")!;
    expect(yogurtSvg.querySelector("path")!.getAttribute("d")!.startsWith(START_C)).toBe(true);
    expect(yogurtSvg.getAttribute("preserveAspectRatio")).toBe("none");
    // 10 + start 11 + six pairs × 11 + check 11 + stop 13 + 10 quiet modules.
    expect(yogurtSvg.getAttribute("viewBox")).toBe("0 0 121 40");
  });

  it("prints a label without a barcode for a code outside ASCII", async () => {
    stubItems();
    const { user } = renderWithProviders(<LabelsPage />);
    await add(user, "پنیر محلی");
    const [cheese] = labels();
    expect(within(cheese).getByText("کد۱")).toBeInTheDocument();
    expect(cheese.querySelector("svg")).toBeNull();
    expect(screen.queryByText("فقط کاراکترهای ASCII در بارکد مجاز است")).not.toBeInTheDocument();
  });

  it.each<[string, Record<string, unknown>]>([
    ["no price", { salePrice: null }],
    ["a price left out", {}],
    ["a price of zero", { salePrice: "0" }],
  ])("prints no price line for an item with %s", async (_name, price) => {
    stubApi("get", "/items", { items: [{ id: "i-n", code: "N-1", name: "نان", barcodes: [], ...price }, ITEMS[1]], total: 2 });
    const { user } = renderWithProviders(<LabelsPage />);
    await add(user, "نان");
    await add(user, "ماست");
    const [bread, yogurt] = labels();
    expect(within(bread).getByText("N-1")).toBeInTheDocument();
    expect(bread.textContent).not.toContain("ریال");
    expect(within(yogurt).getByText("۴۸٬۰۰۰ ریال")).toBeInTheDocument();
  });

  it("repeats labels by count, adds the same item twice, and switches price and size for all", async () => {
    stubItems();
    const print = vi.spyOn(window, "print").mockImplementation(() => undefined);
    const { user } = renderWithProviders(<LabelsPage />);
    await add(user, "ماست");
    await add(user, "ماست");
    expect(screen.getAllByTestId("label-row")).toHaveLength(2);

    const [first] = screen.getAllByLabelText("تعداد");
    await user.type(first, "0");
    expect(labels()).toHaveLength(11);
    // An empty box or a count below 1 stands for one label.
    await user.clear(first);
    expect(labels()).toHaveLength(2);
    await user.type(first, "0");
    expect(labels()).toHaveLength(2);
    await user.tab();
    expect(first).toHaveValue(1);
    await user.clear(first);
    await user.type(first, "3");
    expect(labels()).toHaveLength(4);

    await user.click(screen.getByLabelText("نمایش قیمت"));
    expect(screen.queryByText("۴۸٬۰۰۰ ریال")).not.toBeInTheDocument();

    const size = screen.getByLabelText("اندازه لیبل");
    expect(Array.from((size as HTMLSelectElement).options, (o) => o.text)).toEqual([
      "۴۰×۲۵ میلی‌متر",
      "۵۰×۳۰ میلی‌متر",
      "۶۰×۴۰ میلی‌متر",
    ]);
    expect(labels()[0]).toHaveStyle({ width: "40mm", height: "25mm" });
    await user.selectOptions(size, "60x40");
    expect(labels().every((l) => l.style.width === "60mm" && l.style.height === "40mm")).toBe(true);

    await user.click(screen.getAllByRole("button", { name: "حذف" })[1]);
    expect(labels()).toHaveLength(3);
    await user.click(screen.getByRole("button", { name: "چاپ" }));
    expect(print).toHaveBeenCalledTimes(1);
    print.mockRestore();
  });
});

describe("barcode labels: a burst of scans", () => {
  it("adds one row per code, in the order scanned while the answers were held, the box emptied and focused", async () => {
    // Each answer holds every item: the scanned one is the one whose barcode or code is the code.
    const search = stubHeld("get", "/items", () => ({ items: ITEMS, total: ITEMS.length }), searchOf);
    const { user } = renderWithProviders(<LabelsPage />);
    const box = screen.getByRole("combobox", { name: "افزودن کالا" });
    await user.click(box);
    await user.keyboard("626010001234{Enter}6260100012345{Enter}999{Enter}");
    expect(box).toHaveValue("");
    await search.release("999", "6260100012345", "626010001234");
    await waitFor(() => expect(screen.getAllByTestId("label-row")).toHaveLength(3));
    expect(screen.getAllByTestId("label-row").map((r) => r.firstChild?.textContent)).toEqual(["ماست", "شیر پرچرب", "شیر پرچرب"]);
    expect(search.keys().filter((k) => k !== "")).toEqual(["626010001234", "6260100012345", "999"]);
    expect(box).toHaveValue("");
    expect(box).toHaveFocus();
  });

  it("a failed item search is said with \"تلاش دوباره\", which searches again", async () => {
    let fail = true;
    const calls = stubApi("get", "/items", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : { items: ITEMS, total: ITEMS.length }));
    const { user } = renderWithProviders(<LabelsPage />);
    await user.click(screen.getByRole("combobox", { name: "افزودن کالا" }));
    await user.keyboard("ماست");
    expect(await screen.findByText("خطای سرور؛ دوباره تلاش کنید")).toBeInTheDocument();
    fail = false;
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await user.click(await screen.findByRole("option", { name: /ماست/ }));
    expect(screen.getAllByTestId("label-row")).toHaveLength(1);
    expect(calls.length).toBeGreaterThan(1);
  });
});
