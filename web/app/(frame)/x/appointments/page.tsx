import { AppointmentsPage } from "@/archetypes/appointments";

export default AppointmentsPage;
