"use client";

import { BookPage } from "@/tools/public/reserve/BookPage";

export default BookPage;
