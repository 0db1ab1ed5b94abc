export { AiPage, AI_KEY, draftMoneyLine, isAiOff, missingText, outputTable, type AiAnswer, type AiDraft, type AiInfo, type AiOutput } from "./AiPage";
