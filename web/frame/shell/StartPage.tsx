"use client";

import { useEffect, useMemo } from "react";
import { useRouter } from "next/navigation";
import { EDITION, filterMenu } from "@/frame/menu";
import { useSession } from "@/frame/session";
import { EmptyState, LoadingState } from "@/frame/ui";
import { flattenMenu } from "./menu";

/**
 * "/" inside the logged-in frame (the frame has already sent visitors without
 * a session or business away): leads on to the first menu page the user has.
 */
export function StartPage() {
  const { mode, archetypes } = useSession();
  const router = useRouter();
  const target = useMemo(
    () => flattenMenu(filterMenu(mode, archetypes)).find((n) => n.href !== undefined && n.href !== "/")?.href,
    [mode, archetypes],
  );

  useEffect(() => {
    if (target) router.replace(target);
  }, [target, router]);

  return target ? <LoadingState /> : <EmptyState title={EDITION.name.fa} />;
}
