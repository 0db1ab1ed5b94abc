import { useState } from "react";
import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Button, ToastProvider, useBusyAction, type ActionResult } from "./index";

function Page({ action, onResult }: { action: () => Promise<ActionResult>; onResult: (ok: boolean) => void }) {
  const { busy, run } = useBusyAction();
  return (
    <>
      <Button loading={busy === "save"} onClick={() => void run("save", action).then(onResult)}>
        ذخیره
      </Button>
      <span data-testid="busy">{busy ?? "-"}</span>
    </>
  );
}

function setup(action: () => Promise<ActionResult>) {
  const onResult = vi.fn();
  const user = userEvent.setup();
  render(
    <ToastProvider>
      <Page action={action} onResult={onResult} />
    </ToastProvider>,
  );
  return { user, onResult };
}

describe("useBusyAction", () => {
  const cases: [string, () => Promise<ActionResult>, boolean, string | null][] = [
    ["a returned text is the success notice", async () => "ثبت شد", true, "ثبت شد"],
    ["nothing returned shows no notice", async () => undefined, true, null],
    [
      "a failure shows its error notice",
      async () => {
        throw new Error("خطای سرور");
      },
      false,
      "خطای سرور",
    ],
  ];
  it.each(cases)("%s and resolves whether it went through", async (_, action, ok, notice) => {
    const { user, onResult } = setup(action);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(onResult).toHaveBeenCalledWith(ok));
    if (notice) expect(await screen.findByText(notice)).toBeInTheDocument();
    else expect(document.querySelector("[aria-live]")).toHaveTextContent(/^$/);
    expect(screen.getByTestId("busy")).toHaveTextContent("-");
  });

  it("ignores a second press while the first runs, resolving it false", async () => {
    let finish!: () => void;
    const action = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const { onResult } = setup(action);
    const save = screen.getByRole("button", { name: "ذخیره" });
    act(() => {
      save.click();
      save.click();
    });
    await waitFor(() => expect(onResult).toHaveBeenCalledWith(false));
    expect(screen.getByTestId("busy")).toHaveTextContent("save");
    act(() => finish());
    await waitFor(() => expect(onResult).toHaveBeenCalledWith(true));
    expect(action).toHaveBeenCalledTimes(1);
  });

  it("sends a failure to the page's own place instead of a notice, and the next run may clear it", async () => {
    let fail = true;
    function InPage() {
      const [error, setError] = useState<string | null>(null);
      const { busy, run } = useBusyAction({ onError: (e) => setError(e instanceof Error ? e.message : "خطا") });
      return (
        <>
          <Button
            loading={busy !== null}
            onClick={() =>
              void run("send", async () => {
                setError(null);
                if (fail) throw new Error("کد نادرست است");
              })
            }
          >
            ارسال
          </Button>
          {error && <p role="alert">{error}</p>}
        </>
      );
    }
    const user = userEvent.setup();
    render(
      <ToastProvider>
        <InPage />
      </ToastProvider>,
    );
    await user.click(screen.getByRole("button", { name: "ارسال" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("کد نادرست است");
    expect(document.querySelector("[aria-live]")).toHaveTextContent(/^$/);
    fail = false;
    await user.click(screen.getByRole("button", { name: "ارسال" }));
    await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
  });
});
