import { ClaimsPage } from "@/lines/darookhane";

export default ClaimsPage;
