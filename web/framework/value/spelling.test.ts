// @vitest-environment node
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import {
  HALF_SPACE,
  NOT_MISJOINED,
  SPELLING_AS_WRITTEN_ELSEWHERE,
  findMisjoined,
  halfSpaceWords,
  withHalfSpaces,
} from "./spelling";

const Z = HALF_SPACE;

describe("findMisjoined", () => {
  it.each([
    ["ثبتنام مسافر", "ثبتنام", `ثبت${Z}نام`],
    ["این کار انجام میشود.", "میشود", `می${Z}شود`],
    ["نمیتوان", "نمیتوان", `نمی${Z}توان`],
    ["هزینههای سفر", "هزینههای", `هزینه${Z}های`],
    ["نرخ تأمینکننده", "تأمینکننده", `تأمین${Z}کننده`],
    ["پیشنمایش چاپ", "پیشنمایش", `پیش${Z}نمایش`],
    ["کاغذ ۸۰ میلیمتر", "میلیمتر", `میلی${Z}متر`],
    ["(بهروز شد)", "بهروز", `به${Z}روز`],
    ["حرفهای", "حرفهای", `حرفه${Z}ای`],
    // a joiner in one place but not in the other is still wrong
    [`صورت${Z}حسابها`, `صورت${Z}حسابها`, `صورت${Z}حساب${Z}ها`],
  ])("finds the misjoined form in %s", (text, found, right) => {
    expect(findMisjoined(text)).toEqual([{ found, right, index: text.indexOf(found) }]);
  });

  it("leaves alone the words that take no joiner, the right forms and unlisted words", () => {
    const text = `میز میانگین میلیون میزان میدانی میلادی میلیارد فاکتورها کالاها ثبت${Z}نام می${Z}شود نمی${Z}شود پیش${Z}فرض`;
    expect(findMisjoined(text)).toEqual([]);
    for (const word of NOT_MISJOINED) expect(halfSpaceWords().has(word)).toBe(false);
  });

  it("reads words next to punctuation, digits and Latin text", () => {
    expect(findMisjoined("۲ بلیتها، ۳چکها؛ x:میکند").map((m) => m.found)).toEqual(["بلیتها", "چکها", "میکند"]);
  });

  it("writes the joiner back and nothing else", () => {
    expect(withHalfSpaces("ثبتنام در میز شماره ۳ انجام میشود")).toBe(`ثبت${Z}نام در میز شماره ۳ انجام می${Z}شود`);
  });

  it("holds every listed word with its joiner", () => {
    for (const [joined, right] of halfSpaceWords()) {
      expect(right).toContain(Z);
      expect(right.replaceAll(Z, "")).toBe(joined);
    }
  });
});

describe("participles written with a space", () => {
  it.each([
    '{ label: "مودیان: رد شده" }',
    '<Badge tone="amber">ثبت نشده</Badge>',
    'active: "تحویل داده شده / مقیم"',
    'registered: { label: "رجیستر شده" }',
    '"سندی ثبت نشده است"',
  ])("keeps the space in %s", (text) => {
    expect(findMisjoined(text)).toEqual([]);
    expect(withHalfSpaces(text)).toBe(text);
  });

  it("still finds the same participle written solid", () => {
    expect(findMisjoined("ثبتنشده").map((m) => m.right)).toEqual([`ثبت${Z}نشده`]);
  });
});

/** The program's own sources: every .ts/.tsx under web/ but tests and installed packages. */
function sources(dir: string, out: string[] = []): string[] {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.name === "node_modules" || entry.name.startsWith(".")) continue;
    const path = join(dir, entry.name);
    if (entry.isDirectory()) sources(path, out);
    else if (/\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts")) out.push(path);
  }
  return out;
}

describe("the interface texts", () => {
  const web = join(__dirname, "..", "..");
  const files = sources(web).filter((f) => !f.endsWith(join("value", "spelling.ts")));

  it("are read from the whole program", () => {
    expect(files.length).toBeGreaterThan(100);
  });

  it("hold no listed word without its half-space", () => {
    const wrong: string[] = [];
    for (const file of files) {
      readFileSync(file, "utf8")
        .split("\n")
        .forEach((line, i) => {
          if (line.includes(SPELLING_AS_WRITTEN_ELSEWHERE)) return;
          for (const m of findMisjoined(line))
            wrong.push(`${relative(web, file)}:${i + 1}: "${m.found}" → "${m.right}"`);
          // "{customer}ها": the plural of a term written in later takes the joiner too
          if (/\}(ها|های)(?![\u0620-\u06D3])/.test(line)) wrong.push(`${relative(web, file)}:${i + 1}: "}ها" → "}${Z}ها"`);
        });
    }
    expect(wrong).toEqual([]);
  });

  it("join the parts of a line with \"، \", never a middle dot", () => {
    const wrong: string[] = [];
    for (const file of files) {
      readFileSync(file, "utf8")
        .split("\n")
        .forEach((line, i) => {
          if (/^\s*(\*|\/\/)/.test(line)) return;
          if (line.includes(" · ")) wrong.push(`${relative(web, file)}:${i + 1}`);
        });
    }
    expect(wrong).toEqual([]);
  });
});
