export default function StartPage() {
  return (
    <main className="flex min-h-screen items-center justify-center p-8">
      <h1 className="text-2xl font-bold">کلوارو آژانس مسافرتی</h1>
    </main>
  );
}
