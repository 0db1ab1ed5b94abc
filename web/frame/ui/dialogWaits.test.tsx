import { useState, type ReactNode } from "react";
import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import {
  AsyncCombobox,
  Button,
  Dialog,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  ToastProvider,
  missingLine,
  useFormState,
  type MissingEntry,
} from "./index";

describe("the missing line", () => {
  it.each([
    [["مسافر"], "برای ثبت، «مسافر» را پر کنید"],
    [["مسافر", "مبلغ"], "برای ثبت، «مسافر» و «مبلغ» را پر کنید"],
    [["مشتری", "مسافر", "مبلغ"], "برای ثبت، «مشتری»، «مسافر» و «مبلغ» را پر کنید"],
  ])("names %j", (labels, line) => {
    expect(missingLine("ثبت", labels)).toBe(line);
  });
});

describe("a form dialog whose action waits", () => {
  interface Values {
    title: string;
    amount: bigint | null;
  }

  /** A form with a described required field, a drawn one the page checks, and a passenger list. */
  function Page({ send, reason }: { send: (v: Values & { passenger: string }) => void; reason?: string }) {
    const form = useFormState<Values>({ title: "", amount: null });
    const [passenger, setPassenger] = useState("");
    const [price, setPrice] = useState<bigint | null>(null);
    const missing: MissingEntry[] = [price === null && "قیمت", !passenger.trim() && { label: "مسافران", field: "نام مسافر ۱" }];
    return (
      <FormDialog
        open
        onClose={() => undefined}
        title="صدور"
        submitLabel="ثبت"
        form={form}
        fields={[{ kind: "text", name: "title", label: "عنوان", required: true }]}
        missing={missing}
        submitDisabled={reason !== undefined}
        submitDisabledReason={reason}
        onSubmit={(v) => send({ ...v, passenger })}
      >
        <Field label="قیمت">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
        <Input aria-label="نام مسافر ۱" value={passenger} onChange={(e) => setPassenger(e.target.value)} />
      </FormDialog>
    );
  }

  function setup(reason?: string) {
    const send = vi.fn();
    render(
      <ToastProvider>
        <Page send={send} reason={reason} />
      </ToastProvider>,
    );
    return { user: userEvent.setup(), send };
  }

  it("says beside its shut action what is missing; Enter shows it as an alert and takes the focus to each missing field in turn", async () => {
    const { user, send } = setup();
    const action = screen.getByRole("button", { name: "ثبت" });
    expect(action).toBeDisabled();
    expect(action).toHaveAccessibleDescription("برای ثبت، «عنوان»، «قیمت» و «مسافران» را پر کنید");
    expect(screen.queryByRole("alert")).toBeNull();

    // The dialog opens on its first field, the one missing first: Enter keeps it there and says why.
    expect(screen.getByRole("textbox", { name: "عنوان" })).toHaveFocus();
    await user.keyboard("سفر{Enter}");
    expect(screen.getByRole("alert")).toHaveTextContent("برای ثبت، «قیمت» و «مسافران» را پر کنید");
    expect(screen.getByRole("textbox", { name: "قیمت" })).toHaveFocus();

    await user.keyboard("120000{Enter}");
    expect(screen.getByRole("alert")).toHaveTextContent("برای ثبت، «مسافران» را پر کنید");
    // Named apart from its label: the first row of the list.
    expect(screen.getByRole("textbox", { name: "نام مسافر ۱" })).toHaveFocus();
    expect(send).not.toHaveBeenCalled();

    // Nothing missing: no line, and Enter runs the action.
    await user.keyboard("مینا");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeEnabled();
    await user.keyboard("{Enter}");
    await waitFor(() => expect(send).toHaveBeenCalledWith({ title: "سفر", amount: null, passenger: "مینا" }));
  });

  it("says the page's reason when nothing is missing and the action is still shut", async () => {
    const { user, send } = setup("ابتدا قیمت را محاسبه کنید");
    await user.type(screen.getByRole("textbox", { name: "عنوان" }), "سفر");
    await user.type(screen.getByRole("textbox", { name: "قیمت" }), "5");
    await user.type(screen.getByRole("textbox", { name: "نام مسافر ۱" }), "مینا");
    expect(screen.getByRole("button", { name: "ثبت" })).toHaveAccessibleDescription("ابتدا قیمت را محاسبه کنید");
    await user.keyboard("{Enter}");
    expect(screen.getByRole("alert")).toHaveTextContent("ابتدا قیمت را محاسبه کنید");
    expect(screen.getByRole("textbox", { name: "نام مسافر ۱" })).toHaveFocus();
    expect(send).not.toHaveBeenCalled();
  });
});

describe("a dialog opening on a pick list", () => {
  const PEOPLE = [
    { id: "1", name: "مینا" },
    { id: "2", name: "رضا" },
  ];

  function Page({ fetcher }: { fetcher: (text: string) => Promise<typeof PEOPLE> }) {
    const [open, setOpen] = useState(false);
    const [person, setPerson] = useState<(typeof PEOPLE)[number] | null>(null);
    return (
      <ToastProvider>
        <button onClick={() => setOpen(true)}>دریافت</button>
        <FormDialog open={open} onClose={() => setOpen(false)} title="دریافت" missing={[!person && "مشتری"]} onSubmit={() => undefined}>
          <Field label="مشتری">
            <AsyncCombobox
              aria-label="مشتری"
              fetcher={fetcher}
              value={person}
              onChange={setPerson}
              getKey={(p) => p.id}
              getLabel={(p) => p.name}
            />
          </Field>
          <Field label="مبلغ">
            <MoneyInput value={null} onValueChange={() => undefined} />
          </Field>
        </FormDialog>
      </ToastProvider>
    );
  }

  it("keeps the list shut until asked, and the first Escape closes the dialog", async () => {
    const user = userEvent.setup();
    const fetcher = vi.fn(async () => PEOPLE);
    render(<Page fetcher={fetcher} />);
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    const box = screen.getByRole("combobox", { name: "مشتری" });
    expect(box).toHaveFocus();
    await new Promise((r) => setTimeout(r, 250));
    expect(box).toHaveAttribute("aria-expanded", "false");
    expect(fetcher).not.toHaveBeenCalled();
    expect(screen.getByRole("textbox", { name: "مبلغ" })).toBeVisible();

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByRole("button", { name: "دریافت" })).toHaveFocus();
  });

  it("opens the list on ArrowDown; Escape then closes the list only, and the next one the dialog", async () => {
    const user = userEvent.setup();
    render(<Page fetcher={async () => PEOPLE} />);
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await user.keyboard("{ArrowDown}");
    expect(await screen.findByRole("option", { name: "رضا" })).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("on Enter before anyone is chosen, says so and keeps the focus in the picker", async () => {
    const user = userEvent.setup();
    render(<Page fetcher={async () => PEOPLE} />);
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await user.keyboard("{Enter}");
    expect(screen.getByRole("alert")).toHaveTextContent("برای ذخیره، «مشتری» را پر کنید");
    expect(screen.getByRole("combobox", { name: "مشتری" })).toHaveFocus();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
  });
});

describe("dialog focus while its body changes", () => {
  function Opener({ children, footer }: { children: (open: boolean) => ReactNode; footer?: ReactNode }) {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button onClick={() => setOpen(true)}>باز کن</button>
        <Dialog open={open} onClose={() => setOpen(false)} title="عنوان" footer={footer}>
          {children(open)}
        </Dialog>
      </>
    );
  }

  it("opens on the first field inside a wrapper marked to take the focus", async () => {
    const user = userEvent.setup();
    render(
      <Opener>
        {() => (
          <>
            <Input aria-label="اول" />
            <div data-autofocus>
              <Input aria-label="دوم" />
            </div>
          </>
        )}
      </Opener>,
    );
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    expect(screen.getByRole("textbox", { name: "دوم" })).toHaveFocus();
  });

  it("gives the focus to the first field of a body that comes after the dialog opened", async () => {
    function Late() {
      const [ready, setReady] = useState(false);
      return ready ? <Input aria-label="شماره شروع" /> : <Button onClick={() => setReady(true)}>بار</Button>;
    }
    const user = userEvent.setup();
    render(<Opener>{() => <Late />}</Opener>);
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    // Loading, nothing to type in yet; then the form comes.
    await act(async () => screen.getByRole("button", { name: "بار" }).click());
    expect(screen.getByRole("textbox", { name: "شماره شروع" })).toHaveFocus();
  });

  it("gives the focus to the first field when the focused box goes away", async () => {
    function Rows() {
      const [rows, setRows] = useState(["الف", "ب"]);
      return (
        <>
          <Input aria-label="جستجو" />
          {rows.map((r) => (
            <Button key={r} onClick={() => setRows((all) => all.filter((x) => x !== r))}>
              {`حذف ${r}`}
            </Button>
          ))}
        </>
      );
    }
    const user = userEvent.setup();
    render(<Opener>{() => <Rows />}</Opener>);
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    await user.click(screen.getByRole("button", { name: "حذف ب" }));
    await waitFor(() => expect(screen.getByRole("textbox", { name: "جستجو" })).toHaveFocus());
  });

  it("presses its enabled main action on Enter when the owner names no other", async () => {
    const go = vi.fn();
    const user = userEvent.setup();
    render(
      <Opener
        footer={
          <Button data-main-action onClick={go}>
            ذخیره
          </Button>
        }
      >
        {() => <Input aria-label="نام" />}
      </Opener>,
    );
    await user.click(screen.getByRole("button", { name: "باز کن" }));
    await user.keyboard("علی{Enter}");
    expect(go).toHaveBeenCalledTimes(1);
    expect(within(screen.getByRole("dialog")).getByRole("textbox", { name: "نام" })).toHaveValue("علی");
  });
});
