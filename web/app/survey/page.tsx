"use client";

import { SurveyPage } from "@/tools/public/links";

export default SurveyPage;
