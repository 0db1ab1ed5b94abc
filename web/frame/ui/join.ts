import { clsx, type ClassValue } from "clsx";

/** How a piece joins its own classes with the caller's. */
export type JoinClasses = (...inputs: ClassValue[]) => string;

/** Joins class names, dropping empty ones, leaving conflicts unsettled: for classes that never conflict. */
export const joinClasses: JoinClasses = (...inputs) => clsx(inputs);
