export { KitsPage, TASISAT_KITS_KEY, type InstallKit, type KitDocument } from "./KitsPage";
