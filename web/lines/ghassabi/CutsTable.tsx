import { Money, Table, TableHead, Td } from "@/frame/ui";
import { cutStrays, kgText, type BreakdownCut } from "./model";

/** The cuts of a preview or a stored breakdown; an expected weight missed by more than 5% shows amber. */
export function CutsTable({ cuts }: { cuts: readonly BreakdownCut[] }) {
  return (
    <Table>
      <TableHead columns={["قطعه", "وزن", "مورد انتظار", "راندمان", "قیمت فروش", "بها", "بهای هر کیلو"]} />
      <tbody>
        {cuts.map((c, i) => (
          <tr key={i}>
            <Td>{c.name}</Td>
            <Td>{kgText(c.kg)}</Td>
            <Td>
              {c.expectedKg === null || c.expectedKg === undefined ? (
                "—"
              ) : (
                <span
                  data-strays={cutStrays(c.kg, c.expectedKg) || undefined}
                  className={cutStrays(c.kg, c.expectedKg) ? "font-medium text-amber-700 dark:text-amber-400" : undefined}
                >
                  {kgText(c.expectedKg)}
                </span>
              )}
            </Td>
            <Td>{kgText(c.yieldPct)}٪</Td>
            <Td>
              <Money value={c.pricePerKg} />
            </Td>
            <Td>
              <Money value={c.cost} />
            </Td>
            <Td>
              <Money value={c.costPerKg} />
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}
