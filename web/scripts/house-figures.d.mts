export interface LongFunction {
  file: string;
  name: string;
  lines: number;
  line: number;
}
export interface LongFile {
  file: string;
  lines: number;
}
export interface HouseFigures {
  resourceImportsComponent: string[];
  writesInComponents: string[];
  requestsInComponents: string[];
  bareInvalidateInComponents: string[];
  formDialogs: string[];
  describedForms: string[];
  longFunctions: LongFunction[];
  rawCheckboxes: string[];
  handTheads: string[];
  handLoading: string[];
  longComponentFiles: LongFile[];
}
export declare function houseFigures(): HouseFigures;
export declare function isResourceModule(file: string): boolean;
export declare function isComponent(file: string): boolean;
