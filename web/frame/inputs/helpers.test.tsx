import { useState } from "react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { TypedNumber } from "@/framework/value";
import { jalaliText, NumberInput, readFileBase64 } from "./index";

describe("jalaliText", () => {
  it.each<[string | null, string]>([
    ["2024-03-20", "۱۴۰۳/۰۱/۰۱"],
    ["2024-03-20T10:00:00Z", "۱۴۰۳/۰۱/۰۱"],
    [null, ""],
    ["nonsense", ""],
  ])("%s is %s", (iso, text) => expect(jalaliText(iso)).toBe(text));
});

describe("NumberInput", () => {
  function Harness({ onRead }: { onRead: (r: TypedNumber) => void }) {
    const [text, setText] = useState("");
    return (
      <form aria-label="f">
        <NumberInput
          aria-label="درصد"
          text={text}
          rule={{ decimals: 2 }}
          onTextChange={(t, r) => {
            setText(t);
            onRead(r);
          }}
        />
      </form>
    );
  }

  // The box draws a decimal point between digits as "٫", whichever sign was typed.
  it.each<[string, TypedNumber, string]>([
    ["۱۰", { ok: true, value: 1000n, text: "10" }, "۱۰"],
    ["12٫5", { ok: true, value: 1250n, text: "12.5" }, "12٫5"],
    ["12.5", { ok: true, value: 1250n, text: "12.5" }, "12٫5"],
    ["1.2.3", { ok: false, error: "عدد نامعتبر: 1.2.3" }, "1٫2٫3"],
  ])("reads %s", async (typed, reading, drawn) => {
    const onRead = vi.fn();
    render(<Harness onRead={onRead} />);
    await userEvent.type(screen.getByLabelText("درصد"), typed);
    expect(onRead).toHaveBeenLastCalledWith(reading);
    const box = screen.getByLabelText("درصد") as HTMLInputElement;
    expect(box.value).toBe(drawn);
    expect(box.checkValidity()).toBe(reading.ok);
    if (!reading.ok) expect(screen.getByText(reading.error)).toBeInTheDocument();
  });
});

describe("NumberInput started by the page", () => {
  function Started({ start, onText }: { start: string; onText: (t: string) => void }) {
    const [text, setText] = useState(start);
    return (
      <NumberInput
        aria-label="وزن"
        text={text}
        rule={{ decimals: 3 }}
        onTextChange={(t) => {
          setText(t);
          onText(t);
        }}
      />
    );
  }

  it("draws a default written with a point as the Persian decimal sign", () => {
    render(<Started start="0.15" onText={vi.fn()} />);
    expect((screen.getByLabelText("وزن") as HTMLInputElement).value).toBe("0٫15");
  });

  it("keeps the caret where the user typed a point in the middle", async () => {
    const onText = vi.fn();
    render(<Started start="015" onText={onText} />);
    const box = screen.getByLabelText("وزن") as HTMLInputElement;
    await userEvent.type(box, ".", { initialSelectionStart: 1, initialSelectionEnd: 1 });
    expect(onText).toHaveBeenLastCalledWith("0.15");
    expect(box.value).toBe("0٫15");
    expect([box.selectionStart, box.selectionEnd]).toEqual([2, 2]);
  });
});

describe("NumberInput reading a large figure back grouped", () => {
  function Grouped() {
    const [text, setText] = useState("");
    return <NumberInput aria-label="نقطه سفارش" text={text} rule="quantity" showGrouped onTextChange={(t) => setText(t)} />;
  }

  // The box keeps what is typed; the line under it groups the figure, and says nothing a short or refused figure.
  it.each<[string, string, string | null]>([
    ["1000000", "1000000", "۱٬۰۰۰٬۰۰۰"],
    ["۱۲۵۰۰٫۵", "۱۲۵۰۰٫۵", "۱۲٬۵۰۰٫۵"],
    ["1,000", "1,000", "۱٬۰۰۰"],
    ["999.25", "999٫25", null],
    ["1.2.3", "1٫2٫3", null],
  ])("typed %s stays %s in the box, read back as %s", async (typed, drawn, grouped) => {
    const { container } = render(<Grouped />);
    const box = screen.getByLabelText("نقطه سفارش") as HTMLInputElement;
    await userEvent.type(box, typed);
    expect(box.value).toBe(drawn);
    expect(container.querySelector("[data-grouped-reading]")?.textContent ?? null).toBe(grouped);
  });
});

describe("readFileBase64", () => {
  it("gives the type and the payload without the data prefix", async () => {
    const file = new File(["hello"], "a.png", { type: "image/png" });
    await expect(readFileBase64(file)).resolves.toEqual({ mime: "image/png", base64: btoa("hello") });
  });

  it("refuses a file above the limit without reading it", async () => {
    const spy = vi.spyOn(FileReader.prototype, "readAsDataURL");
    const file = new File(["0123456789"], "a.pdf", { type: "application/pdf" });
    await expect(readFileBase64(file, { maxBytes: 4, tooBig: "بزرگ" })).rejects.toThrow("بزرگ");
    expect(spy).not.toHaveBeenCalled();
    spy.mockRestore();
  });
});
