import { CollectionsPage } from "@/lines/pooshak/CollectionsPage";

export default CollectionsPage;
