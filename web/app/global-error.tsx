"use client";

export { GlobalErrorPage as default } from "@/frame/banners/GlobalErrorPage";
