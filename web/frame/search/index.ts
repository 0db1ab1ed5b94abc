export { HelpLayer } from "./HelpLayer";
export { GlobalSearch, searchablePages, SEARCH_DEBOUNCE_MS, type GlobalSearchProps, type InvoiceTypeLabels, type SearchResults, type SearchRow } from "./GlobalSearch";
export { HelpPanel, HelpVideo } from "./HelpPanel";
export { helpVideosQueryKey, type HelpVideos } from "./queries";
export { GuidedTour, tourCardPosition, tourHighlight, type TourRect } from "./GuidedTour";
export {
  HelpProvider,
  useHelp,
  useHelpTopics,
  useHelpUnseen,
  allHelpTopics,
  loadHelpTopics,
  offeredHelpTopics,
  readSeenTopics,
  markTopicSeen,
  HELP_SEEN_KEY,
  type HelpContextValue,
  type HelpTopics,
} from "./help";
