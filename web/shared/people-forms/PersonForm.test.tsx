import { describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import type { Person } from "@/shared/lookups";
import { PersonForm } from "./PersonForm";

const existing: Person = {
  id: "p-1",
  code: "100",
  kind: "individual",
  firstName: "مریم",
  lastName: "کاظمی",
  companyName: null,
  displayName: "مریم کاظمی",
  mobile: "09121111111",
  phone: null,
  nationalId: null,
  economicCode: null,
  city: "تهران",
  address: null,
  postalCode: null,
  roles: ["customer", "supplier"],
  priceLevelId: null,
  groupId: "g-1",
  creditLimit: "5000000",
  notes: null,
  customFields: null,
};

function renderForm(person: Person | null) {
  stubApi("get", "/price-levels", [{ id: "lvl-1", name: "عمده" }]);
  stubApi("get", "/person-groups", [{ id: "g-1", name: "همکاران" }]);
  const onSaved = vi.fn();
  const onClose = vi.fn();
  const view = renderWithProviders(
    <ToastProvider>
      <PersonForm person={person} onSaved={onSaved} onClose={onClose} />
    </ToastProvider>,
  );
  view.queryClient.setQueryData(["persons", { page: 1 }], { items: [], total: 0 });
  view.queryClient.setQueryData(["details", "person"], []);
  return { ...view, onSaved, onClose };
}

const save = () => screen.getByRole("button", { name: "ذخیره" });

describe("PersonForm", () => {
  it("creates an individual customer and reloads the person and subsidiary-ledger lists", async () => {
    const posts = stubApi("post", "/persons", (call) => ({ ...(call.body as object), id: "p-9", displayName: "علی رضایی" }));
    const { user, onSaved, onClose, queryClient } = renderForm(null);
    expect(screen.getByText("شخص جدید")).toBeInTheDocument();
    expect(screen.getByLabelText("نام")).toHaveFocus();
    await user.type(screen.getByLabelText("نام"), "علی");
    await user.type(screen.getByLabelText("نام خانوادگی"), "رضایی");
    await user.type(screen.getByLabelText("کد ملی"), "0499370899");
    await user.click(save());

    expect(await screen.findByText("ذخیره شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({
      kind: "individual",
      firstName: "علی",
      lastName: "رضایی",
      companyName: "",
      mobile: "",
      phone: "",
      nationalId: "0499370899",
      economicCode: "",
      city: "",
      postalCode: "",
      address: "",
      priceLevelId: null,
      groupId: null,
      creditLimit: null,
      roles: ["customer"],
      customFields: {},
      notes: "",
    });
    expect(onSaved).toHaveBeenCalledWith(expect.objectContaining({ id: "p-9", displayName: "علی رضایی" }));
    expect(onClose).toHaveBeenCalled();
    expect(queryClient.getQueryState(["persons", { page: 1 }])?.isInvalidated).toBe(true);
    expect(queryClient.getQueryState(["details", "person"])?.isInvalidated).toBe(true);
  });

  it("edits a person: clearing the credit limit sends null, chosen level and roles are sent", async () => {
    const patches = stubApi("patch", "/persons/:id", (call) => ({ ...existing, ...(call.body as object) }));
    const { user, onSaved } = renderForm(existing);
    expect(screen.getByText("ویرایش مریم کاظمی")).toBeInTheDocument();
    await screen.findByRole("option", { name: "عمده" });
    await user.selectOptions(screen.getByLabelText("سطح قیمت"), "lvl-1");
    await user.clear(screen.getByLabelText("سقف اعتبار (ریال)"));
    await user.click(screen.getByLabelText("تأمین‌کننده"));
    await user.click(screen.getByLabelText("بازاریاب"));
    await user.click(save());

    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    expect(patches[0].url.pathname).toBe("/api/v1/persons/p-1");
    expect(patches[0].body).toMatchObject({
      firstName: "مریم",
      priceLevelId: "lvl-1",
      groupId: "g-1",
      creditLimit: null,
      roles: ["customer", "marketer"],
    });
  });

  it("sends a typed credit limit as an amount", async () => {
    const posts = stubApi("post", "/persons", { ...existing, id: "p-2" });
    const { user } = renderForm(null);
    await user.type(screen.getByLabelText("سقف اعتبار (ریال)"), "۲۵۰۰۰۰۰");
    await user.click(save());
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ creditLimit: "2500000" });
  });

  it("refuses a legal person without a company name before any request", async () => {
    const posts = stubApi("post", "/persons", existing);
    const { user, onSaved } = renderForm(null);
    await user.selectOptions(screen.getByLabelText("نوع"), "legal");
    expect(screen.getByLabelText("نام شرکت")).toBeRequired();
    expect(screen.queryByLabelText("نام")).toBeNull();
    expect(screen.getByLabelText("شناسه ملی")).toBeInTheDocument();
    await user.click(save());
    await new Promise((r) => setTimeout(r, 20));
    expect(posts).toHaveLength(0);
    expect(onSaved).not.toHaveBeenCalled();
  });

  it.each<[string, string, string]>([
    // The form does not check the code; the service does.
    ["a national code of an individual that fails the checksum", "individual", "1234567890"],
    ["a national code in Persian digits", "individual", "۰۴۹۹۳۷۰۸۹۹"],
    ["a legal person's 11-digit national identifier", "legal", "10101010101"],
  ])("sends %s as typed", async (_name, kind, id) => {
    const posts = stubApi("post", "/persons", { ...existing, id: "p-3" });
    const { user } = renderForm(null);
    await user.selectOptions(screen.getByLabelText("نوع"), kind);
    if (kind === "legal") await user.type(screen.getByLabelText("نام شرکت"), "شرکت نمونه");
    await user.type(screen.getByLabelText(kind === "legal" ? "شناسه ملی" : "کد ملی"), id);
    await user.click(save());
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ nationalId: id });
    expect(screen.queryByText("کد ملی نامعتبر است")).toBeNull();
  });

  it("keeps the dialog and the input when the service refuses", async () => {
    stubError("post", "/persons", 400, { message: "اطلاعات نامعتبر", issues: [{ message: "موبایل تکراری است" }] });
    const { user, onClose, onSaved } = renderForm(null);
    await user.type(screen.getByLabelText("موبایل"), "09120000000");
    await user.click(save());
    expect(await screen.findByText("اطلاعات نامعتبر: موبایل تکراری است")).toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
    expect(onSaved).not.toHaveBeenCalled();
    expect(screen.getByLabelText("موبایل")).toHaveValue("09120000000");
  });

  it("types the identifiers left to right in the Latin-digit face, the names in Persian", () => {
    renderForm(existing);
    const kindOf = (label: string) => {
      const box = screen.getByLabelText(label);
      return box.classList.contains("code-text") && box.getAttribute("dir") === "ltr" ? box.getAttribute("inputmode") ?? "code" : "text";
    };
    expect(
      ["نام", "نام خانوادگی", "موبایل", "تلفن", "کد ملی", "کد اقتصادی", "کد پستی", "شهر", "نشانی"].map((label) => [label, kindOf(label)]),
    ).toEqual([
      ["نام", "text"],
      ["نام خانوادگی", "text"],
      ["موبایل", "tel"],
      ["تلفن", "tel"],
      ["کد ملی", "numeric"],
      ["کد اقتصادی", "numeric"],
      ["کد پستی", "numeric"],
      ["شهر", "text"],
      ["نشانی", "text"],
    ]);
  });
});
