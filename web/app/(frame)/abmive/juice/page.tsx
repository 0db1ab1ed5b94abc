import { JuicePage } from "@/lines/abmive/JuicePage";

export default JuicePage;
