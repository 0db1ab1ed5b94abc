import { useCallback } from "react";
import { useRouter } from "next/navigation";
import { useSession } from "@/frame/session";
import { useToast } from "@/frame/ui";

/**
 * After the service made a new business (a restore, a fresh start from demo
 * data): shows the notice, selects the new business and lands on its dashboard.
 */
export function useOpenNewBusiness(): (tenantId: string, notice: string) => void {
  const { selectTenant } = useSession();
  const router = useRouter();
  const toast = useToast();
  return useCallback(
    (tenantId: string, notice: string) => {
      toast(notice, "success");
      selectTenant(tenantId);
      router.replace("/");
    },
    [selectTenant, router, toast],
  );
}
