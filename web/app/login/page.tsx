import { LoginPage } from "@/frame/login/LoginPage";

export default function Page() {
  return <LoginPage />;
}
