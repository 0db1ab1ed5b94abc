import { useState } from "react";
import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { AsyncCombobox, Combobox } from "./index";
import { ApiError } from "@/frame/api";

interface City {
  id: string;
  name: string;
  code: string;
}

const CITIES: City[] = [
  { id: "1", name: "تهران", code: "THR" },
  { id: "2", name: "کرمان", code: "KER" },
  { id: "3", name: "یزد", code: "AZD" },
  { id: "4", name: "کیش", code: "KIH" },
];

function Picker({
  items = CITIES,
  initial = null,
  maxResults,
  onPick = () => {},
}: {
  items?: City[];
  initial?: string | null;
  maxResults?: number;
  onPick?: (key: string | null) => void;
}) {
  const [value, setValue] = useState<string | null>(initial);
  return (
    <Combobox
      aria-label="شهر"
      items={items}
      value={value}
      maxResults={maxResults}
      onChange={(key, item) => {
        setValue(key);
        onPick(key);
        expect(item === null ? null : item.id).toBe(key);
      }}
      getKey={(c) => c.id}
      getLabel={(c) => c.name}
      getHint={(c) => c.code}
    />
  );
}

// Testing Library lets fake timers run its own waits only when it sees a "jest" global.
beforeAll(() => {
  (globalThis as { jest?: unknown }).jest = { advanceTimersByTime: (ms: number) => vi.advanceTimersByTime(ms) };
});
afterAll(() => {
  delete (globalThis as { jest?: unknown }).jest;
});

const options = () => screen.queryAllByRole("option").map((o) => o.firstChild?.textContent);

describe("Combobox", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const setup = () => userEvent.setup({ advanceTimers: vi.advanceTimersByTime });

  it("matches the folded text against label and hint", async () => {
    const user = setup();
    render(<Picker />);
    const box = screen.getByRole("combobox", { name: "شهر" });
    // Arabic kaf and yeh fold to the Persian letters.
    await user.type(box, "كرمان");
    expect(options()).toEqual(["کرمان"]);
    await user.clear(box);
    await user.type(box, "kih");
    expect(options()).toEqual(["کیش"]);
  });

  it("finds a name across its half-space, never a run across two words", async () => {
    const user = setup();
    const tours = [
      { id: "a", name: "تور کیش", code: "T1" },
      { id: "b", name: "گل‌فروشی باران", code: "G2" },
    ];
    render(<Picker items={tours} />);
    const box = screen.getByRole("combobox", { name: "شهر" });
    await user.type(box, "رکی");
    expect(options()).toEqual([]);
    await user.clear(box);
    await user.type(box, "گلفروشی");
    expect(options()).toEqual(["گل‌فروشی باران"]);
    await user.clear(box);
    await user.type(box, "گل فروشی");
    expect(options()).toEqual(["گل‌فروشی باران"]);
  });

  it("lists every item while the box holds the chosen label, up to maxResults", async () => {
    const user = setup();
    render(<Picker initial="3" maxResults={3} />);
    const box = screen.getByRole("combobox");
    expect(box).toHaveValue("یزد");
    await user.click(box);
    expect(options()).toEqual(["تهران", "کرمان", "یزد"]);
  });

  it("works with the keys and reports a choice, then null when emptied", async () => {
    const user = setup();
    const onPick = vi.fn();
    render(<Picker onPick={onPick} />);
    const box = screen.getByRole("combobox");
    await user.click(box);
    expect(screen.getAllByRole("option")[0]).toHaveAttribute("aria-selected", "true");
    await user.keyboard("{ArrowDown}{ArrowDown}{ArrowDown}{ArrowDown}{ArrowDown}{ArrowUp}");
    expect(screen.getAllByRole("option")[2]).toHaveAttribute("aria-selected", "true");
    await user.keyboard("{Enter}");
    expect(onPick).toHaveBeenLastCalledWith("3");
    expect(box).toHaveValue("یزد");
    expect(screen.queryByRole("listbox")).toBeNull();

    await user.keyboard("{ArrowDown}");
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();

    await user.clear(box);
    expect(onPick).toHaveBeenLastCalledWith(null);
  });

  it("chooses with the mouse and closes 120 ms after losing the focus", async () => {
    const user = setup();
    const onPick = vi.fn();
    render(
      <>
        <Picker onPick={onPick} />
        <button>بیرون</button>
      </>,
    );
    await user.click(screen.getByRole("combobox"));
    await user.click(screen.getByRole("option", { name: /کیش/ }));
    expect(onPick).toHaveBeenLastCalledWith("4");
    expect(screen.getByRole("combobox")).toHaveFocus();

    await user.type(screen.getByRole("combobox"), "x");
    // Typed text that matches nothing shows no list; the chosen label returns when closed.
    await user.click(screen.getByRole("combobox"));
    await user.tab();
    act(() => vi.advanceTimersByTime(119));
    expect(screen.getByRole("combobox")).toHaveAttribute("aria-expanded");
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("combobox")).toHaveValue("کیش");
  });
});

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("AsyncCombobox", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const setup = () => userEvent.setup({ advanceTimers: vi.advanceTimersByTime });

  function AsyncPicker({
    fetcher,
    onPick = () => {},
    onSubmitText,
    pickOnEnter,
    initial = null,
  }: {
    fetcher: (text: string) => Promise<City[]>;
    onPick?: (c: City | null) => void;
    onSubmitText?: (text: string) => void;
    pickOnEnter?: (text: string, items: readonly City[]) => City | undefined;
    initial?: City | null;
  }) {
    const [value, setValue] = useState<City | null>(initial);
    return (
      <AsyncCombobox
        aria-label="شهر"
        fetcher={fetcher}
        value={value}
        onChange={(c) => {
          setValue(c);
          onPick(c);
        }}
        onSubmitText={onSubmitText}
        pickOnEnter={pickOnEnter}
        getKey={(c) => c.id}
        getLabel={(c) => c.name}
        getHint={(c) => c.code}
      />
    );
  }

  it("sends one request 180 ms after the last letter", async () => {
    const user = setup();
    const fetcher = vi.fn(async (text: string) => CITIES.filter((c) => c.code.toLowerCase().includes(text)));
    render(<AsyncPicker fetcher={fetcher} />);
    const box = screen.getByRole("combobox");
    await user.click(box);
    act(() => vi.advanceTimersByTime(180));
    expect(fetcher).toHaveBeenCalledTimes(1);
    expect(fetcher).toHaveBeenLastCalledWith("");
    fetcher.mockClear();

    // Letters 50 ms apart: each resets the wait.
    const slow = userEvent.setup({ advanceTimers: vi.advanceTimersByTime, delay: 50 });
    await slow.type(box, "kera");
    expect(fetcher).not.toHaveBeenCalled();
    // The typing ended 50 ms after the last letter.
    await act(async () => vi.advanceTimersByTime(129));
    expect(fetcher).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(fetcher).toHaveBeenCalledTimes(1);
    expect(fetcher).toHaveBeenLastCalledWith("kera");
  });

  it("uses only the answer of the latest call", async () => {
    const user = setup();
    const calls = new Map<string, ReturnType<typeof deferred<City[]>>>();
    const fetcher = vi.fn((text: string) => {
      const d = deferred<City[]>();
      calls.set(text, d);
      return d.promise;
    });
    render(<AsyncPicker fetcher={fetcher} />);
    const box = screen.getByRole("combobox");
    await user.type(box, "ت");
    await act(async () => vi.advanceTimersByTime(180));
    await user.type(box, "ه");
    await act(async () => vi.advanceTimersByTime(180));
    expect([...calls.keys()]).toEqual(["ت", "ته"]);
    expect(screen.getByRole("status", { name: "در حال بارگذاری" })).toBeInTheDocument();

    await act(async () => calls.get("ته")!.resolve([CITIES[0]]));
    expect(options()).toEqual(["تهران"]);
    // The older answer arrives late and is ignored.
    await act(async () => calls.get("ت")!.resolve([CITIES[1], CITIES[2]]));
    expect(options()).toEqual(["تهران"]);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("says a failed search under the box, not as no match; a retry asks again and the answer replaces it", async () => {
    const user = setup();
    let fail = true;
    const fetcher = vi.fn(async () => {
      if (fail) throw new ApiError(502, undefined, "خطای 502", null);
      return CITIES;
    });
    render(<AsyncPicker fetcher={fetcher} />);
    await user.type(screen.getByRole("combobox"), "ت");
    await act(async () => vi.advanceTimersByTime(180));
    const alert = screen.getByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    await act(async () => vi.advanceTimersByTime(180));
    expect(fetcher).toHaveBeenCalledTimes(2);
    expect(options()).toHaveLength(4);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("asks with the empty text when the box still shows the chosen label", async () => {
    const user = setup();
    const fetcher = vi.fn(async () => CITIES);
    render(<AsyncPicker fetcher={fetcher} initial={CITIES[1]} />);
    expect(screen.getByRole("combobox")).toHaveValue("کرمان");
    await user.click(screen.getByRole("combobox"));
    await act(async () => vi.advanceTimersByTime(180));
    expect(fetcher).toHaveBeenCalledWith("");
    expect(options()).toHaveLength(4);
  });

  it("chooses the highlighted option with Enter, and reports null when emptied", async () => {
    const user = setup();
    const onPick = vi.fn();
    render(<AsyncPicker fetcher={async () => CITIES} onPick={onPick} />);
    const box = screen.getByRole("combobox");
    await user.type(box, "ک");
    await act(async () => vi.advanceTimersByTime(180));
    await user.keyboard("{ArrowDown}{Enter}");
    expect(onPick).toHaveBeenLastCalledWith(CITIES[1]);
    expect(box).toHaveValue("کرمان");
    await user.clear(box);
    expect(onPick).toHaveBeenLastCalledWith(null);
  });

  it("hands a typed code to onSubmitText until an answer for it has come", async () => {
    const user = setup();
    const onPick = vi.fn();
    const onSubmitText = vi.fn();
    render(<AsyncPicker fetcher={async () => CITIES} onPick={onPick} onSubmitText={onSubmitText} />);
    const box = screen.getByRole("combobox");
    await user.click(box);
    await act(async () => vi.advanceTimersByTime(180));
    expect(options()).toHaveLength(4);
    // A scanner types the code and Enter faster than the wait: the old list is not chosen from.
    await user.type(box, "6260001{Enter}");
    expect(onSubmitText).toHaveBeenCalledWith("6260001");
    expect(onPick).not.toHaveBeenCalled();
  });

  it("with pickOnEnter, an Enter before the answer waits for it; typing on drops that Enter", async () => {
    const user = setup();
    const onPick = vi.fn();
    const byCode = (text: string, items: readonly City[]) => items.find((c) => c.code === text);
    render(<AsyncPicker fetcher={async () => CITIES} onPick={onPick} pickOnEnter={byCode} />);
    const box = screen.getByRole("combobox");
    await user.click(box);
    await act(async () => vi.advanceTimersByTime(180));

    await user.type(box, "KE{Enter}R");
    await act(async () => vi.advanceTimersByTime(180));
    expect(onPick).not.toHaveBeenCalled();

    await user.clear(box);
    onPick.mockClear();
    await user.type(box, "KIH{Enter}");
    expect(onPick).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(180));
    expect(onPick).toHaveBeenCalledWith(CITIES[3]);
    expect(box).toHaveValue("کیش");
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  describe("a burst of scans, answers held back", () => {
    const byCode = (text: string, items: readonly City[]) => items.find((c) => c.code === text);
    /** A search whose answers wait until released; each asked text is listed. */
    function heldFetcher(fail: string[] = []) {
      const asked: string[] = [];
      const held = new Map<string, () => void>();
      const fetcher = vi.fn((text: string) => {
        asked.push(text);
        return new Promise<City[]>((done, refuse) =>
          held.set(text, () => (fail.includes(text) ? refuse(new Error("down")) : done(CITIES.filter((c) => c.code.startsWith(text.slice(0, 1)))))),
        );
      });
      const release = async (...texts: string[]) => {
        for (const t of texts) await act(async () => held.get(t)!());
      };
      return { fetcher, asked, release };
    }

    it.each([
      ["a box that keeps its choice", "keeps", "کیش"],
      ["a box that adds each choice to a list", "adds", ""],
    ])("%s: each code is chosen once, in the order scanned, the focus kept", async (_name, mode, shown) => {
      const user = setup();
      const onPick = vi.fn();
      const search = heldFetcher();
      function Adder() {
        return (
          <AsyncCombobox aria-label="شهر" fetcher={search.fetcher} value={null} onChange={(c) => c && onPick(c)} pickOnEnter={byCode}
            getKey={(c: City) => c.id} getLabel={(c) => c.name} />
        );
      }
      render(mode === "adds" ? <Adder /> : <AsyncPicker fetcher={search.fetcher} onPick={onPick} pickOnEnter={byCode} />);
      const box = screen.getByRole("combobox");
      act(() => box.focus());
      await user.keyboard("KER{Enter}THR{Enter}KIH{Enter}");
      // The box is ready for the next code at once.
      expect(box).toHaveValue("");
      await act(async () => vi.advanceTimersByTime(180));
      expect(search.asked).toEqual(["KER", "THR", "KIH"]);

      await search.release("KIH", "KER", "THR");
      expect(onPick.mock.calls.map(([c]) => c.code)).toEqual(["KER", "THR", "KIH"]);
      expect(box).toHaveValue(shown);
      expect(box).toHaveFocus();
      expect(screen.queryByRole("status")).toBeNull();

      // What is typed next replaces the box's text rather than running on after it.
      await user.keyboard("AZD{Enter}");
      await act(async () => vi.advanceTimersByTime(180));
      await search.release("AZD");
      expect(search.asked.at(-1)).toBe("AZD");
      expect(onPick).toHaveBeenLastCalledWith(CITIES[2]);
    });

    it("a missed code comes back into the box with its answer when it was the last; amid a burst it is reported", async () => {
      const user = setup();
      const onPick = vi.fn();
      const onScanMiss = vi.fn();
      const search = heldFetcher(["ZZ"]);
      render(
        <AsyncCombobox aria-label="شهر" fetcher={search.fetcher} value={null} onChange={(c) => c && onPick(c)} pickOnEnter={byCode}
          onScanMiss={onScanMiss} getKey={(c: City) => c.id} getLabel={(c) => c.name} />,
      );
      const box = screen.getByRole("combobox");
      act(() => box.focus());
      await user.keyboard("KE{Enter}ZZ{Enter}THR{Enter}TH{Enter}");
      await act(async () => vi.advanceTimersByTime(180));
      await search.release("TH", "THR", "ZZ", "KE");
      expect(onPick.mock.calls.map(([c]) => c.code)).toEqual(["THR"]);
      expect(onScanMiss.mock.calls).toEqual([["KE", undefined], ["ZZ", expect.any(Error)]]);
      // The last code found no exact match: it is back in the box, its answer listed to choose from.
      expect(box).toHaveValue("TH");
      expect(options()).toEqual(["تهران"]);
      await user.keyboard("{Enter}");
      expect(onPick).toHaveBeenLastCalledWith(CITIES[0]);
      expect(search.asked).toEqual(["KE", "ZZ", "THR", "TH"]);
    });
  });

  it("keeps the previous options when a call fails", async () => {
    const user = setup();
    const fetcher = vi.fn(async (text: string) => {
      if (text === "xx") throw new Error("down");
      return CITIES.slice(0, 2);
    });
    render(<AsyncPicker fetcher={fetcher} />);
    const box = screen.getByRole("combobox");
    await user.type(box, "x");
    await act(async () => vi.advanceTimersByTime(180));
    expect(options()).toEqual(["تهران", "کرمان"]);
    await user.type(box, "x");
    await act(async () => vi.advanceTimersByTime(180));
    expect(fetcher).toHaveBeenLastCalledWith("xx");
    expect(options()).toEqual(["تهران", "کرمان"]);
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("pick lists naming codes", () => {
  interface Account {
    id: string;
    code: string;
    name: string;
    mobile: string;
  }
  const ACCOUNTS: Account[] = [
    { id: "a", code: "1101", name: "صندوق ۲", mobile: "09121234560" },
    { id: "b", code: "1102", name: "بانک ملت", mobile: "09350000000" },
  ];

  function AccountPicker() {
    const [value, setValue] = useState<string | null>(null);
    return (
      <Combobox
        aria-label="حساب"
        items={ACCOUNTS}
        value={value}
        onChange={(key) => setValue(key)}
        getKey={(a) => a.id}
        getLabel={(a) => a.name}
        getCode={(a) => a.code}
        getHint={(a) => a.mobile}
        hintKind="phone"
      />
    );
  }

  it("draws each code and phone hint through the code piece and writes the chosen code isolated in a Latin-digit box", async () => {
    vi.useRealTimers();
    const user = userEvent.setup();
    render(<AccountPicker />);
    const box = screen.getByRole("combobox", { name: "حساب" });
    expect(box).toHaveClass("latin-digits");
    await user.click(box);
    const first = screen.getAllByRole("option")[0];
    expect(first.querySelector("bdi[data-kind='code']")).toHaveTextContent("1101");
    expect(first.querySelector("bdi[data-kind='phone']")).toHaveTextContent("09121234560");
    expect(first).toHaveTextContent("1101 صندوق ۲");

    // The code and the name are both searched, across the isolate.
    await user.type(box, "1102 بان");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["1102 بانک ملت09350000000"]);
    await user.keyboard("{Enter}");
    expect(box).toHaveValue("\u20661102\u2069 بانک ملت");
  });
});
