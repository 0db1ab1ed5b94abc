export * from "./modules";
export * from "./archetypes";
export * from "./schema";
export * from "./validate";
export * from "./baseMenu";
export * from "./catalogue";
export * from "./travel";
