export { AftercarePage, type UnclaimedJob, type WarrantyJob } from "./AftercarePage";
