"use client";

import { SurveyPage } from "@/tools/public/links/SurveyPage";

export default SurveyPage;
