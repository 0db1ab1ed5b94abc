"use client";

import { Component, type ErrorInfo, type ReactNode } from "react";
import { reportError } from "./errorReporter";

export interface WidgetBoundaryProps {
  children: ReactNode;
  /** Shown in the widget's place while it has failed; nothing by default. */
  fallback?: ReactNode;
  /** A new value (such as the time of a new answer) lets the widget try again. */
  resetKey?: unknown;
  /** After the failure was reported: the widget's owner may close it. */
  onError?: (error: unknown) => void;
}

interface State {
  failed: boolean;
  resetKey: unknown;
}

/**
 * Keeps a failure of one of the frame's own widgets (banners, version notice,
 * sync badge, fiscal year, search, help) inside that widget: an answer of an
 * unexpected shape that throws while the widget draws hides the widget, is
 * reported once, and the page and the rest of the frame go on working.
 */
export class WidgetBoundary extends Component<WidgetBoundaryProps, State> {
  state: State = { failed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: WidgetBoundaryProps, state: State): Partial<State> | null {
    return Object.is(props.resetKey, state.resetKey) ? null : { failed: false, resetKey: props.resetKey };
  }

  componentDidCatch(error: unknown, _info: ErrorInfo): void {
    reportError(error);
    this.props.onError?.(error);
  }

  render(): ReactNode {
    return this.state.failed ? (this.props.fallback ?? null) : this.props.children;
  }
}
