import { BooksPage } from "@/lines/ketab/BooksPage";

export default BooksPage;
