export { DataProviders, Providers, RootProviders } from "./Providers";
export { FrameLayout, type FrameLayoutProps } from "./FrameLayout";
export { NotFoundPage } from "./NotFoundPage";
export { Sidebar, brandLetter } from "./Sidebar";
export { Header } from "./Header";
export { BottomBar } from "./BottomBar";
export { FrameOverlaysContext, useFrameOverlays, type FrameOverlays } from "./overlays";
export { ICON_TABLE, menuIcon } from "./icons";
export {
  bottomBarLinks,
  flattenMenu,
  functionKeyRoutes,
  isFrameKeySuspended,
  normalizePath,
  suspendFrameKey,
  type BottomLink,
} from "./menu";
export {
  BOOT_SCRIPT,
  FONT_SCALE_KEY,
  FONT_SCALE_VAR,
  THEME_KEY,
  applyTheme,
  currentFontScale,
  isDarkTheme,
  nextFontScale,
  stepFontScale,
} from "./theme";
export { PrintShell } from "./PrintShell";
