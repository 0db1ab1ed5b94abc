import { useEffect, useRef } from "react";

/**
 * Calls `onChange(previous, current)` each time a new reply arrives, comparing it
 * with the reply before it. The first reply only sets the starting point: nothing
 * is reported for it. Replies are compared by identity (a refetch with equal data
 * keeps its identity under structural sharing, so it reports nothing).
 */
export function useReplyChange<T>(reply: T | undefined, onChange: (previous: T, current: T) => void): void {
  const previous = useRef<T | undefined>(undefined);
  const handler = useRef(onChange);
  handler.current = onChange;
  useEffect(() => {
    if (reply === undefined) return;
    const before = previous.current;
    previous.current = reply;
    if (before !== undefined && before !== reply) handler.current(before, reply);
  }, [reply]);
}
