// @vitest-environment node
import { describe, expect, it } from "vitest";
import { parseStatementText } from "./statement";

describe("parseStatementText", () => {
  it.each([
    ["Persian digits, semicolons and the Persian separator", "۱۴۰۵/۰۲/۰۱;۲٬۵۰۰٬۰۰۰;واریز نقدی", [{ date: "2026-04-21", amount: "2500000", description: "واریز نقدی" }]],
    ["comma grouping in a comma copy", "1405/02/01, 2,500,000, واریز", [{ date: "2026-04-21", amount: "2500000", description: "واریز" }]],
    ["comma grouping in a tab copy, negative", "1405-02-03\t-1,200,000\tکارمزد", [{ date: "2026-04-23", amount: "-1200000", description: "کارمزد" }]],
    ["comma grouping in Persian digits", "۱۴۰۵/۰۲/۰۱,۲,۵۰۰,۰۰۰,واریز", [{ date: "2026-04-21", amount: "2500000", description: "واریز" }]],
    ["a lone comma group as the amount", "1405/02/01,120,000", [{ date: "2026-04-21", amount: "120000", description: "" }]],
    ["four fields", "1405/02/01, 5000, خرید, شعبه ۲", [{ date: "2026-04-21", amount: "5000", description: "خرید شعبه ۲" }]],
    ["month 13", "1405/13/01, 5000, x", []],
    ["a minus sign inside the digits", "1405/02/01, 12-3, x", []],
    ["no amount", "1405/02/01", []],
    ["a header line", "تاریخ, مبلغ, شرح", []],
    ["points as thousands marks", "1405/02/01; 2.500.000; واریز", [{ date: "2026-04-21", amount: "2500000", description: "واریز" }]],
    ["a Persian point as a thousands mark", "۱۴۰۵/۰۲/۰۱;-۱٫۲۰۰;کارمزد", [{ date: "2026-04-21", amount: "-1200", description: "کارمزد" }]],
    ["a fraction, never run into the rials", "1405/02/01; 12.50; x", []],
  ])("%s", (_case, text, lines) => {
    expect(parseStatementText(text)).toEqual(lines);
  });

  it("splits CRLF lines and drops blank ones", () => {
    const text = "1405/02/01, 100, a\r\n\r\n   \r\n1405/02/02, -50, b\r\n";
    expect(parseStatementText(text)).toEqual([
      { date: "2026-04-21", amount: "100", description: "a" },
      { date: "2026-04-22", amount: "-50", description: "b" },
    ]);
  });

  it("keeps amounts grouped in other ways whole inside their field", () => {
    expect(parseStatementText("1405/02/01\t2 500 000\tx")[0].amount).toBe("2500000");
    // Not groups of three: the commas separate fields.
    expect(parseStatementText("1405/02/01, 25,00, x")).toEqual([{ date: "2026-04-21", amount: "25", description: "00 x" }]);
  });
});
