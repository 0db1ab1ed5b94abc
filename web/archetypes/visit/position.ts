"use client";

import { useEffect, useRef, useState } from "react";
import { apiRequest } from "@/frame/api";
import type { Position } from "./model";

/** How often the phone reports where it is while the page is open. */
export const PING_INTERVAL_MS = 300_000;

/**
 * The phone's position from the browser's watch (high accuracy, a fix up to a
 * minute old accepted); null until a fix arrives or where the browser has no
 * geolocation. Failures are ignored; the watch ends with the page.
 */
export function usePosition(): Position | null {
  const [position, setPosition] = useState<Position | null>(null);
  useEffect(() => {
    const geo = typeof navigator !== "undefined" ? navigator.geolocation : undefined;
    if (!geo) return;
    const id = geo.watchPosition(
      (fix) => setPosition({ lat: fix.coords.latitude, lng: fix.coords.longitude }),
      () => undefined,
      { enableHighAccuracy: true, maximumAge: 60_000 },
    );
    return () => geo.clearWatch(id);
  }, []);
  return position;
}

/**
 * Once a position is known, posts it at once and then the latest one every
 * five minutes; errors are silent and the timer ends with the page.
 */
export function usePositionReports(position: Position | null): void {
  const latest = useRef(position);
  latest.current = position;
  const known = position !== null;
  useEffect(() => {
    if (!known) return;
    const report = () => {
      const at = latest.current;
      if (!at) return;
      apiRequest("/x/field/ping", {
        method: "POST",
        body: { points: [{ at: new Date().toISOString(), lat: at.lat, lng: at.lng }] },
      }).catch(() => undefined);
    };
    report();
    const timer = setInterval(report, PING_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [known]);
}
