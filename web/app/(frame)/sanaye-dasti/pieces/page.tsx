import { HandicraftsPage } from "@/lines/sanaye-dasti/HandicraftsPage";

export default HandicraftsPage;
