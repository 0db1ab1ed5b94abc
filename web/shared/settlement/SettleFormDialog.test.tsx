import { describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { ToastProvider, useFormState } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { SettleFormDialog } from "./SettleFormDialog";

/** A rental form: a deposit above zero is settled with the form's body; none posts the form at once. */
function Page() {
  const [open, setOpen] = useState(false);
  const form = useFormState({ note: "", nights: "", deposit: null as bigint | null });
  const { note, deposit } = form.values;
  return (
    <>
      <button onClick={() => setOpen(true)}>اجاره</button>
      {open && (
        <SettleFormDialog
          onClose={() => setOpen(false)}
          title="اجاره"
          submitLabel="ادامه"
          form={form}
          fields={[
            { kind: "text", name: "note", label: "شرح", required: true },
            { kind: "number", name: "nights", label: "شب", rule: "count" },
            { kind: "money", name: "deposit", label: "ودیعه" },
          ]}
          direct={
            deposit !== null && deposit > 0n
              ? null
              : (_values, numbers) => apiRequest("/x/rentals", { method: "POST", body: { note, nights: numbers.number("nights") } })
          }
          successMessage="ثبت شد"
          settle={{
            title: "ودیعه",
            total: deposit ?? 0n,
            allowCredit: false,
            write: { path: "/x/rentals", body: { note }, member: "deposit", invalidate: [["rentals"]] },
            success: "ودیعه ثبت شد",
          }}
        />
      )}
    </>
  );
}

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function open() {
  const { user } = renderWithProviders(
    <ToastProvider>
      <Page />
    </ToastProvider>,
  );
  return user;
}

describe("a form with a settlement step", () => {
  it("goes from the form to the settlement on Enter, back to the form with what was typed on a failure, and closes both on success", async () => {
    stubTreasury();
    const failed = stubError("post", "/x/rentals", 500, { message: "خطای سرور" });
    const user = open();
    await user.click(screen.getByRole("button", { name: "اجاره" }));
    await user.type(screen.getByRole("textbox", { name: "شرح" }), "ویلا");
    await user.type(screen.getByRole("textbox", { name: "ودیعه" }), "500000{Enter}");

    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    expect(screen.queryByRole("textbox", { name: "شرح" })).toBeNull();
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    // Back on the form, as it was typed.
    expect(await screen.findByRole("textbox", { name: "شرح" })).toHaveValue("ویلا");

    const done = stubApi("post", "/x/rentals", {});
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    await user.click(await screen.findByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("ودیعه ثبت شد");
    await waitFor(() => expect(screen.queryByRole("textbox", { name: "شرح" })).toBeNull());
    expect(screen.queryByRole("button", { name: /ثبت نهایی/ })).toBeNull();
    expect(failed[0].body).toMatchObject({ note: "ویلا", deposit: [{ method: "cash", amount: "500000", cashBoxId: "box-1" }] });
    // The same settlement sent again is the same submission.
    expect((done[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
  });

  it("posts the form at once when there is nothing to settle, and stays on it after a failure", async () => {
    stubTreasury();
    const failed = stubError("post", "/x/rentals", 500, { message: "خطای سرور" });
    const user = open();
    await user.click(screen.getByRole("button", { name: "اجاره" }));
    await user.type(screen.getByRole("textbox", { name: "شرح" }), "ویلا");
    await user.type(screen.getByRole("textbox", { name: "شب" }), "۳{Enter}");
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("textbox", { name: "شب" })).toHaveValue("۳");
    expect(failed[0].body).toEqual({ note: "ویلا", nights: 3 });

    stubApi("post", "/x/rentals", {});
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    await screen.findByText("ثبت شد");
    await waitFor(() => expect(screen.queryByRole("textbox", { name: "شرح" })).toBeNull());
    expect(screen.queryByLabelText("صندوق")).toBeNull();
  });
});
