import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";

/** GET /help/videos: topic id to its video. */
export type HelpVideos = Record<string, { url: string; title?: string | null }>;

export const helpVideosQueryKey = ["help", "videos"] as const;
const VIDEOS_FRESH_MS = 60 * 60 * 1000;

/** Topic id → its video; a video without a title gets the default name. */
const videosSchema = z.record(
  z.object({ url: z.string(), title: z.string().nullable().optional() }).passthrough(),
) as unknown as z.ZodType<HelpVideos, z.ZodTypeDef, unknown>;

/** GET /help/videos: the training videos by help topic, kept an hour. */
export const helpVideosQuery = () =>
  queryOptions({
    queryKey: helpVideosQueryKey,
    queryFn: () => apiRead(videosSchema, "/help/videos"),
    staleTime: VIDEOS_FRESH_MS,
    gcTime: VIDEOS_FRESH_MS,
  });
