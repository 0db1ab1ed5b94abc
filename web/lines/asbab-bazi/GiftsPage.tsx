"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  Field,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  Form,
  NumberInput,
  ScopeAction,
  TableHead,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, typedNumberOr } from "@/framework/value";
import { remindBirthdays, removeKid, toyFinderQuery, toyKidsQuery } from "./queries";
import { KID_GENDERS, type ClubKid, type KidGender, type ToyMatch } from "./model";

const DEFAULT_AGE = "6";
const DEFAULT_BUDGET = 30_000_000n;
const REMIND_DAYS = 7;

const known = (n: number | null | undefined): n is number => n !== null && n !== undefined;

/** The age range of a toy: "a تا b سال", "+a سال", "تا b سال" or "همه سنین". */
export function ageRangeText(ageMin: number | null | undefined, ageMax: number | null | undefined): string {
  if (known(ageMin) && known(ageMax)) return `${toPersianDigits(ageMin)} تا ${toPersianDigits(ageMax)} سال`;
  if (known(ageMin)) return `+${toPersianDigits(ageMin)} سال`;
  if (known(ageMax)) return `تا ${toPersianDigits(ageMax)} سال`;
  return "همه سنین";
}

const muted = "text-xs text-gray-600 dark:text-gray-400";

export { KID_GENDERS, type ClubKid, type KidGender, type ToyMatch };

export function GiftsPage() {
  return (
    <div className="space-y-4">
      <PageHeader title="هدیه و باشگاه تولد" description="اسباب‌بازی متناسب با سن و بودجه؛ تولدهای پیش رو و پیامک تبریک" />
      <div className="grid gap-4 lg:grid-cols-2">
        <GiftFinder />
        <BirthdayClub />
      </div>
    </div>
  );
}

function GiftFinder() {
  const [ageText, setAgeText] = useState(DEFAULT_AGE);
  const [budget, setBudget] = useState<bigint | null>(DEFAULT_BUDGET);
  const [asked, setAsked] = useState<{ age: number; budget: string } | null>(null);
  const ready = budget !== null && budget !== 0n;
  // Whole years; an empty age asks for every age (0). A fraction or a word is
  // refused by the box, which shuts the search.
  const age = typedNumberOr(ageText, "count", 0);
  const finder = useQuery({ ...toyFinderQuery(asked), enabled: asked !== null });
  const submit = () => {
    if (!ready || age === undefined) return;
    setAsked({ age, budget: budget.toString() });
  };

  return (
    <Card title="پیشنهاد هدیه">
      <Form
        className="flex flex-wrap items-end gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          submit();
        }}
      >
        <Field label="سن کودک (سال)">
          <NumberInput rule="count" wrapperClassName="w-24" text={ageText} onTextChange={setAgeText} />
        </Field>
        <Field label="بودجه">
          <MoneyInput value={budget} onValueChange={setBudget} />
        </Field>
        <ScopeAction type="submit" disabled={!ready}>
          پیشنهاد بده
        </ScopeAction>
      </Form>
      <div className="mt-3">
        {asked === null ? (
          <EmptyState title="سن و بودجه را وارد کنید" />
        ) : (
          <ListView query={finder} items={finder.data} empty={{ title: "اسباب‌بازی موجود و متناسبی پیدا نشد" }}>
            {(rows) => (
              <Table>
                <TableHead columns={["اسباب‌بازی", "سن", "قیمت", "موجودی"]} />
                <tbody>
                  {rows.map((t) => (
                    <tr key={t.id} data-testid={`toy-${t.id}`}>
                      <Td>
                        <div>{t.name}</div>
                        <div className={muted}>
                          {t.brand}
                          {t.batteries ? `، باتری: ${t.batteries}` : ""}
                        </div>
                        {t.standard === false && <Badge tone="red">بدون استاندارد — غیرقابل فروش</Badge>}
                      </Td>
                      <Td>{ageRangeText(t.ageMin, t.ageMax)}</Td>
                      <Td>
                        <Money value={t.price} />
                      </Td>
                      <Td>{toPersianDigits(t.onHand)}</Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        )}
      </div>
    </Card>
  );
}

// The dialog comes once the page is idle, or when first opened.
const EnrolDialog = lazyDialog(() => import("./GiftDialogs").then((m) => m.EnrolDialog));

function BirthdayClub() {
  usePreloadWhenIdle(EnrolDialog);
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [enrolling, setEnrolling] = useState(false);
  const kids = useQuery(toyKidsQuery());
  const managing = can("persons.update");

  const remind = () =>
    run("remind", async () => {
      const answer = await remindBirthdays(qc, REMIND_DAYS);
      toast(
        answer && answer.candidates > 0
          ? `${toPersianDigits(answer.sent)} پیامک تولد ارسال شد`
          : "تولد یادآوری‌نشده‌ای در هفته پیش رو نیست",
        "success",
      );
    });

  const remove = (kid: ClubKid) =>
    run("delete-" + kid.id, async () => {
      await removeKid(qc, kid.id);
      toast("حذف شد", "success");
    });

  return (
    <Card
      title="باشگاه تولد"
      actions={
        managing && (
          <div className="flex gap-2">
            <Button size="sm" variant="secondary" disabled={busy === "remind"} loading={busy === "remind"} onClick={() => void remind()}>
              پیامک تولدهای هفته
            </Button>
            <Button size="sm" onClick={() => setEnrolling(true)}>
              <Plus className="size-4" aria-hidden />
              کودک
            </Button>
          </div>
        )
      }
    >
      <ListView query={kids} items={kids.data} empty={{ title: "هنوز کودکی ثبت نشده", action: managing ? { label: "ثبت کودک", onClick: () => setEnrolling(true) } : undefined }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کودک", "والد", "تولد بعدی", ""]} />
            <tbody>
              {rows.map((k) => (
                <tr key={k.id} data-testid={`kid-${k.id}`}>
                  <Td>
                    <div>{`${k.name}، ${toPersianDigits(k.age)} ساله`}</div>
                    {k.interests && <div className={muted}>{k.interests}</div>}
                  </Td>
                  <Td>
                    <div>{k.parent}</div>
                    {k.mobile && (
                      <div className={muted}>
                        <Code>{k.mobile}</Code>
                      </div>
                    )}
                  </Td>
                  <Td>
                    <div className="flex flex-wrap items-center gap-1">
                      <span>{k.next ? formatJalali(new Date(k.next), "d MMMM") : "—"}</span>
                      <Badge tone={k.inDays <= 7 ? "amber" : "neutral"}>
                        {k.inDays === 0 ? "امروز" : `${toPersianDigits(k.inDays)} روز دیگر`}
                      </Badge>
                    </div>
                    {k.reminded && <div className={muted}>پیامک ارسال شد</div>}
                  </Td>
                  <Td>
                    {managing && (
                      <Button
                        size="sm"
                        variant="ghost"
                        aria-label={`حذف ${k.name}`}
                        disabled={busy !== null}
                        loading={busy === "delete-" + k.id}
                        onClick={() => void remove(k)}
                      >
                        <Trash2 className="size-4" aria-hidden />
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {enrolling && <EnrolDialog onClose={() => setEnrolling(false)} />}
    </Card>
  );
}

