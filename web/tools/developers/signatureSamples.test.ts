// @vitest-environment node
import { spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import { describe, expect, it } from "vitest";
import { SIGNATURE_SAMPLES } from "./signatureSamples";

// One fixed vector, computed apart from the samples: HMAC-SHA256 over
// "1700000000." + body (UTF-8) with the secret, in lower-case hex.
const SECRET = "whsec_test";
const BODY = '{"event":"order.created","id":"o1","name":"کالا"}';
const T = 1700000000;
const V1 = "8b12f1093c842c80805ffee0a9b7f0b1bce6cd4fa14c447083a68672ddbc0863";

interface Case {
  body: string;
  header: string;
  now: number;
}
const CASES: [string, Case, boolean][] = [
  ["the signed body", { body: BODY, header: `t=${T},v1=${V1}`, now: T + 10 }, true],
  ["pairs in another order, 300 s late", { body: BODY, header: `v1=${V1}, t=${T}`, now: T + 300 }, true],
  ["a changed body", { body: BODY.replace("o1", "o2"), header: `t=${T},v1=${V1}`, now: T }, false],
  ["another signature", { body: BODY, header: `t=${T},v1=${V1.replace(/^8/, "9")}`, now: T }, false],
  ["301 s early", { body: BODY, header: `t=${T},v1=${V1}`, now: T - 301 }, false],
  ["no signature", { body: BODY, header: `t=${T}`, now: T }, false],
];

const has = (command: string) => spawnSync(command, ["--version"]).status === 0;

/** Runs a harness that reads the cases as JSON on stdin and prints the answers as JSON. */
function run(command: string, args: string[], cases: Case[]): boolean[] {
  const result = spawnSync(command, args, { input: JSON.stringify(cases), encoding: "utf8" });
  if (result.status !== 0) throw new Error(result.stderr);
  return JSON.parse(result.stdout) as boolean[];
}

describe("webhook signature samples", () => {
  const expected = CASES.map(([, , ok]) => ok);
  const cases = CASES.map(([, c]) => c);

  it("Node.js", () => {
    const require = createRequire(import.meta.url);
    const answers = cases.map((c) => {
      const clock = { now: () => c.now * 1000 };
      const verify = new Function("require", "Date", `${SIGNATURE_SAMPLES["Node.js"]}\nreturn verifyKelvaro;`)(require, clock) as (
        secret: string,
        body: string,
        header: string,
      ) => boolean;
      return verify(SECRET, c.body, c.header);
    });
    expect(answers).toEqual(expected);
  });

  it.skipIf(!has("python3"))("Python", () => {
    const harness = `
import json, sys, time
${SIGNATURE_SAMPLES.Python}

out = []
for c in json.load(sys.stdin):
    time.time = (lambda n: lambda: n)(c["now"])
    out.append(verify_kelvaro(${JSON.stringify(SECRET)}, c["body"].encode(), c["header"]))
print(json.dumps(out))
`;
    expect(run("python3", ["-c", harness], cases)).toEqual(expected);
  });

  it.skipIf(!has("php"))("PHP", () => {
    const harness = `namespace Check;
$GLOBALS['now'] = 0;
function time() { return $GLOBALS['now']; }
${SIGNATURE_SAMPLES.PHP.replace("<?php", "")}
$out = [];
foreach (json_decode(file_get_contents('php://stdin'), true) as $c) {
    $GLOBALS['now'] = $c['now'];
    $out[] = kelvaro_verify(${JSON.stringify(SECRET)}, $c['body'], $c['header']);
}
echo json_encode($out);
`;
    expect(run("php", ["-r", harness], cases)).toEqual(expected);
  });
});
