import { describe, expect, it } from "vitest";
import { screen } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { MembershipSelect, membershipOptionLabel } from "./options";

const LIST = [
  { id: "m1", personId: "p1", state: "active", plan: "لیزر ۶ جلسه", sessionsUsed: 2, sessionsTotal: 6 },
  { id: "m2", person: { id: "p1", displayName: "سارا" }, state: "active", plan: "آزاد", sessionsUsed: 4 },
  { id: "m3", personId: "p1", state: "expired", plan: "قدیمی", sessionsUsed: 1, sessionsTotal: 5 },
  { id: "m4", personId: "p2", state: "active", plan: "دیگری", sessionsUsed: 0, sessionsTotal: 10 },
];

function renderSelect(personId: string | null) {
  return renderWithProviders(
    <MembershipSelect personId={personId} value={null} onChange={() => {}} label="پکیج" noneLabel="بدون پکیج" />,
  );
}

describe("membership options", () => {
  it.each([
    [{ plan: "الف", sessionsUsed: 3, sessionsTotal: 10 }, "الف (۳/۱۰)"],
    [{ plan: "الف", sessionsUsed: 3, sessionsTotal: 0 }, "الف (۳/∞)"],
    [{ plan: "الف" }, "الف (۰/∞)"],
  ])("labels %j as %s", (m, label) => expect(membershipOptionLabel(m)).toBe(label));

  it("offers the person's active memberships, reading the embedded person too", async () => {
    const calls = stubApi("get", "/x/members", LIST);
    renderSelect("p1");
    expect(await screen.findByRole("option", { name: "لیزر ۶ جلسه (۲/۶)" })).toBeInTheDocument();
    const names = screen.getAllByRole("option").map((o) => o.textContent);
    expect(names).toEqual(["بدون پکیج", "لیزر ۶ جلسه (۲/۶)", "آزاد (۴/∞)"]);
    expect(calls[0].url.search).toBe("");
  });

  it("shows a failed membership list with a retry", async () => {
    stubError("get", "/x/members", 500, { message: "خطای سرور" });
    const { user } = renderSelect("p1");
    expect(await screen.findByRole("alert")).toHaveTextContent("خطای سرور");
    stubApi("get", "/x/members", LIST);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("option", { name: "آزاد (۴/∞)" })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });
});
