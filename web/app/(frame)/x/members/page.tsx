import { MembersPage } from "@/archetypes/members/MembersPage";

export default MembersPage;
