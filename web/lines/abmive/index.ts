export { JuicePage, belowStandard, type JuiceFruit } from "./JuicePage";
