import { BusinessesPage } from "@/frame/login/BusinessesPage";

export default function Page() {
  return <BusinessesPage />;
}
