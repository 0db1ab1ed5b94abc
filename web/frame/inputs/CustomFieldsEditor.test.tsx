import { useState } from "react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { CustomFieldDef } from "@/framework/edition";
import { CustomFieldsEditor, type CustomFieldValues } from "./index";

// This edition defines no custom fields; the editor is tried with a few.
const fields = vi.hoisted(() => ({ list: [] as CustomFieldDef[] }));
vi.mock("@/framework/edition", async (original) => {
  const mod = await original<typeof import("@/framework/edition")>();
  return {
    ...mod,
    EDITION: new Proxy(mod.EDITION, {
      get: (target, key) => (key === "customFields" ? fields.list : Reflect.get(target, key)),
    }),
  };
});

const def = (d: Partial<CustomFieldDef> & Pick<CustomFieldDef, "key" | "label" | "type">): CustomFieldDef => ({
  entity: "person",
  required: false,
  searchable: false,
  ...d,
});

function Harness({ initial = {}, log }: { initial?: CustomFieldValues; log: (v: CustomFieldValues) => void }) {
  const [values, setValues] = useState<CustomFieldValues>(initial);
  return (
    <CustomFieldsEditor
      entity="person"
      values={values}
      onChange={(v) => {
        setValues(v);
        log(v);
      }}
    />
  );
}

describe("CustomFieldsEditor", () => {
  afterEach(() => {
    fields.list = [];
  });

  it("renders nothing when the edition defines no field for the entity", () => {
    fields.list = [def({ key: "color", label: "رنگ", type: "text", entity: "item" })];
    const { container } = render(<Harness log={() => {}} />);
    expect(container).toBeEmptyDOMElement();
  });

  it("edits each kind and removes the key of an emptied field", async () => {
    fields.list = [
      def({ key: "vip", label: "ویژه", type: "boolean", required: true }),
      def({ key: "city", label: "شهر", type: "select", options: ["تهران", "شیراز"] }),
      def({ key: "note", label: "یادداشت", type: "text" }),
      def({ key: "age", label: "سن", type: "number" }),
    ];
    const user = userEvent.setup();
    const log = vi.fn();
    render(<Harness initial={{ vip: true, note: "x", other: 1 }} log={log} />);

    const vip = screen.getByLabelText("ویژه *");
    expect(vip).toHaveValue("true");
    await user.selectOptions(vip, "خیر");
    expect(log).toHaveBeenLastCalledWith({ vip: false, note: "x", other: 1 });
    await user.selectOptions(vip, "—");
    expect(log).toHaveBeenLastCalledWith({ note: "x", other: 1 });

    await user.selectOptions(screen.getByLabelText("شهر"), "شیراز");
    expect(log).toHaveBeenLastCalledWith({ note: "x", other: 1, city: "شیراز" });

    await user.clear(screen.getByLabelText("یادداشت"));
    expect(log).toHaveBeenLastCalledWith({ other: 1, city: "شیراز" });

    await user.type(screen.getByLabelText("سن"), "۴۲");
    expect(log).toHaveBeenLastCalledWith({ other: 1, city: "شیراز", age: "42" });
  });

  it("refuses a number field's text that is no number", async () => {
    fields.list = [def({ key: "age", label: "سن", type: "number" })];
    const user = userEvent.setup();
    render(<Harness log={() => {}} />);
    const box = screen.getByLabelText("سن");
    await user.type(box, "4x");
    expect(box).toBeInvalid();
    expect(screen.getByText("عدد نامعتبر: 4x")).toBeInTheDocument();
    await user.type(box, "{Backspace}");
    expect(box).toBeValid();
  });
});
