import { QueuePage } from "@/lines/carwash/QueuePage";

export default QueuePage;
