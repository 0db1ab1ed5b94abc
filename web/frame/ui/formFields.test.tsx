import { useState } from "react";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { FormDialog, Input, REFUSAL_NOTICE, ToastProvider, useFormState, type FormField } from "./index";

interface Values {
  name: string;
  code: string;
  qty: string;
  share: string;
  amount: bigint | null;
  date: string | null;
  kind: string;
  active: boolean;
  note: string;
}

const initial: Values = { name: "", code: "", qty: "", share: "", amount: null, date: null, kind: "a", active: false, note: "" };

const fields: FormField<Values>[] = [
  { kind: "text", name: "name", label: "نام", required: true },
  { kind: "code", name: "code", label: "کد" },
  { kind: "number", name: "qty", label: "مقدار", rule: "quantity" },
  { kind: "number", name: "share", label: "سهم", rule: "percent" },
  { kind: "money", name: "amount", label: "مبلغ" },
  { kind: "date", name: "date", label: "تاریخ" },
  { kind: "select", name: "kind", label: "نوع", options: [{ value: "a", label: "الف" }, { value: "b", label: "ب" }] },
  { kind: "check", name: "active", label: "فعال" },
  { kind: "textarea", name: "note", label: "شرح" },
];

/** A page that opens a described form and records what it submitted. */
function Page({ onSubmit }: { onSubmit: (sent: unknown) => unknown }) {
  const [open, setOpen] = useState(false);
  const form = useFormState(initial);
  return (
    <>
      <button onClick={() => setOpen(true)}>باز</button>
      <FormDialog
        open={open}
        onClose={() => setOpen(false)}
        title="فرم"
        submitLabel="ثبت"
        form={form}
        fields={fields}
        onSubmit={(values, numbers) =>
          onSubmit({
            ...values,
            qty: numbers.text("qty"),
            qtyScaled: numbers.scaled("qty"),
            share: numbers.number("share"),
          })
        }
      />
    </>
  );
}

function setup(onSubmit: (sent: unknown) => unknown = () => undefined) {
  const user = userEvent.setup();
  const spy = vi.fn(onSubmit);
  render(
    <ToastProvider>
      <Page onSubmit={spy} />
    </ToastProvider>,
  );
  return { user, spy };
}

describe("described form", () => {
  it("opens on its first field, draws each kind with its input and submits the values read by their rules on Enter", async () => {
    const { user, spy } = setup();
    await user.click(screen.getByRole("button", { name: "باز" }));
    const name = screen.getByRole("textbox", { name: "نام" });
    expect(name).toHaveFocus();
    expect(screen.getByRole("textbox", { name: "کد" })).toHaveAttribute("dir", "ltr");

    await user.type(name, "پارچه");
    await user.type(screen.getByRole("textbox", { name: "کد" }), "AB-7");
    await user.type(screen.getByRole("textbox", { name: "مقدار" }), "۱٫۵");
    await user.type(screen.getByRole("textbox", { name: "سهم" }), "12.25");
    await user.type(screen.getByRole("textbox", { name: "مبلغ" }), "250000");
    await user.type(screen.getByRole("textbox", { name: "تاریخ" }), "1403/02/31");
    await user.selectOptions(screen.getByRole("combobox", { name: "نوع" }), "b");
    await user.click(screen.getByRole("checkbox", { name: "فعال" }));
    await user.type(screen.getByRole("textbox", { name: "شرح" }), "یک");
    // The buttons: the action first, then "انصراف".
    expect(screen.getAllByRole("button").map((b) => b.textContent).slice(-2)).toEqual(["ثبت", "انصراف"]);

    await user.click(screen.getByRole("textbox", { name: "سهم" }));
    await user.keyboard("{Enter}");
    await waitFor(() => expect(spy).toHaveBeenCalledTimes(1));
    expect(spy.mock.calls[0][0]).toEqual({
      name: "پارچه",
      code: "AB-7",
      qty: "1.5",
      qtyScaled: 1500n,
      share: 12.25,
      amount: 250000n,
      date: "2024-05-20",
      kind: "b",
      active: true,
      note: "یک",
    });
    await screen.findByText("ذخیره شد");
    await waitFor(() => expect(screen.queryByRole("textbox", { name: "نام" })).toBeNull());
  });

  it.each([
    ["a quantity with more than three fraction digits", "مقدار", "1.2345"],
    ["a percent that is no number", "سهم", "abc"],
    ["an amount with a fraction", "مبلغ", "12.5"],
  ])("does not submit while %s is refused, neither on Enter nor on the action", async (_, box, typed) => {
    const { user, spy } = setup();
    await user.click(screen.getByRole("button", { name: "باز" }));
    await user.type(screen.getByRole("textbox", { name: "نام" }), "x");
    await user.type(screen.getByRole("textbox", { name: box }), typed);
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent(REFUSAL_NOTICE);
    await user.keyboard("{Enter}");
    expect(spy).not.toHaveBeenCalled();
    expect(screen.getByRole("textbox", { name: "نام" })).toBeInTheDocument();
  });

  it("keeps the form and what was typed when the action fails, and does not submit without a required field", async () => {
    const { user, spy } = setup(() => {
      throw new Error("خطای سرور");
    });
    await user.click(screen.getByRole("button", { name: "باز" }));
    await user.type(screen.getByRole("textbox", { name: "مقدار" }), "2{Enter}");
    expect(spy).not.toHaveBeenCalled();

    await user.type(screen.getByRole("textbox", { name: "نام" }), "پارچه{Enter}");
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("textbox", { name: "نام" })).toHaveValue("پارچه");
    expect(screen.getByRole("textbox", { name: "مقدار" })).toHaveValue("2");
  });

  it("says in Persian that a required field is empty, with the focus on it: never the browser's bubble", async () => {
    const bubble = vi.spyOn(HTMLFormElement.prototype, "reportValidity");
    const inputBubble = vi.spyOn(HTMLInputElement.prototype, "reportValidity");
    const { user, spy } = setup();
    await user.click(screen.getByRole("button", { name: "باز" }));
    const name = screen.getByRole("textbox", { name: "نام" });
    expect(name.closest("form")).toHaveAttribute("novalidate");
    await user.click(screen.getByRole("textbox", { name: "مقدار" }));
    await user.keyboard("{Enter}");
    // A described required field shuts the action: Enter says which field it waits for and goes to it.
    expect(await screen.findByRole("alert")).toHaveTextContent(/«نام» را پر کنید/);
    expect(name).toHaveFocus();
    expect(spy).not.toHaveBeenCalled();
    expect(bubble).not.toHaveBeenCalled();
    expect(inputBubble).not.toHaveBeenCalled();

    await user.type(name, "پارچه");
    expect(screen.queryByText(/«نام» را پر کنید/)).toBeNull();
    await user.keyboard("{Enter}");
    await waitFor(() => expect(spy).toHaveBeenCalledTimes(1));
  });

  it("names a required box drawn outside a field under the form", async () => {
    const spy = vi.fn();
    function Loose() {
      const [text, setText] = useState("");
      return (
        <FormDialog open onClose={() => undefined} title="فرم" onSubmit={spy}>
          <Input aria-label="نام صندوق" required value={text} onChange={(e) => setText(e.target.value)} />
        </FormDialog>
      );
    }
    render(
      <ToastProvider>
        <Loose />
      </ToastProvider>,
    );
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("«نام صندوق» را پر کنید")).toBeInTheDocument();
    expect(spy).not.toHaveBeenCalled();
    await user.type(screen.getByRole("textbox", { name: "نام صندوق" }), "صندوق ۱");
    expect(screen.queryByText("«نام صندوق» را پر کنید")).toBeNull();
  });

  it("opens on the field marked to take the focus, and leaves out hidden fields", async () => {
    function Marked() {
      const form = useFormState({ a: "", b: "", c: "" });
      return (
        <FormDialog
          open
          onClose={() => undefined}
          title="فرم"
          form={form}
          fields={[
            { kind: "text", name: "a", label: "اول" },
            { kind: "text", name: "b", label: "دوم", autoFocus: true },
            { kind: "text", name: "c", label: "سوم", hidden: true },
          ]}
          onSubmit={() => undefined}
        />
      );
    }
    render(
      <ToastProvider>
        <Marked />
      </ToastProvider>,
    );
    expect(screen.getByRole("textbox", { name: "دوم" })).toHaveFocus();
    expect(screen.queryByRole("textbox", { name: "سوم" })).toBeNull();
  });
});
