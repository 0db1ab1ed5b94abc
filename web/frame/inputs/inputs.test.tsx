import { useState } from "react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { renderWithProviders, testTenantContext } from "@/test";
import { RefusalScope } from "@/frame/ui/refusals";
import { ScopeAction } from "@/frame/ui/ScopeAction";
import { Field } from "@/frame/ui/fields";
import { NumberInput } from "./NumberInput";
import {
  DateInput,
  formatRegionalDate,
  isoDaysFromToday,
  isoToJalali,
  jalaliToIso,
  Money,
  MoneyInput,
  monthStartIso,
  TimeInput,
  todayIso,
  useRegional,
} from "./index";

describe("Money", () => {
  it.each([
    [null, "—"],
    ["", "—"],
    ["0", "۰"],
    [1234567n, "۱٬۲۳۴٬۵۶۷"],
    ["-2500000", "-۲٬۵۰۰٬۰۰۰"],
  ])("%s shows %s", (value, text) => {
    const { container } = render(<Money value={value} />);
    expect(container.textContent).toBe(text);
  });

  it("colours a negative amount red and shows the unit", () => {
    render(<Money value="-2500000" colored unit="ریال" />);
    const amount = screen.getByText("-۲٬۵۰۰٬۰۰۰", { exact: false });
    expect(amount).toHaveClass("text-red-600");
    expect(amount).toHaveAttribute("dir", "ltr");
    expect(screen.getByText("ریال")).toBeInTheDocument();
  });
});

function MoneyHarness({ initial = null, allowNegative, showWords, log }: {
  initial?: bigint | null;
  allowNegative?: boolean;
  showWords?: boolean;
  log: (v: bigint | null) => void;
}) {
  const [value, setValue] = useState<bigint | null>(initial);
  return (
    <>
      <MoneyInput
        aria-label="مبلغ"
        value={value}
        allowNegative={allowNegative}
        showWords={showWords}
        onValueChange={(v) => {
          setValue(v);
          log(v);
        }}
      />
      <button onClick={() => setValue(987654n)}>از بیرون</button>
    </>
  );
}

describe("MoneyInput", () => {
  it.each([
    ["۱۲۳۴۵", false, "12٬345", 12345n],
    ["۱٬۲۳۴", false, "1٬234", 1234n],
    ["١٢٣", false, "123", 123n],
    ["-5", false, "5", 5n],
    ["-", true, "-", null],
    ["-5", true, "-5", -5n],
    ["-1234", true, "-1٬234", -1234n],
    ["12-3", true, "123", 123n],
    ["12ab3", false, "123", 123n],
    ["0", false, "0", 0n],
  ])("typing %j (negatives %s) shows %j and reports %s", async (typed, allowNegative, shown, value) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness allowNegative={allowNegative} log={log} />);
    const box = screen.getByLabelText("مبلغ");
    await user.type(box, typed);
    expect(box).toHaveValue(shown);
    expect(log).toHaveBeenLastCalledWith(value);
    expect(log).toHaveBeenCalledTimes([...typed].length);
    expect(box).toBeValid();
  });

  it.each([
    ["12.000", "12.000", 12000n],
    ["۱۲٫۰۰۰", "12٫000", 12000n],
    ["1.250.000", "1.250.000", 1250000n],
    ["1,250.000", "1٬250.000", 1250000n],
    ["999999999999999999", "999٬999٬999٬999٬999٬999", 999999999999999999n],
  ])("reads the thousands marks of %j and keeps the text as typed (%j)", async (typed, shown, value) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness log={log} />);
    const box = screen.getByLabelText("مبلغ");
    await user.type(box, typed);
    expect(box).toHaveValue(shown);
    expect(log).toHaveBeenLastCalledWith(value);
    expect(box).toBeValid();
  });

  it.each([
    ["12.5", "12.5", "مبلغ به ریال است و اعشار ندارد"],
    ["12٫5", "12٫5", "مبلغ به ریال است و اعشار ندارد"],
    ["٫5", "٫5", "مبلغ به ریال است و اعشار ندارد"],
    ["1.2.3", "1.2.3", "مبلغ به ریال است و اعشار ندارد"],
    ["12.00", "12.00", "مبلغ به ریال است و اعشار ندارد"],
    ["12.0005", "12.0005", "مبلغ به ریال است و اعشار ندارد"],
    ["1234567890123456789", "123٬456٬789٬012٬345٬6789", "مبلغ بیش از ۱۸ رقم است"],
  ])("refuses %j with a message instead of running the digits together", async (typed, shown, message) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness showWords log={log} />);
    const box = screen.getByLabelText("مبلغ");
    await user.type(box, typed);
    expect(box).toHaveValue(shown);
    expect(box).toBeInvalid();
    expect(box).toHaveAttribute("aria-invalid", "true");
    expect(log).toHaveBeenLastCalledWith(null);
    expect(log).not.toHaveBeenCalledWith(125n);
    expect(screen.getByText(message)).toBeInTheDocument();
    expect(screen.queryByText(/ریال$/)).toBeNull();
    // Fixing the text clears the refusal.
    await user.clear(box);
    await user.type(box, "12");
    expect(box).toBeValid();
    expect(log).toHaveBeenLastCalledWith(12n);
  });

  it.each([
    ["typed", "1,5", "1,5"],
    ["typed", "۱٬۵", "1٬5"],
    ["typed", "12,50", "12,50"],
    ["pasted", "1234,567", "1234,567"],
    ["pasted", "1,5000", "1,5000"],
  ])("refuses a grouping mark %s where it does not group by threes: %j", async (how, typed, shown) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness log={log} />);
    const box = screen.getByLabelText("مبلغ");
    if (how === "pasted") {
      await user.click(box);
      await user.paste(typed);
    } else await user.type(box, typed);
    expect(box).toHaveValue(shown);
    expect(box).toBeInvalid();
    expect(log).toHaveBeenLastCalledWith(null);
    expect(screen.getByText("مبلغ به ریال است و اعشار ندارد")).toBeInTheDocument();
  });

  it.each([
    ["a digit between its marks deleted", "{Backspace}", 5, "123٬567", 123567n],
    ["a mark deleted", "{Backspace}", 2, "1٬234٬567", 1234567n],
    ["a digit typed between its marks", "8", 3, "12٬834٬567", 12834567n],
  ])("reads its own grouping again with %s", async (_, keys, at, shown, value) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness initial={1234567n} log={log} />);
    const box = screen.getByLabelText("مبلغ");
    await user.type(box, keys, { initialSelectionStart: at, initialSelectionEnd: at });
    expect(box).toHaveValue(shown);
    expect(log).toHaveBeenLastCalledWith(value);
    expect(box).toBeValid();
  });

  it("keeps the commas it draws harmless while the digits between them are edited", async () => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<MoneyHarness initial={1234n} log={log} />);
    const box = screen.getByLabelText("مبلغ");
    await user.type(box, "5");
    expect(box).toHaveValue("12٬345");
    expect(log).toHaveBeenLastCalledWith(12345n);
  });

  it("starts from the value and follows a change made from outside", async () => {
    const user = userEvent.setup();
    render(<MoneyHarness initial={1500n} showWords log={() => {}} />);
    const box = screen.getByLabelText("مبلغ");
    expect(box).toHaveValue("1٬500");
    expect(screen.getByText("یک هزار و پانصد ریال")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "از بیرون" }));
    expect(box).toHaveValue("987٬654");
    await user.clear(box);
    await user.type(box, "0");
    expect(screen.queryByText(/ریال$/)).toBeNull();
  });
});

function DateHarness({ initial = null, log }: { initial?: string | null; log: (v: string | null) => void }) {
  const [value, setValue] = useState<string | null>(initial);
  return (
    <>
      <DateInput
        aria-label="تاریخ"
        value={value}
        onValueChange={(v) => {
          setValue(v);
          log(v);
        }}
      />
      <output>{value ?? "none"}</output>
      <button onClick={() => setValue("2025-03-21")}>نوروز</button>
    </>
  );
}

describe("DateInput", () => {
  it("adds the slashes while typing forward, not when deleting back", async () => {
    const user = userEvent.setup();
    render(<DateHarness log={() => {}} />);
    const box = screen.getByLabelText("تاریخ");
    expect(box).toHaveAttribute("placeholder", "۱۴۰۵/۰۱/۰۱");
    await user.type(box, "1403");
    expect(box).toHaveValue("1403/");
    await user.type(box, "{Backspace}");
    expect(box).toHaveValue("1403");
    await user.type(box, "/02");
    expect(box).toHaveValue("1403/02/");
    // Typing the slash the box has just added does not double it.
    await user.clear(box);
    await user.type(box, "1403/02/31");
    expect(box).toHaveValue("1403/02/31");
  });

  it.each([
    ["1403/02/31", "2024-05-20", false],
    ["۱۴۰۳/۰۱/۰۱", "2024-03-20", false],
    ["1403/13/01", null, true],
    ["1403/12/31", null, true],
    ["1403/0", null, false],
    ["140", null, false],
  ])("%s reports %s (red: %s)", async (typed, iso, red) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<DateHarness log={log} />);
    const box = screen.getByLabelText("تاریخ");
    await user.type(box, typed);
    expect(log).toHaveBeenLastCalledWith(iso);
    expect(box.getAttribute("aria-invalid") === "true").toBe(red);
    // Text that gives no date stops a form from being sent.
    expect((box as HTMLInputElement).validity.valid).toBe(iso !== null);
  });

  it("shows the value and follows a change made from outside", async () => {
    const user = userEvent.setup();
    render(<DateHarness initial="2024-05-20" log={() => {}} />);
    const box = screen.getByLabelText("تاریخ");
    expect(box).toHaveValue("1403/02/31");
    await user.click(screen.getByRole("button", { name: "نوروز" }));
    expect(box).toHaveValue("1404/01/01");
    await user.clear(box);
    expect(box).toHaveValue("");
    expect(screen.getByRole("status")).toHaveTextContent("none");
    expect(box).toBeValid();
  });
});

function TimeHarness({ initial = "", log }: { initial?: string; log: (v: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <RefusalScope>
      <TimeInput
        aria-label="ساعت"
        value={value}
        onValueChange={(v) => {
          setValue(v);
          log(v);
        }}
      />
      <ScopeAction>ثبت</ScopeAction>
      <button onClick={() => setValue("18:05")}>عصر</button>
    </RefusalScope>
  );
}

describe("TimeInput", () => {
  it.each([
    // typed, shown, handed back
    ["0930", "۰۹:۳۰", "09:30"],
    ["9:30", "۹:۳۰", "09:30"],
    ["۱۴۴۵", "۱۴:۴۵", "14:45"],
    ["23:59", "۲۳:۵۹", "23:59"],
    ["2460", "۲۴:۶۰", ""],
    ["9:5", "۹:۵", ""],
    ["ab12", "۱۲:", ""],
  ])("%s shows %s and gives %j", async (typed, shown, value) => {
    const user = userEvent.setup();
    const log = vi.fn();
    render(<TimeHarness log={log} />);
    const box = screen.getByLabelText("ساعت");
    await user.type(box, typed);
    expect(box).toHaveValue(shown);
    expect(log).toHaveBeenLastCalledWith(value);
    // A time that does not read shuts the scope's action and stops the form.
    expect((box as HTMLInputElement).validity.valid).toBe(value !== "");
    expect(screen.getByRole("button", { name: "ثبت" })).toHaveProperty("disabled", value === "");
  });

  it("shows the value in Persian digits, follows a change from outside, and an empty box is no refusal", async () => {
    const user = userEvent.setup();
    render(<TimeHarness initial="08:00" log={() => {}} />);
    const box = screen.getByLabelText("ساعت");
    expect(box).toHaveValue("۰۸:۰۰");
    await user.click(screen.getByRole("button", { name: "عصر" }));
    expect(box).toHaveValue("۱۸:۰۵");
    await user.clear(box);
    expect(box).toHaveValue("");
    expect(box).toBeValid();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeEnabled();
  });
});

describe("date functions", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    ["2024-03-20T10:00:00Z", "1403/01/01"],
    ["2024-05-20", "1403/02/31"],
    [null, ""],
    ["", ""],
    ["not a date", ""],
  ])("isoToJalali(%j) = %j", (iso, jalali) => {
    expect(isoToJalali(iso)).toBe(jalali);
  });

  it.each([
    ["1403/01/01", "2024-03-20"],
    ["۱۴۰۳-۰۲-۳۱", "2024-05-20"],
    ["1403/13/01", null],
    ["", null],
    ["abc", null],
  ])("jalaliToIso(%j) = %j", (text, iso) => {
    expect(jalaliToIso(text)).toBe(iso);
  });

  it("gives today, nearby days and the month start from the device clock", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2024, 4, 20, 23, 30));
    expect(todayIso()).toBe("2024-05-20");
    expect(isoDaysFromToday(1)).toBe("2024-05-21");
    expect(isoDaysFromToday(-20)).toBe("2024-04-30");
    expect(monthStartIso()).toBe("2024-05-01");
    expect(jalaliToIso(isoToJalali(todayIso()))).toBe(todayIso());
  });
});

describe("regional dates", () => {
  const instant = "2024-05-20T08:00:00Z";

  it("gives nothing for Persian Jalali and a long date otherwise", () => {
    expect(formatRegionalDate(instant, undefined)).toBeNull();
    expect(formatRegionalDate(instant, { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" })).toBeNull();
    expect(formatRegionalDate(instant, { locale: "en", calendar: "gregorian", timeZone: "Asia/Tehran" })).toBe("May 20, 2024");
    // The settings' time zone decides the day.
    expect(formatRegionalDate("2024-05-20T22:00:00Z", { locale: "en", calendar: "gregorian", timeZone: "Asia/Tehran" })).toBe(
      "May 21, 2024",
    );
  });

  it("reads the business's settings through the session", async () => {
    function Probe() {
      return <output>{formatRegionalDate(instant, useRegional()) ?? "jalali"}</output>;
    }
    const base = testTenantContext();
    const tenant = {
      ...base,
      tenant: { ...base.tenant, settings: { ...base.tenant.settings, regional: { locale: "en", calendar: "gregorian", timeZone: "UTC" } } },
    } as typeof base;
    renderWithProviders(<Probe />, { tenant });
    expect(await screen.findByText("May 20, 2024")).toBeInTheDocument();
  });
});

describe("a number or amount box in a field", () => {
  // What a box adds under itself (its refusal, the grouped reading, the amount
  // in words) describes it; its name stays the field's label as it is typed.
  function Boxes() {
    const [qty, setQty] = useState("");
    const [amount, setAmount] = useState<bigint | null>(null);
    return (
      <>
        <Field label="کیلومتر تحویل">
          <NumberInput rule="quantity" showGrouped text={qty} onTextChange={setQty} />
        </Field>
        <Field label="مبلغ">
          <MoneyInput showWords value={amount} onValueChange={setAmount} />
        </Field>
      </>
    );
  }

  it.each([
    ["کیلومتر تحویل", "12345", "۱۲٬۳۴۵"],
    ["کیلومتر تحویل", "12a", "عدد نامعتبر"],
    ["مبلغ", "1500", "ریال"],
    ["مبلغ", "-5", ""],
  ])("%s typed %s keeps its name", async (label, typed, note) => {
    render(<Boxes />);
    await userEvent.type(screen.getByRole("textbox", { name: label }), typed);
    const box = screen.getByRole("textbox", { name: label });
    if (note) expect(box).toHaveAccessibleDescription(expect.stringContaining(note));
  });
});
