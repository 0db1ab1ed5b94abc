export { BASE_HELP_TOPICS, ARCHETYPE_HELP_TOPICS } from "./topics";
export { helpTopicsFor, matchHelpTopic, searchHelp, helpScore, type HelpTopicsOptions } from "./search";
