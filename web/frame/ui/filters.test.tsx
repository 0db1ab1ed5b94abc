import { describe, expect, it, vi } from "vitest";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { BalanceCell } from "./BalanceCell";
import { StatusFilter, statusFilterQuery } from "./StatusFilter";

describe("status filter", () => {
  it.each<[string, unknown]>([
    ["all", { queryKey: ["jobs", "all"], query: {} }],
    ["open", { queryKey: ["jobs", "open"], query: { status: "open" } }],
  ])("%s keys and queries as %o", (status, expected) => {
    expect(statusFilterQuery("jobs", status)).toEqual(expected);
  });

  it("offers همه first, then the map's statuses", async () => {
    const onChange = vi.fn();
    render(<StatusFilter map={{ open: { label: "باز" }, done: { label: "انجام شد" } }} value="all" onChange={onChange} />);
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["همه", "باز", "انجام شد"]);
    await userEvent.selectOptions(screen.getByLabelText("وضعیت"), "done");
    expect(onChange).toHaveBeenCalledWith("done");
  });
});

describe("balance cell", () => {
  it.each<[string, string]>([
    ["0", "تسویه"],
    ["1500", "بدهکار"],
    ["-1500", "طلبکار"],
  ])("%s reads %s", (amount, side) => {
    const { container } = render(<BalanceCell amount={amount} />);
    expect(container.textContent).toContain(side);
    expect(container.textContent).not.toContain("-");
  });
});
