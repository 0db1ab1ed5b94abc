import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { GiftsPage, ageRangeText, type ClubKid, type ToyMatch } from "./GiftsPage";

const TOY: ToyMatch = { id: "t1", name: "ماشین کنترلی", brand: "توی‌لند", batteries: "AA", standard: false, ageMin: 6, ageMax: 10, price: "18000000", onHand: 4 };

const kid = (over: Partial<ClubKid> & { id: string }): ClubKid => ({
  name: "سارا",
  age: 5,
  interests: "عروسک",
  parent: "مریم احمدی",
  mobile: "09120000001",
  next: "2025-03-05T08:30:00Z",
  inDays: 0,
  reminded: false,
  ...over,
});

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <GiftsPage />
    </ToastProvider>,
    { tenant },
  );

describe("gift finder", () => {
  it.each([
    [6, 10, "۶ تا ۱۰ سال"],
    [3, null, "+۳ سال"],
    [null, 3, "تا ۳ سال"],
    [undefined, undefined, "همه سنین"],
  ])("age %s–%s reads %s", (min, max, text) => {
    expect(ageRangeText(min, max)).toBe(text);
  });

  it("asks with the typed age read as digits and the budget, one query per submission", async () => {
    stubApi("get", "/asbab-bazi/kids", []);
    const asked = stubApi("get", "/asbab-bazi/finder", [TOY]);
    const { user } = page();
    expect(screen.getByText("سن و بودجه را وارد کنید")).toBeInTheDocument();
    const age = screen.getByLabelText("سن کودک (سال)");
    expect(age).toHaveValue("6");
    await user.clear(age);
    await user.type(age, "۶");
    await user.click(screen.getByRole("button", { name: "پیشنهاد بده" }));
    const row = await screen.findByTestId("toy-t1");
    expect(asked[0].url.searchParams.get("age")).toBe("6");
    expect(asked[0].url.searchParams.get("budget")).toBe("30000000");
    expect(within(row).getByText("توی‌لند، باتری: AA")).toBeInTheDocument();
    expect(within(row).getByText("بدون استاندارد — غیرقابل فروش")).toBeInTheDocument();
    expect(within(row).getByText("۶ تا ۱۰ سال")).toBeInTheDocument();

    const again = stubApi("get", "/asbab-bazi/finder", []);
    await user.type(age, "٨");
    await user.click(screen.getByRole("button", { name: "پیشنهاد بده" }));
    await screen.findByText("اسباب‌بازی موجود و متناسبی پیدا نشد");
    expect(asked).toHaveLength(1);
    expect(again[0].url.searchParams.get("age")).toBe("68");
  });

  it("sends an empty age as 0 and refuses an empty budget", async () => {
    stubApi("get", "/asbab-bazi/kids", []);
    const asked = stubApi("get", "/asbab-bazi/finder", []);
    const { user } = page();
    await user.clear(screen.getByLabelText("سن کودک (سال)"));
    await user.clear(screen.getByLabelText("بودجه"));
    expect(screen.getByRole("button", { name: "پیشنهاد بده" })).toBeDisabled();
    await user.type(screen.getByLabelText("بودجه"), "5000000");
    await user.click(screen.getByRole("button", { name: "پیشنهاد بده" }));
    await screen.findByText("اسباب‌بازی موجود و متناسبی پیدا نشد");
    expect(asked[0].url.searchParams.get("age")).toBe("0");
    expect(asked[0].url.searchParams.get("budget")).toBe("5000000");
  });

  it.each(["2.5", "۲٫۵", "شش"])("refuses an age of %j and asks nothing until it is whole years", async (typed) => {
    stubApi("get", "/asbab-bazi/kids", []);
    const asked = stubApi("get", "/asbab-bazi/finder", []);
    const { user } = page();
    const age = screen.getByLabelText("سن کودک (سال)");
    await user.clear(age);
    await user.type(age, typed + "{Enter}");
    expect(age).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "پیشنهاد بده" })).toBeDisabled();
    expect(screen.getByText("سن و بودجه را وارد کنید")).toBeInTheDocument();
    await user.clear(age);
    await user.type(age, "۲");
    await user.click(screen.getByRole("button", { name: "پیشنهاد بده" }));
    await screen.findByText("اسباب‌بازی موجود و متناسبی پیدا نشد");
    expect(asked.map((r) => r.url.searchParams.get("age"))).toEqual(["2"]);
  });

  it("shows a failed search with a retry", async () => {
    stubApi("get", "/asbab-bazi/kids", []);
    stubError("get", "/asbab-bazi/finder", 500, { message: "خطای سرور" });
    const { user } = page();
    await user.click(screen.getByRole("button", { name: "پیشنهاد بده" }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/asbab-bazi/finder", [TOY]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByTestId("toy-t1");
  });
});

describe("birthday club", () => {
  it("badges today amber, a week away amber, eight days neutral", async () => {
    stubApi("get", "/asbab-bazi/kids", [kid({ id: "a" }), kid({ id: "b", inDays: 7, reminded: true }), kid({ id: "c", inDays: 8 })]);
    page();
    const today = await screen.findByTestId("kid-a");
    expect(within(today).getByText("امروز")).toHaveClass(/amber/);
    expect(within(today).getByText("سارا، ۵ ساله")).toBeInTheDocument();
    expect(within(screen.getByTestId("kid-b")).getByText("۷ روز دیگر")).toHaveClass(/amber/);
    expect(within(screen.getByTestId("kid-b")).getByText("پیامک ارسال شد")).toBeInTheDocument();
    expect(within(screen.getByTestId("kid-c")).getByText("۸ روز دیگر")).not.toHaveClass(/amber/);
  });

  it.each([
    [{ candidates: 3, sent: 2 }, "۲ پیامک تولد ارسال شد"],
    [{ candidates: 0, sent: 0 }, "تولد یادآوری‌نشده‌ای در هفته پیش رو نیست"],
  ])("sends the week's reminders (%o)", async (answer, notice) => {
    stubApi("get", "/asbab-bazi/kids", []);
    const sent = stubApi("post", "/asbab-bazi/kids/remind", answer);
    const { user } = page();
    await screen.findByText("هنوز کودکی ثبت نشده");
    await user.click(screen.getByRole("button", { name: "پیامک تولدهای هفته" }));
    await screen.findByText(notice);
    expect(sent[0].body).toEqual({ withinDays: 7 });
  });

  it("hides the club's buttons without the right", async () => {
    stubApi("get", "/asbab-bazi/kids", [kid({ id: "a" })]);
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    await screen.findByTestId("kid-a");
    expect(screen.queryByRole("button", { name: "پیامک تولدهای هفته" })).toBeNull();
    expect(screen.queryByRole("button", { name: "حذف سارا" })).toBeNull();
  });

  it("deletes a child", async () => {
    stubApi("get", "/asbab-bazi/kids", [kid({ id: "a" })]);
    const deleted = stubApi("delete", "/asbab-bazi/kids/a", null);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "حذف سارا" }));
    await screen.findByText("حذف شد");
    expect(deleted).toHaveLength(1);
  });

  it("enrols a child with gender as an empty text when none is chosen", async () => {
    stubApi("get", "/asbab-bazi/kids", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم احمدی", mobile: null }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "کودک" }));
    const save = await screen.findByRole("button", { name: "ثبت" });
    await user.click(screen.getByLabelText("والد (مشتری)"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    await user.type(screen.getByLabelText("نام کودک"), " سارا ");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("تاریخ تولد"), "1399/05/10");
    const posted = stubApi("post", "/asbab-bazi/kids", null);
    await waitFor(() => expect(save).toBeEnabled());
    await user.click(save);
    await screen.findByText("کودک به باشگاه اضافه شد");
    expect(posted[0].body).toEqual({ personId: "p1", name: "سارا", birthDate: expect.stringMatching(/^2020-07-31T/), gender: "" });
  });
});
