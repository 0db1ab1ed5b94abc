import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, isoDaysFromToday, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { bankAccount, cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { CHEQUE_ACTIONS, ChequesPage, chequeActions, chequeDestination, isPastDue, type Cheque } from "./index";

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <ChequesPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

function cheque(over: Partial<Cheque> & { id: string }): Cheque {
  return {
    direction: "in",
    status: "in-hand",
    number: "778899",
    sayadId: null,
    bankName: "ملت",
    dueDate: "2030-01-01",
    amount: "1000000",
    personName: "علی کریمی",
    purpose: null,
    ...over,
  };
}

const labels = (key: string) => CHEQUE_ACTIONS[key].map((a) => `${a.action} ${a.label}`);

describe("cheque status machine", () => {
  it("offers exactly the listed actions per key and nothing on final states", () => {
    expect(Object.keys(CHEQUE_ACTIONS)).toEqual(["in:in-hand", "in:deposited", "in:bounced", "out:issued", "out:bounced"]);
    expect(Object.values(CHEQUE_ACTIONS).flat()).toHaveLength(14);
    expect(labels("in:in-hand")).toEqual(["deposit واگذاری به بانک", "clear نقد کردن", "bounce برگشت", "return عودت"]);
    expect(labels("in:deposited")).toEqual(["clear وصول شد", "bounce برگشت خورد"]);
    expect(labels("in:bounced")).toEqual(["deposit واگذاری مجدد", "clear وصول", "return عودت"]);
    expect(labels("out:issued")).toEqual(["clear پاس شد", "bounce برگشت خورد", "cancel ابطال"]);
    expect(labels("out:bounced")).toEqual(["clear پاس شد", "cancel ابطال"]);
    for (const status of ["cleared", "returned", "endorsed", "cancelled"]) {
      expect(chequeActions({ direction: "in", status, purpose: null })).toEqual([]);
      expect(chequeActions({ direction: "out", status, purpose: null })).toEqual([]);
    }
    expect(chequeActions({ direction: "in", status: "in-hand", purpose: "guarantee" })).toEqual([]);
    expect(chequeActions({ direction: "in", status: "toString", purpose: null })).toEqual([]);
  });

  it.each([
    ["in", "in-hand", "deposit", "bank"],
    ["in", "bounced", "deposit", "bank"],
    ["in", "in-hand", "clear", "place"],
    ["in", "bounced", "clear", "place"],
    ["in", "deposited", "clear", null],
    ["out", "issued", "clear", null],
    ["in", "in-hand", "bounce", null],
  ] as const)("%s:%s %s asks for %s", (direction, status, action, place) => {
    expect(chequeDestination({ direction, status }, action)).toBe(place);
  });

  it("marks as past due only waiting cheques due before today", () => {
    expect(isPastDue({ dueDate: "2026-04-20T00:00:00Z", status: "in-hand" }, "2026-04-21")).toBe(true);
    expect(isPastDue({ dueDate: "2026-04-20", status: "issued" }, "2026-04-21")).toBe(true);
    expect(isPastDue({ dueDate: "2026-04-21", status: "in-hand" }, "2026-04-21")).toBe(false);
    expect(isPastDue({ dueDate: "2026-04-20", status: "deposited" }, "2026-04-21")).toBe(false);
  });
});

describe("cheques page", () => {
  it("asks for open received cheques, shows the sum and past-due dates, and shows a failure with retry", async () => {
    const failed = stubError("get", "/treasury/cheques", 500, { message: "سرویس در دسترس نیست" });
    const { user } = renderPage();
    await screen.findByText("سرویس در دسترس نیست");
    expect(Object.fromEntries(failed[0].url.searchParams)).toEqual({ direction: "in", status: "in-hand,deposited,issued,bounced", take: "500" });

    const lists = stubApi("get", "/treasury/cheques", {
      items: [
        cheque({ id: "q1", dueDate: isoDaysFromToday(-1), sayadId: "1234567890123456" }),
        cheque({ id: "q2", number: "5566", dueDate: isoDaysFromToday(-1), status: "deposited" }),
      ],
      sum: "2000000",
    });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    const late = (await screen.findByText("1234567890123456")).closest("tr")!;
    expect(within(late).getAllByRole("cell")[0]).toHaveClass("text-red-600");
    expect(within(screen.getByText("5566").closest("tr")!).getAllByRole("cell")[0]).not.toHaveClass("text-red-600");
    expect(screen.getByText("۲٬۰۰۰٬۰۰۰")).toBeInTheDocument();

    await user.selectOptions(screen.getByRole("combobox", { name: "وضعیت" }), "همه");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.has("status")).toBe(false));
    await user.type(screen.getByLabelText("سررسید تا"), "14050201");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("dueTo")).toBe("2026-04-21"));
    await user.clear(screen.getByLabelText("سررسید تا"));
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.has("dueTo")).toBe(false));
  });

  it("cashes an in-hand cheque into a chosen place with both ids sent", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی"), cashBox("c2", "بسته", { isActive: false })], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/treasury/cheques", { items: [cheque({ id: "q1" })], sum: "1000000" });
    const posts = stubApi("post", "/treasury/cheques/:id/action", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "نقد کردن" }));
    const dialog = await screen.findByRole("dialog");
    const place = within(dialog).getByLabelText("واریز به");
    await waitFor(() => expect([...place.querySelectorAll("option")].map((o) => o.textContent)).toEqual(["انتخاب", "صندوق: صندوق اصلی", "ملت - جاری"]));
    const ok = within(dialog).getByRole("button", { name: "تأیید" });
    expect(ok).toBeDisabled();
    await user.selectOptions(place, "c:c1");
    await user.click(ok);
    await screen.findByText("ثبت شد");
    expect(posts[0].url.pathname).toMatch(/\/treasury\/cheques\/q1\/action$/);
    expect(posts[0].body).toEqual({ action: "clear", date: todayIso(), cashBoxId: "c1", bankAccountId: null, opId: expect.any(String) });
  });

  it("deposits to a bank only and clears a deposited cheque with no destination, keeping the key across a retry", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/treasury/cheques", { items: [cheque({ id: "q1" }), cheque({ id: "q2", number: "5566", status: "deposited" })], sum: "0" });
    const { user } = renderPage();
    await user.click((await screen.findAllByRole("button", { name: "واگذاری به بانک" }))[0]);
    let dialog = await screen.findByRole("dialog");
    const bank = within(dialog).getByLabelText("بانک");
    await waitFor(() => expect([...bank.querySelectorAll("option")].map((o) => o.textContent)).toEqual(["انتخاب", "ملت - جاری"]));
    await user.click(within(dialog).getByRole("button", { name: "انصراف" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    const refused = stubError("post", "/treasury/cheques/:id/action", 409, { message: "چک قبلاً وصول شده" });
    await user.click(screen.getByRole("button", { name: "وصول شد" }));
    dialog = await screen.findByRole("dialog");
    expect(within(dialog).queryByRole("combobox")).toBeNull();
    await user.type(within(dialog).getByLabelText("توضیح"), "وصول از ملت");
    await user.click(within(dialog).getByRole("button", { name: "تأیید" }));
    await screen.findByText("چک قبلاً وصول شده");
    const posts = stubApi("post", "/treasury/cheques/:id/action", {});
    await user.click(within(dialog).getByRole("button", { name: "تأیید" }));
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toEqual({ action: "clear", date: todayIso(), description: "وصول از ملت", cashBoxId: null, bankAccountId: null, opId: expect.any(String) });
    expect((refused[0].body as { opId: string }).opId).toBe((posts[0].body as { opId: string }).opId);
  });

  it.each([
    ["a guarantee cheque", ["*"], { purpose: "guarantee" }],
    ["a user without the right to manage", ["treasury.read"], {}],
  ])("shows no buttons for %s", async (_case, permissions, over) => {
    stubApi("get", "/treasury/cheques", { items: [cheque({ id: "q1", ...over })], sum: "0" });
    renderPage(permissions);
    const row = (await screen.findByText("علی کریمی")).closest("tr")!;
    expect(within(row).queryAllByRole("button")).toEqual([]);
    if ((over as { purpose?: string }).purpose) expect(within(row).getByText("ضمانت")).toBeInTheDocument();
  });
});
