import type { HelpTopic } from "@/framework/edition";
import { normalizeSearch, searchKeyIncludes } from "@/framework/value";

export { helpTopicsFor, type HelpTopicsOptions } from "./editionTopics";

/** The topic of the page at `path`: the longest matching route; "/" matches only the home page. */
export function matchHelpTopic(topics: readonly HelpTopic[], path: string): HelpTopic | undefined {
  const p = path.replace(/\/+$/, "") || "/";
  let best: HelpTopic | undefined;
  for (const t of topics) {
    const hit = t.route === "/" ? p === "/" : p === t.route || p.startsWith(t.route + "/");
    if (hit && (!best || t.route.length > best.route.length)) best = t;
  }
  return best;
}

/** Score of one topic for the query's words: 5 per title hit, 3 per keyword hit, 1 per text hit; 0 if a word is missing. */
export function helpScore(topic: HelpTopic, words: readonly string[]): number {
  const title = normalizeSearch(topic.title);
  const keywords = normalizeSearch(topic.keywords.join(" "));
  const text = normalizeSearch([topic.summary, ...topic.steps.flatMap((s) => [s.title, s.body])].join(" "));
  let score = 0;
  for (const w of words) {
    if (searchKeyIncludes(title, w)) score += 5;
    else if (searchKeyIncludes(keywords, w)) score += 3;
    else if (searchKeyIncludes(text, w)) score += 1;
    else return 0;
  }
  return score;
}

/** The topics that best match a typed question, best first (equal scores keep the list order). */
export function searchHelp(topics: readonly HelpTopic[], query: string, limit = 8): HelpTopic[] {
  const words = normalizeSearch(query)
    .split(" ")
    .filter((w) => w.length > 1);
  if (words.length === 0) return [];
  return topics
    .map((t, i) => ({ t, i, score: helpScore(t, words) }))
    .filter((r) => r.score > 0)
    .sort((a, b) => b.score - a.score || a.i - b.i)
    .slice(0, limit)
    .map((r) => r.t);
}
