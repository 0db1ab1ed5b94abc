export { SizesPage, KAFSH_MODELS_KEY, KAFSH_SETTINGS_KEY } from "./SizesPage";
export { KAFSH_CONFIG, KAFSH_DEMO, KAFSH_LINE } from "./config";
export * from "./model";
