import { defineLine, type LineDefinition } from "./line";
import { EDITION } from "./travel";
import { EDITION_DEMO } from "./travelDemo";

/**
 * The build's edition and its demo data through the checker: every page's
 * gate loads this beside its first drawing, and a failure stops the page
 * with the checker's error.
 */
export const EDITION_CHECKED: LineDefinition = defineLine(EDITION, EDITION_DEMO);
