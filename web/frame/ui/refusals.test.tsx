import { useState } from "react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import {
  Button,
  Card,
  DateInput,
  Dialog,
  Form,
  FormDialog,
  MoneyInput,
  NumberInput,
  REFUSAL_NOTICE,
  RefusalScope,
  ScopeAction,
  ToastProvider,
  useHotkey,
  useRefusalScope,
} from "./index";

/** An editor outside any dialog: rows of quantities, an amount, a date, save on the button and on F9. */
function Editor({ onSave }: { onSave: () => void }) {
  const refusals = useRefusalScope();
  const [rows, setRows] = useState(["1", "2"]);
  const [amount, setAmount] = useState<bigint | null>(null);
  const [date, setDate] = useState<string | null>(null);
  useHotkey("F9", refusals.guard(onSave));
  return (
    <RefusalScope scope={refusals}>
      {rows.map((text, i) => (
        <div key={i}>
          <NumberInput
            aria-label={`مقدار ${i + 1}`}
            text={text}
            rule={{ decimals: 3 }}
            onTextChange={(t) => setRows((r) => r.map((x, j) => (j === i ? t : x)))}
          />
          <Button onClick={() => setRows((r) => r.filter((_, j) => j !== i))}>{`حذف ${i + 1}`}</Button>
        </div>
      ))}
      <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
      <DateInput aria-label="تاریخ" value={date} onValueChange={setDate} />
      <ScopeAction onClick={onSave}>ذخیره</ScopeAction>
      <span data-testid="refused">{refusals.refused ? "yes" : "no"}</span>
    </RefusalScope>
  );
}

function setup(ui: React.ReactElement) {
  const user = userEvent.setup();
  render(<ToastProvider>{ui}</ToastProvider>);
  return user;
}

describe("refusal scope", () => {
  it.each([
    ["a quantity with two points", "مقدار 1", "1.2.3", "1.5"],
    ["an amount with a fraction", "مبلغ", "12.5", "125"],
    ["a date that is no day", "تاریخ", "1403/13/01", "1403/02/31"],
  ])("shuts the save and F9 while %s is refused, and opens them once it reads", async (_, box, refused, fixed) => {
    const onSave = vi.fn();
    const user = setup(<Editor onSave={onSave} />);
    const save = screen.getByRole("button", { name: "ذخیره" });
    const input = screen.getByRole("textbox", { name: box });

    await user.clear(input);
    await user.type(input, refused);
    expect(save).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent(REFUSAL_NOTICE);
    await user.keyboard("{F9}");
    expect(onSave).not.toHaveBeenCalled();
    // F9 says why and takes the user to the box.
    expect(input).toHaveFocus();

    await user.clear(input);
    await user.type(input, fixed);
    expect(save).toBeEnabled();
    expect(screen.queryByRole("alert")).toBeNull();
    await user.click(save);
    await user.keyboard("{F9}");
    expect(onSave).toHaveBeenCalledTimes(2);
  });

  it("shows each box's own message beside the notice, and stays shut until every box reads", async () => {
    const user = setup(<Editor onSave={() => {}} />);
    await user.clear(screen.getByRole("textbox", { name: "مقدار 1" }));
    await user.type(screen.getByRole("textbox", { name: "مقدار 1" }), "1.2.3");
    await user.clear(screen.getByRole("textbox", { name: "مقدار 2" }));
    await user.type(screen.getByRole("textbox", { name: "مقدار 2" }), "x");
    expect(screen.getByText("عدد نامعتبر: 1.2.3")).toBeInTheDocument();
    expect(screen.getByText("عدد نامعتبر: x")).toBeInTheDocument();

    await user.clear(screen.getByRole("textbox", { name: "مقدار 1" }));
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.type(screen.getByRole("textbox", { name: "مقدار 2" }), "{Backspace}4");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeEnabled();
  });

  it("forgets a refusing box that is removed", async () => {
    const user = setup(<Editor onSave={() => {}} />);
    await user.type(screen.getByRole("textbox", { name: "مقدار 2" }), ".5.");
    expect(screen.getByTestId("refused")).toHaveTextContent("yes");
    await user.click(screen.getByRole("button", { name: "حذف 2" }));
    expect(screen.getByTestId("refused")).toHaveTextContent("no");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeEnabled();
  });

  it("a box outside any scope refuses on its own and shuts nothing", async () => {
    const onClick = vi.fn();
    function Bare() {
      const [text, setText] = useState("");
      return (
        <>
          <NumberInput aria-label="عدد" text={text} onTextChange={setText} />
          <Button data-main-action onClick={onClick}>
            برو
          </Button>
        </>
      );
    }
    const user = setup(<Bare />);
    await user.type(screen.getByRole("textbox", { name: "عدد" }), "1.2.3");
    expect(screen.getByText("عدد نامعتبر: 1.2.3")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "برو" }));
    expect(onClick).toHaveBeenCalled();
  });
});

describe("dialogs are refusal scopes", () => {
  it("FormDialog: the action is shut, the footer says why and Enter sends nothing until the amount reads", async () => {
    const onSubmit = vi.fn();
    function Form() {
      const [amount, setAmount] = useState<bigint | null>(null);
      return (
        <FormDialog open onClose={() => {}} title="دریافت" submitLabel="ثبت" onSubmit={() => onSubmit(amount)}>
          <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
        </FormDialog>
      );
    }
    const user = setup(<Form />);
    const input = screen.getByRole("textbox", { name: "مبلغ" });
    await user.type(input, "12.5{Enter}");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent(REFUSAL_NOTICE);
    expect(onSubmit).not.toHaveBeenCalled();

    await user.clear(input);
    await user.type(input, "125{Enter}");
    expect(onSubmit).toHaveBeenCalledWith(125n);
  });

  it("Dialog: the main action and Enter are shut; a refusal in the dialog leaves the page's own scope open", async () => {
    const onEnter = vi.fn();
    const onSave = vi.fn();
    function Page() {
      const [text, setText] = useState("");
      return (
        <RefusalScope>
          <ScopeAction onClick={onSave}>ذخیره صفحه</ScopeAction>
          <Dialog
            open
            onClose={() => {}}
            title="تعداد"
            onEnter={onEnter}
            footer={
              <Button data-main-action onClick={onEnter}>
                تأیید
              </Button>
            }
          >
            <NumberInput aria-label="تعداد" text={text} onTextChange={setText} />
          </Dialog>
        </RefusalScope>
      );
    }
    const user = setup(<Page />);
    await user.type(screen.getByRole("textbox", { name: "تعداد" }), "2x{Enter}");
    expect(onEnter).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "تأیید" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "ذخیره صفحه", hidden: true })).toBeEnabled();

    await user.type(screen.getByRole("textbox", { name: "تعداد" }), "{Backspace}{Enter}");
    expect(onEnter).toHaveBeenCalledTimes(1);
  });
});

describe("a refusal shuts the actions of its own form or card", () => {
  /** A box kept by its own text. */
  function Box({ name, zero }: { name: string; zero?: boolean }) {
    const [text, setText] = useState("");
    return <NumberInput aria-label={name} text={text} onTextChange={setText} unreadable={zero ? "zero" : "refuse"} />;
  }

  /**
   * A page as the frame draws it: a box and a save of its own, a day of its
   * own that the first card's action sends too, two cards, an editor whose
   * save sits below its card and form and is named again in the header, and
   * a dialog over it all whose card holds its box.
   */
  function Page() {
    const editor = useRefusalScope();
    const day = useRefusalScope();
    return (
      <RefusalScope page>
        <Box name="صفحه" />
        <Box name="محاسبه" zero />
        <RefusalScope scope={day}>
          <Box name="روز" />
        </RefusalScope>
        <ScopeAction>ذخیره صفحه</ScopeAction>
        <ScopeAction sends={editor}>ثبت سند از سرصفحه</ScopeAction>
        <Card title="الف">
          <Box name="الف" />
          <ScopeAction sends={day}>ثبت الف</ScopeAction>
        </Card>
        <Card title="ب">
          <Box name="ب" />
          <ScopeAction>ثبت ب</ScopeAction>
        </Card>
        <RefusalScope scope={editor}>
          <Card title="سطرها">
            <Box name="سطر" />
            <ScopeAction>افزودن سطر</ScopeAction>
          </Card>
          <Form>
            <Box name="سرفصل" />
          </Form>
          <ScopeAction>ذخیره سند</ScopeAction>
        </RefusalScope>
        <Dialog open onClose={() => {}} title="تعداد" footer={<Button data-main-action>تأیید</Button>}>
          <Card>
            <Box name="تعداد" />
          </Card>
        </Dialog>
      </RefusalScope>
    );
  }

  const ACTIONS = ["ذخیره صفحه", "ثبت سند از سرصفحه", "ثبت الف", "ثبت ب", "افزودن سطر", "ذخیره سند", "تأیید"];

  it.each<[string, string[]]>([
    ["صفحه", ["ذخیره صفحه", "ثبت سند از سرصفحه"]],
    ["روز", ["ثبت الف"]],
    ["الف", ["ثبت الف"]],
    ["سطر", ["ثبت سند از سرصفحه", "افزودن سطر", "ذخیره سند"]],
    ["سرفصل", ["ثبت سند از سرصفحه", "ذخیره سند"]],
    ["تعداد", ["تأیید"]],
    ["محاسبه", []],
  ])("a refused %o shuts %o and nothing else", async (box, shut) => {
    const user = setup(<Page />);
    await user.type(screen.getByRole("textbox", { name: box, hidden: true }), "2x");
    const disabled = ACTIONS.filter((name) => screen.getByRole("button", { name, hidden: true }).hasAttribute("disabled"));
    expect(disabled).toEqual(shut);

    await user.type(screen.getByRole("textbox", { name: box, hidden: true }), "{Backspace}");
    expect(ACTIONS.filter((name) => screen.getByRole("button", { name, hidden: true }).hasAttribute("disabled"))).toEqual([]);
  });
});
