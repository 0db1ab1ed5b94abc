import type { ReactNode } from "react";
import { DataProviders } from "@/frame/shell/DataProviders";

/** These pages read the service: the query cache and the business context. */
export default function Layout({ children }: { children: ReactNode }) {
  return <DataProviders>{children}</DataProviders>;
}
