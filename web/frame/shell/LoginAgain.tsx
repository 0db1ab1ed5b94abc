"use client";

import { useEffect, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { onSessionEnded, type AuthSession, type SessionUser } from "@/frame/api";
import { useSession } from "@/frame/session";
import { lazyDialog } from "@/frame/ui";

const LoginAgainDialog = lazyDialog(() => import("@/frame/login/LoginAgainDialog").then((m) => m.LoginAgainDialog));

interface Ended {
  user: SessionUser;
  /** Answers the requests waiting for the login: true once the same user is logged in again. */
  settle: (loggedIn: boolean) => void;
}

/**
 * The way back in when the service ends the session under a drawn page: a
 * login over the page instead of the login page, so the page, what is typed
 * in it and its queries stay. The same user logging in again gets the page
 * back as it was: the requests that met the end are sent again and the reads
 * that failed meanwhile are asked again. Another user, or leaving, takes
 * nothing of the page along: the business is put down (another user picks
 * theirs) or the user is logged out, and the frame leaves the page.
 */
export function LoginAgain() {
  const { login, logout, selectTenant } = useSession();
  const queryClient = useQueryClient();
  const [ended, setEnded] = useState<Ended | null>(null);
  const endedRef = useRef<Ended | null>(null);

  useEffect(() => {
    const remove = onSessionEnded(
      (session) =>
        new Promise<boolean>((resolve) => {
          const next = { user: session.user, settle: resolve };
          endedRef.current = next;
          setEnded(next);
        }),
    );
    return () => {
      remove();
      // The page is going: nobody is left to log in over it.
      endedRef.current?.settle(false);
      endedRef.current = null;
    };
  }, []);

  const close = () => {
    const was = endedRef.current;
    endedRef.current = null;
    setEnded(null);
    return was;
  };

  const onSession = (session: AuthSession) => {
    const was = close();
    if (!was) return;
    login(session);
    if (session.user.id === was.user.id) {
      was.settle(true);
      void queryClient.refetchQueries({ type: "active", predicate: (query) => query.state.status === "error" });
    } else {
      // Another user: they choose their own business, and the frame leaves this page.
      selectTenant(null);
      was.settle(false);
    }
  };

  const leave = async () => {
    const was = close();
    if (!was) return;
    await logout();
    was.settle(false);
  };

  return <LoginAgainDialog open={ended !== null} user={ended?.user ?? null} onSession={onSession} onClose={() => void leave()} />;
}
