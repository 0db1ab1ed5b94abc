export { BlendsPage, ATTARI_BLENDS_KEY, type Blend, type BlendPart } from "./BlendsPage";
export { partNeed, recipeProblem, type RecipePart } from "./model";
export { ATTARI_CONFIG, ATTARI_DEMO, ATTARI_LINE } from "./config";
