import { render, screen } from "@testing-library/react";
import { ProgressBar, ScrollBox, Table, TableHead, Td, Th } from "./index";

describe("a column of row actions", () => {
  it.each([
    ["an empty title", ""],
    ["no title", undefined],
    ["null", null],
  ])("with %s is named for screen readers", (_, title) => {
    render(
      <Table>
        <TableHead columns={["نام", { title: "مبلغ", kind: "amount" }, { title, kind: "actions" }]} />
        <tbody>
          <tr>
            <Td>الف</Td>
            <Td>۱</Td>
            <Td />
          </tr>
        </tbody>
      </Table>,
    );
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["نام", "مبلغ", "عملیات"]);
    expect(screen.getByText("عملیات")).toHaveClass("sr-only");
  });

  it("keeps a header that names itself", () => {
    render(
      <table>
        <thead>
          <tr>
            <Th aria-label="انتخاب" />
          </tr>
        </thead>
      </table>,
    );
    expect(screen.getByRole("columnheader", { name: "انتخاب" })).toBeEmptyDOMElement();
  });
});

describe("a box that scrolls", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["fits", 300, null],
    ["overflows", 900, "0"],
  ])("takes a Tab stop only while its content overflows (%s), and is a region by its label", (_, scroll, tabindex) => {
    vi.spyOn(HTMLElement.prototype, "scrollWidth", "get").mockReturnValue(scroll);
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(300);
    render(
      <ScrollBox label="نمونه کد">
        <pre>x</pre>
      </ScrollBox>,
    );
    expect(screen.getByRole("region", { name: "نمونه کد" }).getAttribute("tabindex")).toBe(tabindex);
  });
});

describe("a progress bar", () => {
  it("is named by its label", () => {
    render(<ProgressBar value={40} label="پیشرفت سفارش ۱" />);
    expect(screen.getByRole("progressbar", { name: "پیشرفت سفارش ۱" })).toHaveAttribute("aria-valuenow", "40");
  });
});
