import NextNotFound from "next/dist/client/components/builtin/not-found";

/** The page framework's standard not-found page, drawn inside the root frame; its English text reads left to right. */
export function NotFoundPage() {
  return (
    <div dir="ltr">
      <NextNotFound />
    </div>
  );
}
