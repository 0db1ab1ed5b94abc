import { QueuePage } from "@/lines/fastfood";

export default QueuePage;
