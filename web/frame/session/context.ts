"use client";

import { createContext, useContext } from "react";
import type { SessionContext } from "./types";

export const Session = createContext<SessionContext | null>(null);

export function useSession(): SessionContext {
  const value = useContext(Session);
  if (!value) throw new Error("SessionProvider لازم است");
  return value;
}
