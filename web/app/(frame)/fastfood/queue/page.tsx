import { QueuePage } from "@/lines/fastfood/QueuePage";

export default QueuePage;
