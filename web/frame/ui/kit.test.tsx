import { useState } from "react";
import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ApiError } from "@/frame/api";
import { Button, CodeOption, Dialog, EmptyState, ErrorState, Field, Input, LoadingState, Pager, Select, ToastProvider, useToast } from "./index";

describe("Button", () => {
  it("does not submit a form unless its type is submit", async () => {
    const user = userEvent.setup();
    const onSubmit = vi.fn((e: { preventDefault(): void }) => e.preventDefault());
    render(
      <form onSubmit={onSubmit}>
        <Button>عادی</Button>
        <Button type="submit">ثبت</Button>
      </form>,
    );
    await user.click(screen.getByRole("button", { name: "عادی" }));
    expect(onSubmit).not.toHaveBeenCalled();
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });

  it("shows a spinner and refuses clicks while loading; shows the shortcut", async () => {
    const user = userEvent.setup();
    const onClick = vi.fn();
    render(
      <Button loading shortcut="Ctrl+S" onClick={onClick}>
        ذخیره
      </Button>,
    );
    const button = screen.getByRole("button");
    expect(button).toBeDisabled();
    expect(within(button).getByRole("status", { name: "در حال بارگذاری" })).toBeInTheDocument();
    expect(button).toHaveTextContent("Ctrl+S");
    await user.click(button);
    expect(onClick).not.toHaveBeenCalled();
  });

  it("is named by its words alone: the key hint it shows is its key, not part of its name", () => {
    render(
      <>
        <Button shortcut="Ctrl+S">ذخیره</Button>
        <Button shortcut="Alt+N" aria-keyshortcuts="Alt+N">
          صدور بلیت
        </Button>
      </>,
    );
    for (const [name, key] of [["ذخیره", "Ctrl+S"], ["صدور بلیت", "Alt+N"]]) {
      const button = screen.getByRole("button", { name });
      expect(button).toHaveTextContent(key);
      expect(button).toHaveAttribute("aria-keyshortcuts", key);
    }
  });

  it("draws every kind of action apart from body text: a quiet one in the readable brand colour", () => {
    render(
      <>
        {(["primary", "secondary", "ghost", "danger", "outline"] as const).map((variant) => (
          <Button key={variant} variant={variant}>
            {variant}
          </Button>
        ))}
      </>,
    );
    for (const button of screen.getAllByRole("button")) expect(button.className).not.toMatch(/(^|\s)text-gray-700(\s|$)/);
    expect(screen.getByRole("button", { name: "ghost" })).toHaveClass("text-[var(--kelvaro-primary-text)]");
  });
});

describe("states and fields", () => {
  it("shows the default loading label and a retry only when asked", async () => {
    const user = userEvent.setup();
    const retry = vi.fn();
    const { rerender } = render(<LoadingState />);
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
    rerender(<ErrorState message="خطای 500" onRetry={retry} />);
    expect(screen.getByRole("alert")).toHaveTextContent("خطای 500");
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(retry).toHaveBeenCalledTimes(1);
    rerender(<ErrorState message="خطا" />);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("draws a thrown failure by its kind: a failure of the service in Persian, its own words only as the detail", () => {
    const { rerender } = render(<ErrorState error={new ApiError(500, undefined, "Internal Server Error", { message: "Internal Server Error" })} />);
    const alert = screen.getByRole("alert");
    expect(alert.firstElementChild?.firstElementChild).toHaveTextContent(/^خطای سرور؛ دوباره تلاش کنید$/);
    expect(within(alert).getByText("500 Internal Server Error")).toBeInTheDocument();
    rerender(<ErrorState error={new ApiError(409, "DUP", "کد تکراری است", { message: "کد تکراری است" })} />);
    expect(screen.getByRole("alert")).toHaveTextContent(/^کد تکراری است$/);
  });

  it("offers an empty list's way forward: the page's action with its key, or a link to where to start", async () => {
    const user = userEvent.setup();
    const add = vi.fn();
    const { rerender } = render(<EmptyState title="بلیتی صادر نشده" action={{ label: "صدور بلیت", onClick: add, shortcut: "Alt+N" }} />);
    await user.click(screen.getByRole("button", { name: /صدور بلیت/ }));
    expect(add).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button")).toHaveTextContent("Alt+N");
    rerender(<EmptyState title="هنوز سفری ثبت نشده" action={{ label: "اعزام سفر", href: "/ajans/dispatch" }} />);
    expect(screen.getByRole("link", { name: "اعزام سفر" })).toHaveAttribute("href", "/ajans/dispatch");
    rerender(<EmptyState title="حساب یا تفصیلی را انتخاب کنید" description="حساب را در کادر بالا برگزینید." />);
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByText("حساب را در کادر بالا برگزینید.")).toBeInTheDocument();
  });

  it("labels its control and shows the error rather than the hint", () => {
    const { rerender } = render(
      <Field label="نام" hint="راهنما">
        <Input />
      </Field>,
    );
    expect(screen.getByLabelText("نام")).toBeInstanceOf(HTMLInputElement);
    expect(screen.getByText("راهنما")).toBeInTheDocument();
    rerender(
      <Field label="نام" hint="راهنما" error="لازم است">
        <Input />
      </Field>,
    );
    expect(screen.getByText("لازم است")).toBeInTheDocument();
    expect(screen.queryByText("راهنما")).toBeNull();
  });
});

describe("toasts", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function Raiser() {
    const toast = useToast();
    return (
      <>
        <button onClick={() => toast("اول", "success")}>a</button>
        <button onClick={() => toast("دوم", "error")}>b</button>
        <button onClick={() => toast("سوم")}>c</button>
      </>
    );
  }

  it("shows three notices together and removes each 4.5 s after it appeared", () => {
    render(
      <ToastProvider>
        <Raiser />
      </ToastProvider>,
    );
    const press = (name: string) => act(() => screen.getByRole("button", { name }).click());
    press("a");
    act(() => vi.advanceTimersByTime(1000));
    press("b");
    act(() => vi.advanceTimersByTime(1000));
    press("c");
    expect(screen.getByText("اول")).toHaveAttribute("data-tone", "success");
    expect(screen.getByText("دوم")).toHaveAttribute("data-tone", "error");
    expect(screen.getByText("سوم")).toHaveAttribute("data-tone", "info");
    // Newest last.
    const texts = [...document.querySelectorAll("[data-tone]")].map((n) => n.textContent);
    expect(texts).toEqual(["اول", "دوم", "سوم"]);

    act(() => vi.advanceTimersByTime(2500)); // 4.5 s after the first
    expect(screen.queryByText("اول")).toBeNull();
    expect(screen.getByText("دوم")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.queryByText("دوم")).toBeNull();
    expect(screen.getByText("سوم")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.queryByText("سوم")).toBeNull();
  });

  it("does nothing outside a provider", () => {
    render(<Raiser />);
    expect(() => act(() => screen.getByRole("button", { name: "a" }).click())).not.toThrow();
    expect(screen.queryByText("اول")).toBeNull();
  });
});

describe("Dialog", () => {
  function Owner({ obey = true }: { obey?: boolean }) {
    const [open, setOpen] = useState(false);
    const [closes, setCloses] = useState(0);
    return (
      <>
        <button onClick={() => setOpen(true)}>باز کن</button>
        <output>{closes}</output>
        <Dialog
          open={open}
          onClose={() => {
            setCloses((n) => n + 1);
            if (obey) setOpen(false);
          }}
          title="عنوان"
          footer={<Button>تأیید</Button>}
        >
          <Input aria-label="متن" />
        </Dialog>
      </>
    );
  }

  it("opens, closes with its button and with Escape", async () => {
    const user = userEvent.setup();
    render(<Owner />);
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    const dialog = screen.getByRole("dialog", { name: "عنوان" });
    expect(within(dialog).getByRole("button", { name: "تأیید" })).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "بستن" }));
    expect(screen.queryByRole("dialog")).toBeNull();

    await user.click(screen.getByRole("button", { name: "باز کن" }));
    await user.click(screen.getByLabelText("متن"));
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByRole("status")).toHaveTextContent("2");
  });

  it("stays open when its owner ignores onClose", async () => {
    const user = userEvent.setup();
    render(<Owner obey={false} />);
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    await user.click(screen.getByRole("button", { name: "بستن" }));
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(screen.getByRole("status")).toHaveTextContent("1");
  });
});

describe("Dialog focus and keys", () => {
  function Opener({ body, onEnter }: { body: React.ReactNode; onEnter?: () => void }) {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button onClick={() => setOpen(true)}>باز کن</button>
        <Dialog
          open={open}
          onClose={() => setOpen(false)}
          title="عنوان"
          onEnter={onEnter}
          footer={
            <Button data-main-action onClick={() => setOpen(false)}>
              تأیید
            </Button>
          }
        >
          {body}
        </Dialog>
      </>
    );
  }

  it.each([
    ["its first field", <><p>متن</p><Input aria-label="اول" /><Input aria-label="دوم" /></>, "اول"],
    ["the field marked to take it", <><Input aria-label="اول" /><Input aria-label="دوم" data-autofocus /></>, "دوم"],
    ["its main action when it has no field", <p>آیا مطمئن هستید؟</p>, "تأیید"],
  ])("opens on %s and gives the focus back to its opener on closing", async (_case, body, name) => {
    const user = userEvent.setup();
    render(<Opener body={body} />);
    const opener = screen.getByRole("button", { name: "باز کن" });
    await user.click(opener);
    const dialog = screen.getByRole("dialog");
    expect(within(dialog).getByRole(name === "تأیید" ? "button" : "textbox", { name })).toHaveFocus();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(opener).toHaveFocus();
  });

  it("does its main action with Enter in a single-line field, never in a multi-line one", async () => {
    const user = userEvent.setup();
    const onEnter = vi.fn();
    render(<Opener onEnter={onEnter} body={<><Input aria-label="نام" /><textarea aria-label="توضیح" /><input type="checkbox" aria-label="تیک" /></>} />);
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    await user.keyboard("علی{Enter}");
    expect(onEnter).toHaveBeenCalledTimes(1);
    await user.click(screen.getByLabelText("توضیح"));
    await user.keyboard("خط{Enter}خط");
    expect(screen.getByLabelText("توضیح")).toHaveValue("خط\nخط");
    await user.click(screen.getByLabelText("تیک"));
    await user.keyboard("{Enter}");
    expect(onEnter).toHaveBeenCalledTimes(1);
  });

  it("gives the focus back when its owner unmounts it", async () => {
    function Owner() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button onClick={() => setOpen(true)}>باز کن</button>
          {open && (
            <Dialog open onClose={() => setOpen(false)} title="عنوان">
              <Input aria-label="نام" />
            </Dialog>
          )}
        </>
      );
    }
    const user = userEvent.setup();
    render(<Owner />);
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    expect(screen.getByLabelText("نام")).toHaveFocus();
    await user.click(screen.getByRole("button", { name: "بستن" }));
    expect(screen.getByRole("button", { name: "باز کن" })).toHaveFocus();
  });
});

describe("Pager", () => {
  it.each([
    [0, 0],
    [50, 0],
    [51, 2],
    [120, 3],
  ])("%i rows give %i pages", (total, pages) => {
    render(<Pager page={0} total={total} onPage={() => {}} />);
    if (pages === 0) expect(screen.queryByRole("button", { name: "بعدی" })).toBeNull();
    else expect(screen.getByText(`۱ از ${"۰۱۲۳۴۵۶۷۸۹"[pages]}`)).toBeInTheDocument();
  });

  it("disables the ends and moves by one page", async () => {
    const user = userEvent.setup();
    const onPage = vi.fn();
    const { rerender } = render(<Pager page={0} total={120} onPage={onPage} />);
    expect(screen.getByRole("button", { name: "قبلی" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "بعدی" }));
    expect(onPage).toHaveBeenLastCalledWith(1);
    rerender(<Pager page={2} total={120} onPage={onPage} />);
    expect(screen.getByText("۳ از ۳")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "بعدی" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "قبلی" }));
    expect(onPage).toHaveBeenLastCalledWith(1);
  });
});

describe("CodeOption", () => {
  it.each<[string, { code: string | null; label: string; codeAfter?: boolean }, string]>([
    ["an account led by its code", { code: "1101", label: "صندوق 2" }, "\u20661101\u2069 صندوق ۲"],
    ["a paper size after its name", { code: "A4", label: "فاکتور", codeAfter: true }, "فاکتور \u2066A4\u2069"],
    ["no code", { code: null, label: "بدون پروژه" }, "بدون پروژه"],
  ])("writes %s in an isolate and marks the option for the Latin-digit cut", (_name, props, text) => {
    render(
      <Select aria-label="حساب">
        <CodeOption value="x" {...props} />
      </Select>,
    );
    const option = screen.getByRole("option");
    expect(option.textContent).toBe(text);
    expect(option).toHaveAttribute("data-code");
  });
});
