import { ClaimsPage } from "@/lines/darookhane/ClaimsPage";

export default ClaimsPage;
