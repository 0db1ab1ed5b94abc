import { ProjectsPage } from "@/lines/khadamat/ProjectsPage";

export default ProjectsPage;
