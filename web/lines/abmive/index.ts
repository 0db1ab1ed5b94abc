export { JuicePage, belowStandard } from "./JuicePage";
export type { JuiceFruit } from "./queries";
