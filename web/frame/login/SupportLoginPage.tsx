"use client";

import { useEffect, useRef, useState } from "react";
import { authStore } from "@/frame/api";
import { ErrorState, LoadingState } from "@/frame/ui";

export const SUPPORT_DEFAULT_NAME = "پشتیبانی کلوارو";
export const SUPPORT_LINK_INVALID = "لینک ورود پشتیبانی نامعتبر است";

/** Full page loads, kept in one object so tests can watch them. */
export const pageLoad = {
  replace(path: string): void {
    window.location.replace(path);
  },
};

interface SupportLink {
  token: string | null;
  tenant: string | null;
  name: string | null;
}

/** The parameters of a support link; they travel in the fragment so no server sees them. */
export function readSupportLink(hash: string): SupportLink {
  const params = new URLSearchParams(hash.startsWith("#") ? hash.slice(1) : hash);
  return { token: params.get("token"), tenant: params.get("tenant"), name: params.get("name") };
}

/** Opens the application inside a customer's business for a support person. */
export function SupportLoginPage() {
  const link = useRef<SupportLink | null>(null);
  const [invalid, setInvalid] = useState(false);

  useEffect(() => {
    // Read once: the fragment is gone after the first pass.
    if (link.current) return;
    const current = readSupportLink(window.location.hash);
    link.current = current;
    window.history.replaceState(null, "", "/support-login");
    if (!current.token || !current.tenant) {
      setInvalid(true);
      return;
    }
    authStore.set({
      accessToken: current.token,
      refreshToken: "",
      user: { id: "", fullName: current.name || SUPPORT_DEFAULT_NAME, mobile: "" },
    });
    authStore.setTenant(current.tenant);
    // A fresh load, so the session provider starts with the stored session.
    pageLoad.replace("/");
  }, []);

  return (
    <main className="flex min-h-screen items-center justify-center p-6">
      <h1 className="sr-only">ورود پشتیبانی</h1>
      <div className="w-full max-w-[28rem]">
        {invalid ? <ErrorState message={SUPPORT_LINK_INVALID} /> : <LoadingState label="ورود پشتیبانی…" />}
      </div>
    </main>
  );
}
