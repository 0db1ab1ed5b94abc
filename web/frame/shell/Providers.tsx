"use client";

import type { ReactNode } from "react";
import { DataProviders } from "./DataProviders";
import { RootProviders } from "./RootProviders";

export { DataProviders, RootProviders };

/** Both layers at once, as a page under the root and a data layout has them. */
export function Providers({ productId, children }: { productId: string; children: ReactNode }) {
  return (
    <RootProviders productId={productId}>
      <DataProviders>{children}</DataProviders>
    </RootProviders>
  );
}
