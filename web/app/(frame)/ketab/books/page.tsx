import { BooksPage } from "@/lines/ketab";

export default BooksPage;
