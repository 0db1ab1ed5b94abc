import { HandicraftsPage } from "@/lines/sanaye-dasti";

export default HandicraftsPage;
