"use client";

export { FrameErrorPage as default } from "@/frame/banners";
