"use client";

import { useEffect, useState } from "react";
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { ARCHETYPE_CODES, ARCHETYPE_INFO, EDITION, loadBusinessLines, type ArchetypeCode, type BusinessLine } from "@/framework/edition";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, Input, useToast, Check } from "@/frame/ui";
import { saveArchetypes, tenantWritten } from "./queries";

const MAX_MATCHES = 8;
const BRAND = /^کلوارو\s*/;

/** A line's name as the search shows it: without the product's brand word in front. */
export function lineLabel(line: BusinessLine): string {
  const name = line.name.replace(BRAND, "");
  const kinds = line.archetypes.map((a) => ARCHETYPE_INFO[a].label).join("، ");
  return kinds ? `${name} (${kinds})` : name;
}

/** The letters to store: the ticked ones the edition does not already enable, in code order. */
export function chosenArchetypes(ticked: Iterable<ArchetypeCode>, edition: readonly ArchetypeCode[] = EDITION.archetypes): ArchetypeCode[] {
  const set = new Set(ticked);
  return ARCHETYPE_CODES.filter((a) => set.has(a) && !edition.includes(a));
}

function useLineSearch(query: string): BusinessLine[] {
  const [matches, setMatches] = useState<BusinessLine[]>([]);
  useEffect(() => {
    let live = true;
    if (!query.trim()) { setMatches([]); return; }
    void loadBusinessLines().then(({ searchBusinessLines }) => {
      if (live) setMatches(searchBusinessLines(query, MAX_MATCHES));
    });
    return () => { live = false; };
  }, [query]);
  return matches;
}

export function ArchetypesCard() {
  const { archetypes, tenantId } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const edition = EDITION.archetypes;
  const [ticked, setTicked] = useState<Set<ArchetypeCode>>(() => new Set([...edition, ...archetypes]));
  const [query, setQuery] = useState("");
  const [picked, setPicked] = useState<BusinessLine | null>(null);
  const matches = useLineSearch(picked ? "" : query);

  useEffect(() => { setTicked(new Set([...edition, ...archetypes])); }, [archetypes, edition]);

  const save = useMutation({
    mutationFn: () => saveArchetypes(chosenArchetypes(ticked, edition)),
    onSuccess: () => {
      toast("الگوهای کسب‌وکار ذخیره شد؛ ابزارهای جدید در منوی «ابزارهای صنفی» است", "success");
      if (tenantId) void tenantWritten(qc, tenantId);
    },
    onError: (e) => toast(errorText(e), "error"),
  });

  const pick = (line: BusinessLine) => {
    setPicked(line);
    setTicked(new Set([...edition, ...line.archetypes]));
  };
  const toggle = (code: ArchetypeCode, on: boolean) =>
    setTicked((t) => { const next = new Set(t); if (on) next.add(code); else next.delete(code); return next; });

  return (
    <Card title="الگوهای کسب‌وکار" actions={<Button loading={save.isPending} onClick={() => save.mutate()}>ذخیره الگوها</Button>}>
      <p className="mb-2 text-sm">نوع کار خود را انتخاب کنید تا ابزارهای مخصوص آن (مثلاً ترازو و فروش وزنی) فعال شود.</p>
      <Input
        aria-label="صنف شما"
        placeholder="صنف شما چیست؟ مثلاً قنادی، تعمیرگاه، باشگاه، املاک…"
        value={query}
        onChange={(e) => { setQuery(e.target.value); setPicked(null); }}
      />
      {picked ? (
        <p className="mt-2 text-sm text-green-700 dark:text-green-400">الگوهای «{picked.name.replace(BRAND, "")}» انتخاب شد؛ در صورت نیاز تغییر دهید و ذخیره کنید.</p>
      ) : matches.length > 0 && (
        <div className="mt-2 flex flex-wrap gap-1">
          {matches.map((line) => (
            <Button key={line.id} size="sm" variant="secondary" onClick={() => pick(line)}>{lineLabel(line)}</Button>
          ))}
        </div>
      )}
      <div className="mt-3 grid gap-1 sm:grid-cols-2">
        {ARCHETYPE_CODES.map((code) => {
          const locked = edition.includes(code);
          return (
            <Check key={code} className="flex items-start gap-2 text-sm" label={<><span className="font-medium">{ARCHETYPE_INFO[code].label}</span> <span className="text-xs text-gray-600 dark:text-gray-400">{ARCHETYPE_INFO[code].description}</span></>} checked={locked || ticked.has(code)} disabled={locked} onCheckedChange={(on) => toggle(code, on)} />
          );
        })}
      </div>
    </Card>
  );
}
