import { useState } from "react";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConfirmDialog, FormDialog, REFUSAL_NOTICE, ToastProvider, ViewDialog, useFormState } from "./index";

const footer = () =>
  Array.from(document.querySelectorAll("dialog [data-dialog-body] ~ div button")).map((b) => b.textContent);

describe("form dialog with further actions", () => {
  function Page({ main, second, ask }: { main: (v: unknown) => unknown; second: (v: unknown) => unknown; ask: () => void }) {
    const [open, setOpen] = useState(true);
    const form = useFormState({ name: "", share: "" });
    return (
      <FormDialog
        open={open}
        onClose={() => setOpen(false)}
        title="سفارش"
        submitLabel="پیش‌پرداخت و ثبت"
        form={form}
        fields={[
          { kind: "text", name: "name", label: "نام", required: true },
          { kind: "number", name: "share", label: "سهم", rule: "percentBp" },
        ]}
        onSubmit={(v, n) => main({ ...v, bp: n.bp("share") })}
        secondaryActions={[
          { label: "محاسبه", onClick: ask },
          false,
          { label: "ثبت (پرداخت در تحویل)", onSubmit: (v, n) => second({ ...v, bp: n.bp("share") }), successMessage: "ثبت شد" },
        ]}
      />
    );
  }

  function setup() {
    const main = vi.fn();
    const second = vi.fn();
    const ask = vi.fn();
    render(
      <ToastProvider>
        <Page main={main} second={second} ask={ask} />
      </ToastProvider>,
    );
    return { user: userEvent.setup(), main, second, ask };
  }

  it("draws the main action, then the further ones, then انصراف; Enter runs only the main action", async () => {
    const { user, main, second, ask } = setup();
    expect(footer()).toEqual(["پیش‌پرداخت و ثبت", "محاسبه", "ثبت (پرداخت در تحویل)", "انصراف"]);
    await user.type(screen.getByRole("textbox", { name: "نام" }), "مینا");
    await user.type(screen.getByRole("textbox", { name: "سهم" }), "۱۲٫۵{Enter}");
    await waitFor(() => expect(main).toHaveBeenCalledWith({ name: "مینا", share: "۱۲.۵", bp: 1250 }));
    expect(second).not.toHaveBeenCalled();
    expect(ask).not.toHaveBeenCalled();
  });

  it("a step that sends nothing keeps the dialog; a second way to send checks the fields, reads the form and closes with its notice", async () => {
    const { user, second, ask } = setup();
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    expect(ask).toHaveBeenCalledTimes(1);
    await user.click(screen.getByRole("button", { name: "ثبت (پرداخت در تحویل)" }));
    expect(second).not.toHaveBeenCalled(); // the name is required

    await user.type(screen.getByRole("textbox", { name: "نام" }), "مینا");
    await user.click(screen.getByRole("button", { name: "ثبت (پرداخت در تحویل)" }));
    await waitFor(() => expect(second).toHaveBeenCalledWith({ name: "مینا", share: "", bp: null }));
    await screen.findByText("ثبت شد");
    await waitFor(() => expect(screen.queryByRole("textbox", { name: "نام" })).toBeNull());
  });

  it.each(["1,5", "abc", "1.2.3"])("shuts every action while the percent box refuses %s", async (typed) => {
    const { user } = setup();
    await user.type(screen.getByRole("textbox", { name: "سهم" }), typed);
    expect(screen.getByRole("alert")).toHaveTextContent(REFUSAL_NOTICE);
    for (const name of ["پیش‌پرداخت و ثبت", "محاسبه", "ثبت (پرداخت در تحویل)"]) expect(screen.getByRole("button", { name })).toBeDisabled();
    expect(screen.getByRole("button", { name: "انصراف" })).toBeEnabled();
  });
});

describe("view dialog", () => {
  it("draws its actions before بستن, the first as the main one; with none, only بستن", async () => {
    const print = vi.fn();
    const onClose = vi.fn();
    const { rerender } = render(
      <ViewDialog open onClose={onClose} title="کارت" actions={[{ label: "چاپ", onClick: print }]}>
        <p>متن</p>
      </ViewDialog>,
    );
    expect(footer()).toEqual(["چاپ", "بستن"]);
    expect(screen.getByRole("button", { name: "چاپ" })).toHaveAttribute("data-main-action");
    expect(screen.getByRole("button", { name: "چاپ" })).toHaveFocus();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "چاپ" }));
    expect(print).toHaveBeenCalledTimes(1);

    rerender(
      <ViewDialog open onClose={onClose} title="نتیجه">
        <p>متن</p>
      </ViewDialog>,
    );
    expect(footer()).toEqual(["بستن"]);
    await user.click(screen.getAllByRole("button", { name: "بستن" }).at(-1)!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe("confirm dialog", () => {
  function Page({ confirm }: { confirm: () => unknown }) {
    const [open, setOpen] = useState(true);
    return (
      <ToastProvider>
        {!open && <p>بسته شد</p>}
        <ConfirmDialog open={open} onClose={() => setOpen(false)} title="لغو حواله" confirmLabel="لغو حواله" cancelLabel="خیر" onConfirm={confirm}>
          حواله لغو شود؟
        </ConfirmDialog>
      </ToastProvider>
    );
  }

  it("asks, runs the action once, keeps the dialog with the failure shown, and closes when it goes through", async () => {
    let fail = true;
    const confirm = vi.fn(async () => {
      if (fail) throw new Error("حواله بارگیری شده است");
    });
    render(<Page confirm={confirm} />);
    expect(footer()).toEqual(["لغو حواله", "خیر"]);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "لغو حواله" }));
    await screen.findByText("حواله بارگیری شده است");
    expect(screen.getByText("حواله لغو شود؟")).toBeInTheDocument();
    fail = false;
    await user.click(screen.getByRole("button", { name: "لغو حواله" }));
    await screen.findByText("بسته شد");
    expect(confirm).toHaveBeenCalledTimes(2);
  });
});

describe("dialog opening", () => {
  it("is open by the time its body is in the page, so a reader that finds the title finds an open dialog", async () => {
    // Opened by an answer that comes outside any user event (as a lazily
    // loaded dialog or a query does), where React runs the commit's passive
    // effects in a later task.
    let openIt = () => {};
    function Opener() {
      const [open, setOpen] = useState(false);
      openIt = () => setOpen(true);
      return (
        <ViewDialog open={open} onClose={() => setOpen(false)} title="جزئیات">
          متن
        </ViewDialog>
      );
    }
    render(<Opener />);
    const seen: boolean[] = [];
    const observer = new MutationObserver(() => {
      const dialog = document.querySelector("dialog");
      if (dialog?.textContent?.includes("جزئیات")) seen.push(dialog.open);
    });
    observer.observe(document.body, { childList: true, subtree: true });
    const wasActEnvironment = (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT;
    (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = false;
    try {
      openIt();
      await waitFor(() => expect(seen.length).toBeGreaterThan(0));
    } finally {
      (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = wasActEnvironment;
      observer.disconnect();
    }
    expect(seen[0]).toBe(true);
    await waitFor(() => expect(screen.getByRole("dialog", { name: "جزئیات" })).toBeInTheDocument());
  });
});
