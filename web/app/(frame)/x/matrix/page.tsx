import { MatrixPage } from "@/archetypes/matrix";

export default MatrixPage;
