export { TiresPage, dotText, tiresKey, DOT_STATES, type TyreRow, type TyreDot, type DotState } from "./TiresPage";
