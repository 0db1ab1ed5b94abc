import { describe, expect, it } from "vitest";
import { render, screen } from "@testing-library/react";
import { Code, CodeInput, Input, Table, TableHead, Td, type CodeKind, type ColumnKind, type InputKind } from "./index";

const PDI = "\u2069";

describe("identifiers by kind", () => {
  it.each<[CodeKind, string, string, string]>([
    ["code", "DSKKAR00", "BDI", "whitespace-nowrap"],
    ["phone", "09121234560", "BDI", "whitespace-nowrap"],
    ["key", "F9", "KBD", "whitespace-nowrap"],
    ["link", "http://127.0.0.1:5173/menu?t=t1", "BDI", "break-all"],
  ])("Code kind %s draws %j left to right, isolated, in the Latin-digit face", (kind, text, tag, wrap) => {
    render(
      <p>
        شماره <Code kind={kind}>{`${text}${PDI}`}</Code> ثبت شد
      </p>,
    );
    const run = screen.getByText(text);
    expect(run.tagName).toBe(tag);
    expect(run).toHaveAttribute("dir", "ltr");
    expect(run).toHaveClass("code-text", wrap);
    // A stray pop-isolate in the value cannot end the run early.
    expect(run.textContent).toBe(text);
  });

  it("Code without a kind is a code", () => {
    render(<Code>AB12CD</Code>);
    expect(screen.getByText("AB12CD")).toHaveAttribute("data-kind", "code");
  });

  it.each<[InputKind | "CodeInput", string | null, string | undefined]>([
    ["text", null, undefined],
    ["code", "ltr", undefined],
    ["phone", "ltr", "tel"],
    ["link", "ltr", "url"],
    ["CodeInput", "ltr", undefined],
  ])("a box of kind %s is typed in direction %s (keyboard %s)", (kind, dir, inputMode) => {
    render(kind === "CodeInput" ? <CodeInput aria-label="box" /> : <Input kind={kind} aria-label="box" />);
    const box = screen.getByLabelText("box");
    if (dir === null) {
      expect(box).not.toHaveAttribute("dir");
      expect(box).not.toHaveClass("code-text");
    } else {
      expect(box).toHaveAttribute("dir", dir);
      expect(box).toHaveClass("code-text", "text-left");
      expect(box).toHaveAttribute("spellcheck", "false");
    }
    if (inputMode) expect(box).toHaveAttribute("inputmode", inputMode);
    else expect(box).not.toHaveAttribute("inputmode");
  });
});

describe("table columns by kind", () => {
  const columns: { title: string; kind: ColumnKind; value: string; code: boolean; fits: boolean }[] = [
    { title: "شرح", kind: "text", value: "خرید نقدی کالا", code: false, fits: false },
    { title: "مبلغ", kind: "amount", value: "۱۳٬۶۲۵٬۰۰۰", code: false, fits: true },
    { title: "تعداد", kind: "number", value: "۹۵٫۵", code: false, fits: true },
    { title: "تاریخ", kind: "date", value: "۱۴۰۵/۰۹/۲۵", code: false, fits: true },
    { title: "کد", kind: "code", value: "AB12CD", code: true, fits: true },
    { title: "موبایل", kind: "phone", value: "09121234560", code: true, fits: true },
    { title: "وضعیت", kind: "status", value: "پاس‌شده", code: false, fits: true },
  ];

  it("the header and the cells of a column share its kind's width; identifier cells go through Code", () => {
    render(
      <Table>
        <TableHead columns={[...columns.map(({ title, kind }) => ({ title, kind })), "ساده"]} />
        <tbody>
          <tr>
            {columns.map((c) => (
              <Td key={c.title} kind={c.kind}>
                {c.value}
              </Td>
            ))}
            <Td>بدون نوع</Td>
          </tr>
        </tbody>
      </Table>,
    );
    for (const c of columns) {
      const th = screen.getByRole("columnheader", { name: c.title });
      const cell = screen.getByText(c.value).closest("td")!;
      for (const el of [th, cell]) {
        if (c.fits) expect(el).toHaveClass("w-px", "whitespace-nowrap");
        else expect(el).not.toHaveClass("w-px");
      }
      expect(screen.getByText(c.value).classList.contains("code-text")).toBe(c.code);
      if (c.kind === "amount" || c.kind === "number") expect(cell).toHaveClass("tabular-nums");
    }
    expect(screen.getByRole("columnheader", { name: "شرح" })).toHaveClass("min-w-24");
    expect(screen.getByRole("columnheader", { name: "ساده" }).className).not.toMatch(/w-px|min-w/);
    expect(screen.getByText("بدون نوع").tagName).toBe("TD");
  });

  it("an empty identifier cell draws no empty code run", () => {
    const { container } = render(
      <table>
        <tbody>
          <tr>
            <Td kind="code">{null}</Td>
            <Td kind="phone">{""}</Td>
          </tr>
        </tbody>
      </table>,
    );
    expect(container.querySelector("bdi")).toBeNull();
  });
});
