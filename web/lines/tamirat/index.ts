export { AftercarePage } from "./AftercarePage";
export type { UnclaimedJob, WarrantyJob } from "./queries";
