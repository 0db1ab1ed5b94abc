"use client";

/**
 * What a single record's query shows: the kit's `RecordView` (loading, its
 * failure with a retry, or the record). Kept under this name for its pages.
 */
export { RecordView as Loaded } from "@/frame/ui";
