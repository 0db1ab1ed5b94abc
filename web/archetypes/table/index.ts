export { optionPrice, type ModifierGroup, type ModifierOption } from "./modifiers";
