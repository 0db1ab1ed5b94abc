import { SupportLoginPage } from "@/frame/login/SupportLoginPage";

export default function Page() {
  return <SupportLoginPage />;
}
