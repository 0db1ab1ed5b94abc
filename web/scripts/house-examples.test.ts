// @vitest-environment node
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

// HOUSE.md is the front end's guide: its code examples are type-checked
// against the code, so a renamed prop, a piece that is gone or a helper's new
// signature shows here instead of misleading the next reader.
//
// Each ```ts / ```tsx block is checked as a module of its own. The pieces a
// page names (the UI kit, drafts, settlement, lookups, the value kit, the
// service client, React and the query client) are in scope as a page would
// import them. An example stands for part of a page, so a lower-case name it
// does not declare (the page's `open`, `close`, `qc`, `sale`) is taken as the
// page's own; a capitalised one (a component or a type) must exist. "…" marks
// what an example leaves out.

const web = join(dirname(new URL(import.meta.url).pathname), "..");
const house = readFileSync(join(web, "HOUSE.md"), "utf8");

const SCOPE = [
  "@/frame/ui",
  "@/frame/drafts",
  "@/frame/api",
  "@/shared/settlement",
  "@/shared/lookups",
  "@/framework/value",
  "@tanstack/react-query",
  "react",
];

/** The ```ts / ```tsx blocks of a markdown text, with the line each starts on. */
function codeBlocks(markdown: string): { line: number; code: string }[] {
  const blocks: { line: number; code: string }[] = [];
  const lines = markdown.split("\n");
  for (let i = 0; i < lines.length; i++) {
    if (!/^```tsx?\s*$/.test(lines[i]!)) continue;
    const start = i + 1;
    while (i + 1 < lines.length && !/^```\s*$/.test(lines[++i]!));
    blocks.push({ line: start + 1, code: lines.slice(start, i).join("\n") });
  }
  return blocks;
}

/** An example as a module: "…" a comment, each JSX element started at the margin its own statement. */
function asModule(code: string): string {
  return code
    .replaceAll("…", "/*…*/")
    .split("\n")
    .map((l) => (/^<[A-Za-z]/.test(l) ? `;${l}` : l))
    .join("\n");
}

/** The names "@/frame/ui" exports, as the last check found them. */
let kitNames = new Set<string>();

function checkExamples(markdown: string): string[] {
  const config = ts.readConfigFile(join(web, "tsconfig.json"), ts.sys.readFile).config;
  const { options } = ts.parseJsonConfigFileContent(config, ts.sys, web);
  Object.assign(options, { noEmit: true, incremental: false, target: ts.ScriptTarget.ES2022, noUnusedLocals: false, types: [] });

  const files = new Map<string, string>();
  const scopeFile = join(web, "scripts", "__house_scope__.ts");
  // A block whose first line names a source file (`// accounting/assets/queries.ts`)
  // quotes that file: what it quotes must stand there, and the file's other
  // names are in the block's scope.
  const blocks = codeBlocks(markdown).map((block) => {
    const path = /^\/\/ ([\w./-]+\.tsx?)$/.exec(block.code.split("\n")[0]!)?.[1];
    return { ...block, quotes: path && ts.sys.fileExists(join(web, path)) ? path : undefined };
  });
  const quoted = [...new Set(blocks.flatMap((b) => (b.quotes ? [b.quotes] : [])))];
  const moduleOf = (path: string) => `@/${path.replace(/\.tsx?$/, "")}`;
  files.set(scopeFile, [...SCOPE, ...quoted.map(moduleOf)].map((m, i) => `import * as m${i} from ${JSON.stringify(m)};\nexport { m${i} };`).join("\n"));
  const host = ts.createCompilerHost(options);
  const getSourceFile = host.getSourceFile.bind(host);
  host.getSourceFile = (name, version, onError, fresh) => {
    const text = files.get(name);
    return text !== undefined ? ts.createSourceFile(name, text, version, true) : getSourceFile(name, version, onError, fresh);
  };
  const fileExists = host.fileExists.bind(host);
  host.fileExists = (name) => files.has(name) || fileExists(name);
  const readFile = host.readFile.bind(host);
  host.readFile = (name) => files.get(name) ?? readFile(name);

  // The names each scope module exports, first module first.
  const first = ts.createProgram([scopeFile], options, host);
  const checker = first.getTypeChecker();
  const taken = new Set<string>();
  const imports: string[] = [];
  const scope = first.getSourceFile(scopeFile)!;
  const quotedNames = new Map<string, string[]>();
  scope.statements.filter(ts.isImportDeclaration).forEach((decl, i) => {
    const symbol = checker.getSymbolAtLocation(decl.moduleSpecifier);
    if (!symbol) throw new Error(`cannot resolve ${decl.moduleSpecifier.getText()}`);
    const exported = checker
      .getExportsOfModule(symbol)
      .map((s) => s.name)
      .filter((n) => n !== "default");
    if (i >= SCOPE.length) {
      quotedNames.set(quoted[i - SCOPE.length]!, exported);
      return;
    }
    const names = exported.filter((n) => !taken.has(n));
    names.forEach((n) => taken.add(n));
    imports.push(`import { ${names.join(", ")} } from ${decl.moduleSpecifier.getText()};`);
  });

  // An example stands for part of a page: the lower-case names it leaves
  // undeclared (and the window's `open` and `close`, which a page names too)
  // are the page's own, of any type. A first pass finds them.
  const header = (own: Iterable<string>, block: (typeof blocks)[number]) => {
    let fromFile = "";
    if (block.quotes) {
      const declared = new Set([...block.code.matchAll(/export (?:async )?(?:function|const|let|interface|type) (\w+)/g)].map((m) => m[1]));
      const names = quotedNames.get(block.quotes)!.filter((n) => !declared.has(n) && !taken.has(n));
      fromFile = ` import { ${names.join(", ")} } from ${JSON.stringify(moduleOf(block.quotes))};`;
    }
    const own_ = [...own].map((n) => ` declare let ${n}: any;`).join("");
    return [...imports, `declare let open: boolean, close: () => void;${own_}${fromFile}`, "export {};"].join("\n");
  };
  const offset = imports.length + 2;
  kitNames = new Set(checker.getExportsOfModule(checker.getSymbolAtLocation((scope.statements[0] as ts.ImportDeclaration).moduleSpecifier)!).map((x) => x.name));
  const examples = blocks.map((block, i) => ({
    name: join(web, "scripts", `__house_example_${i}__.tsx`),
    block,
    own: new Set<string>(),
  }));
  const pass = (old?: ts.Program) => {
    for (const e of examples) files.set(e.name, `${header(e.own, e.block)}\n${asModule(e.block.code)}\n`);
    return ts.createProgram(
      examples.map((e) => e.name),
      options,
      host,
      old,
    );
  };
  const diagnostics = (program: ts.Program, name: string) => {
    const file = program.getSourceFile(name)!;
    return { file, all: [...program.getSyntacticDiagnostics(file), ...program.getSemanticDiagnostics(file)] };
  };
  const firstPass = pass(first);
  for (const e of examples) {
    for (const d of diagnostics(firstPass, e.name).all) {
      const text = ts.flattenDiagnosticMessageText(d.messageText, "\n");
      const free = /^(?:Cannot find name|No value exists in scope for the shorthand property) '([a-z_]\w*)'/.exec(text);
      if (free) e.own.add(free[1]!);
    }
  }
  const program = pass(firstPass);
  const problems: string[] = [];
  const flat = (text: string) => text.replace(/\s+/g, " ").trim();
  for (const block of blocks) {
    if (!block.quotes) continue;
    const lines = block.code.split("\n").slice(1);
    const end = lines.findIndex((l) => l.startsWith("// "));
    const quote = flat(lines.slice(0, end < 0 ? undefined : end).join("\n"));
    if (!flat(readFileSync(join(web, block.quotes), "utf8")).includes(quote)) problems.push(`HOUSE.md:${block.line}: not as it stands in ${block.quotes}`);
  }
  for (const { name, block } of examples) {
    const { file, all } = diagnostics(program, name);
    for (const d of all) {
      const text = ts.flattenDiagnosticMessageText(d.messageText, "\n");
      const at = d.start === undefined ? 0 : file.getLineAndCharacterOfPosition(d.start).line - offset;
      const source = block.code.split("\n")[at] ?? "";
      // A value reached through the page's own names has no type here.
      if (d.code === 7006 || d.code === 7031 || d.code === 18046) continue;
      // `<FormDialog … submitLabel="…">` leaves out props the page gives.
      if ((d.code === 2739 || d.code === 2740 || d.code === 2741) && /<[A-Z]\w* …/.test(source)) continue;
      problems.push(`HOUSE.md:${block.line + at}: ${text}`);
    }
  }
  return problems;
}

describe("the house guide's examples", () => {
  it("finds the blocks of a text", () => {
    const text = "x\n```tsx\nconst a = 1;\n```\n```sh\nls\n```\n```ts\nlet b;\n```\n";
    expect(codeBlocks(text)).toEqual([
      { line: 3, code: "const a = 1;" },
      { line: 9, code: "let b;" },
    ]);
  });

  it("type-check against the code", () => {
    // Wrong examples after the guide's own show that a fault is found: a prop
    // the kit does not take, a piece it does not have, a quote of a file that
    // is not what the file holds.
    const wrong = [
      "```tsx",
      '<FormDialog open onClose={close} title="t" submitLable="x" onSubmit={save} />',
      "```",
      "```tsx",
      "<NoSuchPiece />",
      "```",
      "```ts",
      "// accounting/assets/queries.ts",
      'export const assetsQuery = () => queryOptions({ queryKey: assetKeys.all, queryFn: () => apiRead(assetListSchema, "/assets") });',
      "```",
    ].join("\n");
    const guideLines = house.split("\n").length;
    const problems = checkExamples(`${house}\n${wrong}\n`);
    const lineOf = (p: string) => Number(/^HOUSE\.md:(\d+)/.exec(p)?.[1]);
    expect(problems.filter((p) => lineOf(p) <= guideLines)).toEqual([]);
    const found = problems.filter((p) => lineOf(p) > guideLines).join("\n");
    expect(found).toMatch(/submitLable/);
    expect(found).toMatch(/NoSuchPiece/);
    expect(found).toMatch(/not as it stands in accounting\/assets\/queries\.ts/);
    expect(found).toMatch(/Property 'all' does not exist/);

    // The kit's index lists its pieces by name and points here: each name is one it exports.
    const index = readFileSync(join(web, "frame", "ui", "index.ts"), "utf8");
    const listed = [...index.slice(0, index.indexOf("*/")).matchAll(/`([A-Za-z]\w*)`/g)].map((m) => m[1]!);
    expect(listed.length).toBeGreaterThan(40);
    expect(listed.filter((n) => !kitNames.has(n))).toEqual([]);
  }, 120_000);
});
