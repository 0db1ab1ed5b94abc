import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { searchOf, stubHeld } from "@/test/held";
import { RxPage } from "./index";

const drug = (id: string, barcode: string, name: string) => ({ id, code: id, name, kind: "goods", barcodes: [{ barcode, unitId: null }], customFields: { insured: false } });
const DRUGS = [drug("d1", "6263001", "استامینوفن"), drug("d2", "6263002", "ایبوپروفن"), drug("d3", "6263003", "آموکسی‌سیلین")];

describe("dispensing: drugs scanned in a burst", () => {
  it("adds each drug once, in the order scanned while the answers were held, the box emptied and focused", async () => {
    stubApi("get", "/darookhane/insurers", []);
    stubApi("post", "/darookhane/prescriptions/preview", { total: "0", insurer: "0", patient: "0", coverBp: 0 });
    const search = stubHeld("get", "/items", () => ({ items: DRUGS, total: 3 }), searchOf);
    const { user } = renderWithProviders(
      <ToastProvider>
        <RxPage />
      </ToastProvider>,
    );
    const box = screen.getByRole("combobox", { name: "افزودن دارو" });
    await user.click(box);
    await user.keyboard("6263003{Enter}6263001{Enter}6263002{Enter}");
    expect(box).toHaveValue("");
    await search.release("6263002", "6263001", "6263003");
    await waitFor(() => expect(screen.getAllByLabelText(/^تعداد /)).toHaveLength(3));
    expect(screen.getAllByLabelText(/^تعداد /).map((b) => b.getAttribute("aria-label"))).toEqual([
      "تعداد آموکسی‌سیلین",
      "تعداد استامینوفن",
      "تعداد ایبوپروفن",
    ]);
    expect(search.keys().filter((k) => k !== "")).toEqual(["6263003", "6263001", "6263002"]);
    expect(box).toHaveValue("");
    expect(box).toHaveFocus();
  });
});
