// The start page's decision (the root layout's `<script id="start-page">`)
// moved to the start of the head of an exported page. Where the framework
// renders it, after the main style sheet, a browser runs it only once that
// sheet has arrived and been read, while the page's own scripts load and run;
// first in the head it sends a visitor on as the page begins to arrive.

const START_SCRIPT = /<script id="start-page">[\s\S]*?<\/script>/;
const HEAD_START = /<head>(<meta charSet="utf-8"\/>)?/i;

/** `html` with the start page's decision first in its head; null when it has no such script or no head. */
export function startDecisionFirst(html) {
  const script = START_SCRIPT.exec(html);
  if (!script) return null;
  const rest = html.slice(0, script.index) + html.slice(script.index + script[0].length);
  const head = HEAD_START.exec(rest);
  if (!head) return null;
  const at = head.index + head[0].length;
  return rest.slice(0, at) + script[0] + rest.slice(at);
}
