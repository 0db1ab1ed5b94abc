import { MembersPage } from "@/archetypes/members";

export default MembersPage;
