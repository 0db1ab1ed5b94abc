import { describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { SettleAndPost } from "./SettleAndPost";

function Page() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>تسویه</button>
      <SettleAndPost
        open={open}
        onClose={() => setOpen(false)}
        total={500_000n}
        allowCredit={false}
        write={{ path: "/x/rentals/7/deposit", body: { note: "ودیعه" }, member: "deposit", invalidate: [["rentals"]] }}
        success="ودیعه ثبت شد"
      />
    </>
  );
}

describe("SettleAndPost", () => {
  it("sends the lines under the member, keeps the dialog and the key after a failure", async () => {
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const failed = stubError("post", "/x/rentals/7/deposit", 500, { message: "خطای سرور" });
    const { user } = renderWithProviders(
      <ToastProvider>
        <Page />
      </ToastProvider>,
    );
    await user.click(screen.getByRole("button", { name: "تسویه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("button", { name: /ثبت نهایی/ })).toBeInTheDocument();

    const done = stubApi("post", "/x/rentals/7/deposit", {});
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("ودیعه ثبت شد");
    await waitFor(() => expect(screen.queryByRole("button", { name: /ثبت نهایی/ })).not.toBeInTheDocument());
    const first = failed[0].body as Record<string, unknown>;
    expect(first).toMatchObject({
      note: "ودیعه",
      deposit: [{ method: "cash", amount: "500000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(first.payments).toBeUndefined();
    expect((done[0].body as { opId: string }).opId).toBe(first.opId);
  });
});
