export { parseRoster, readRoster, rosterSummary, type TeamPlayer, type RosterLine } from "./roster";
export { TeamsPage, TEAM_ORDER_STATUSES, TEAM_ORDERS_KEY, type TeamOrder, type TeamOrderStatus } from "./TeamsPage";
