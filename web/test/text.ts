import type { MatcherFunction } from "@testing-library/react";

/**
 * Matches the element whose whole text is `text`, even when part of it sits in a
 * child element (an outside name in its own isolated run); the innermost such
 * element, so that its parents do not match too.
 */
export function wholeText(text: string): MatcherFunction {
  return (_content, element) =>
    !!element && element.textContent === text && Array.from(element.children).every((child) => child.textContent !== text);
}
