import { useState } from "react";
import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ScanBox, ScanListBox, ToastProvider, useScanQueue } from "./index";

/** A send whose every answer waits until the test lets it go. */
function heldSend() {
  const sent: string[] = [];
  const answers: (() => void)[] = [];
  const fail = new Set<string>();
  const send = vi.fn(
    (code: string) =>
      new Promise<void>((resolve, reject) => {
        sent.push(code);
        answers.push(() => (fail.has(code) ? reject(new Error(`رد شد ${code}`)) : resolve()));
      }),
  );
  const answerNext = async () => {
    await waitFor(() => expect(answers.length).toBeGreaterThan(0));
    await act(async () => answers.shift()!());
  };
  return { send, sent, fail, answerNext };
}

function QueuePage({ send }: { send: (code: string) => Promise<void> }) {
  const scans = useScanQueue(send);
  return (
    <>
      <ScanBox label="بارکد" scans={scans} action="افزودن" />
      <button type="button" disabled={scans.waiting.length > 0}>
        بستن
      </button>
    </>
  );
}

function setup(send: (code: string) => Promise<void>) {
  const user = userEvent.setup();
  render(
    <ToastProvider>
      <form onSubmit={() => expect.unreachable("Enter in the scan box submitted its form")}>
        <QueuePage send={send} />
      </form>
    </ToastProvider>,
  );
  return { user, box: screen.getByLabelText("بارکد") as HTMLInputElement };
}

describe("ScanBox", () => {
  it("sends a burst one code at a time in order, keeps what is typed after an Enter, and keeps the focus", async () => {
    const h = heldSend();
    const { user, box } = setup(h.send);
    await user.type(box, " A1 {Enter}B2{Enter}۳۳{Enter}٤4{Enter}C");
    // One code is out; the rest wait, listed under the box, which stays open and focused.
    expect(h.sent).toEqual(["A1"]);
    expect(box).toHaveValue("C");
    expect(box).toBeEnabled();
    expect(document.activeElement).toBe(box);
    expect(screen.getByText("در نوبت:").parentElement!.textContent).toBe("در نوبت:A1B23344");
    expect(screen.getByRole("button", { name: "بستن" })).toBeDisabled();

    await h.answerNext();
    await user.type(box, "D");
    await h.answerNext();
    await h.answerNext();
    await h.answerNext();
    expect(h.sent).toEqual(["A1", "B2", "33", "44"]);
    expect(box).toHaveValue("CD");
    expect(document.activeElement).toBe(box);
    expect(screen.queryByText("در نوبت:")).toBeNull();
    expect(screen.getByRole("button", { name: "بستن" })).toBeEnabled();
  });

  it("shows a failed code's error and goes on with the next", async () => {
    const h = heldSend();
    h.fail.add("X1");
    const { user, box } = setup(h.send);
    await user.type(box, "X1{Enter}X2{Enter}");
    await h.answerNext();
    expect(await screen.findByText("رد شد X1")).toBeInTheDocument();
    await h.answerNext();
    expect(h.sent).toEqual(["X1", "X2"]);
    expect(screen.queryByText("در نوبت:")).toBeNull();
  });

  it("puts a refused code back only where asked, and only into an empty box", async () => {
    const fail = async (code: string) => {
      if (code.startsWith("X")) throw new Error(`رد شد ${code}`);
    };
    const user = userEvent.setup();
    render(
      <ToastProvider>
        <ScanBox label="کد" keepRefused onScan={fail} />
        <ScanBox label="بارکد" onScan={fail} />
      </ToastProvider>,
    );
    const kept = screen.getByLabelText("کد") as HTMLInputElement;
    await user.type(kept, "X12{Enter}");
    await screen.findByText("رد شد X12");
    await waitFor(() => expect(kept).toHaveValue("X12"));
    await waitFor(() => expect([kept.selectionStart, kept.selectionEnd]).toEqual([0, 3]));
    await user.keyboard("A7");
    expect(kept).toHaveValue("A7");

    const stream = screen.getByLabelText("بارکد");
    await user.type(stream, "X99{Enter}");
    expect(await screen.findByText("رد شد X99")).toBeInTheDocument();
    expect(stream).toHaveValue("");
  });

  it("sends a typed code by its button, shut while the box is blank, and comes back to the box", async () => {
    const h = heldSend();
    const { user, box } = setup(h.send);
    const add = screen.getByRole("button", { name: "افزودن" });
    await user.type(box, "   ");
    expect(add).toBeDisabled();
    await user.type(box, "{Enter}");
    await user.type(box, "K-9");
    await user.click(add);
    expect(h.sent).toEqual(["K-9"]);
    expect(box).toHaveValue("");
    expect(box).toHaveFocus();
  });
});

function ListPage({ start = [] as string[] }) {
  const [codes, setCodes] = useState<string[]>(start);
  return (
    <>
      <ScanListBox aria-label="سریال‌ها" value={codes} onChange={setCodes} />
      <output data-testid="codes">{JSON.stringify(codes)}</output>
    </>
  );
}

describe("ScanListBox", () => {
  const codes = () => JSON.parse(screen.getByTestId("codes").textContent!) as string[];

  it.each<[string, string, string[]]>([
    ["one serial per Enter", "356938035643809{Enter}356938035643810{Enter}356938035643811{Enter}", ["356938035643809", "356938035643810", "356938035643811"]],
    ["spaces and commas split too", " a1 b2،c3,,d4{Enter}", ["a1", "b2", "c3", "d4"]],
    ["digits folded", "۱۲۳{Enter}٤٥{Enter}", ["123", "45"]],
    ["a blank Enter adds nothing", "  {Enter}{Enter}", []],
  ])("%s", async (_name, typed, list) => {
    const user = userEvent.setup();
    render(<ListPage />);
    const box = screen.getByLabelText("سریال‌ها");
    await user.type(box, typed);
    expect(codes()).toEqual(list);
    expect(box).toHaveValue("");
    expect(box).toHaveFocus();
  });

  it("adds what is left typed on leaving the box, and removes one code", async () => {
    const user = userEvent.setup();
    render(<ListPage start={["S1", "S2"]} />);
    await user.type(screen.getByLabelText("سریال‌ها"), "S3");
    await user.tab();
    expect(codes()).toEqual(["S1", "S2", "S3"]);
    await user.click(screen.getByRole("button", { name: "حذف S2" }));
    expect(codes()).toEqual(["S1", "S3"]);
  });
});
