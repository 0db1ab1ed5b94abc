// The help topics of an edition. Kept apart from the search so that the
// topics' texts load only when help is first used.
import { HelpTopicSchema, term, type HelpTopic, type ProductConfig } from "@/framework/edition";
import { ARCHETYPE_HELP_TOPICS, BASE_HELP_TOPICS } from "./topics";

export interface HelpTopicsOptions {
  /** The business's archetypes; left out, every archetype's topics are kept. */
  archetypes?: readonly string[];
}

type HelpConfig = Pick<ProductConfig, "modules" | "verticalModules" | "help" | "terminology">;

const PLACEHOLDER = /\{([^{}]+)\}/g;

/** The topics that apply to an edition and a business, with the edition's terms written in. */
export function helpTopicsFor(config: HelpConfig, options: HelpTopicsOptions = {}): HelpTopic[] {
  const byId = new Map<string, HelpTopic>();
  for (const t of [...BASE_HELP_TOPICS, ...ARCHETYPE_HELP_TOPICS]) byId.set(t.id, t);
  // An edition topic replaces the common one in its place, or is added at the end.
  for (const t of config.help ?? []) byId.set(t.id, t);

  const modules = new Set<string>([...config.modules, ...(config.verticalModules ?? [])]);
  const archetypes = options.archetypes ? new Set(options.archetypes) : null;
  const fill = (text: string) => text.replace(PLACEHOLDER, (_m, word: string) => term(config, word));

  const out: HelpTopic[] = [];
  for (const t of byId.values()) {
    if (t.module && !modules.has(t.module)) continue;
    if (t.archetype && archetypes && !archetypes.has(t.archetype)) continue;
    const checked = HelpTopicSchema.parse(t);
    out.push({
      ...checked,
      title: fill(checked.title),
      summary: fill(checked.summary),
      steps: checked.steps.map((s) => ({ ...s, title: fill(s.title), body: fill(s.body) })),
    });
  }
  return out;
}

