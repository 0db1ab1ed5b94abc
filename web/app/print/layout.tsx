import type { ReactNode } from "react";
import { DataProviders } from "@/frame/shell/DataProviders";

/**
 * These pages read the service: the query cache and the business context.
 * Outside the frame, the page is its own main landmark, whatever it draws
 * (the sheet, its loading or its failure).
 */
export default function Layout({ children }: { children: ReactNode }) {
  return (
    <DataProviders>
      <main>{children}</main>
    </DataProviders>
  );
}
