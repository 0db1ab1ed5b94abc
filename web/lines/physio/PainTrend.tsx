import { toPersianDecimal } from "@/framework/value";

const WIDTH = 160;
const HEIGHT = 40;

/** The course's pain scores in session order, as a small line chart; nothing under two scores. */
export function PainTrend({ scores }: { scores: number[] }) {
  const n = scores.length;
  if (n < 2) return null;
  const points = scores.map((pain, i) => ({ x: (i * WIDTH) / (n - 1), y: HEIGHT - (pain / 10) * HEIGHT }));
  return (
    <svg
      role="img"
      aria-label={`روند درد: ${scores.map((s) => toPersianDecimal(s)).join("، ")}`}
      viewBox={`0 0 ${WIDTH} ${HEIGHT}`}
      width={WIDTH}
      height={HEIGHT}
      overflow="visible"
      className="shrink-0"
    >
      <polyline
        points={points.map((p) => `${p.x},${p.y}`).join(" ")}
        fill="none"
        stroke="var(--kelvaro-primary)"
        strokeWidth={2}
      />
      {points.map((p, i) => (
        <circle key={i} cx={p.x} cy={p.y} r={3} fill="var(--kelvaro-primary)" />
      ))}
    </svg>
  );
}
