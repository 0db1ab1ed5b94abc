import Link from "next/link";

export default function NotFound() {
  return (
    <main className="flex min-h-screen flex-col items-center justify-center gap-4 p-8">
      <h1 className="text-4xl font-bold">۴۰۴</h1>
      <p>صفحه پیدا نشد</p>
      <Link href="/" className="text-blue-700 underline">بازگشت به خانه</Link>
    </main>
  );
}
