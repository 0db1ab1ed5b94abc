export { parseRoster, readRoster, rosterSummary, type TeamPlayer, type RosterLine } from "./roster";
export { TeamsPage, TEAM_ORDERS_KEY, type TeamOrder, type TeamOrderStatus } from "./TeamsPage";
export { TEAM_ORDER_STATUSES } from "./model";
