import { CollectionsPage } from "@/lines/pooshak";

export default CollectionsPage;
