import { EventsPage } from "@/lines/talar/EventsPage";

export default EventsPage;
