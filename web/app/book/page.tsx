"use client";

import { BookPage } from "@/tools/public/reserve";

export default BookPage;
