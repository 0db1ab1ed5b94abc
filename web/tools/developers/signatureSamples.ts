// Receiver-side checks of the X-Kelvaro-Signature header, one per language tab:
// t = signing time (Unix seconds), v1 = hex HMAC-SHA256 of `t + "." + raw body`.

const NODE = `const crypto = require("crypto");

// body: the raw request text, before any JSON parsing.
function verifyKelvaro(secret, body, header, toleranceSec = 300) {
  const parts = {};
  for (const pair of String(header || "").split(",")) {
    const at = pair.indexOf("=");
    if (at > 0) parts[pair.slice(0, at).trim()] = pair.slice(at + 1).trim();
  }
  const t = Number(parts.t);
  if (!parts.t || !parts.v1 || !Number.isFinite(t)) return false;
  if (Math.abs(Math.floor(Date.now() / 1000) - t) > toleranceSec) return false;
  const expected = crypto.createHmac("sha256", secret).update(parts.t + "." + body).digest("hex");
  const a = Buffer.from(expected, "utf8");
  const b = Buffer.from(parts.v1, "utf8");
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}`;

const PHP = `<?php
function kelvaro_verify(string $secret, string $body, string $header, int $tolerance = 300): bool {
    $parts = [];
    foreach (explode(',', $header) as $pair) {
        $kv = explode('=', $pair, 2);
        if (count($kv) === 2) $parts[trim($kv[0])] = trim($kv[1]);
    }
    if (!isset($parts['t'], $parts['v1']) || !ctype_digit($parts['t'])) return false;
    if (abs(time() - (int) $parts['t']) > $tolerance) return false;
    $expected = hash_hmac('sha256', $parts['t'] . '.' . $body, $secret);
    return hash_equals($expected, $parts['v1']);
}`;

const PYTHON = `import hashlib
import hmac
import time


def verify_kelvaro(secret: str, body: bytes, header: str, tolerance: int = 300) -> bool:
    parts = {}
    for pair in (header or "").split(","):
        name, sep, value = pair.partition("=")
        if sep:
            parts[name.strip()] = value.strip()
    t, v1 = parts.get("t", ""), parts.get("v1", "")
    if not t.isdigit() or not v1:
        return False
    if abs(int(time.time()) - int(t)) > tolerance:
        return False
    expected = hmac.new(secret.encode(), t.encode() + b"." + body, hashlib.sha256).hexdigest()
    return hmac.compare_digest(expected, v1)`;

/** The three receiver samples of the developer portal, by tab. */
export const SIGNATURE_SAMPLES: Record<string, string> = { "Node.js": NODE, PHP, Python: PYTHON };
