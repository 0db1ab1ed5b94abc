import { MatrixPage } from "@/archetypes/matrix/MatrixPage";

export default MatrixPage;
