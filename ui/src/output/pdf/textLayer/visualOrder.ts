// Left-to-right display order of a word for the invisible text layer.

const rtlChar = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;
const digit = /[0-9\u0660-\u0669\u06F0-\u06F9]/;
const latinOrDigit = /[A-Za-z0-9]/;

function isRtl(ch: string): boolean {
  return !digit.test(ch) && (rtlChar.test(ch) || !latinOrDigit.test(ch));
}

export function visualOrder(text: string): string {
  if (!rtlChar.test(text)) return text;
  const runs: { rtl: boolean; chars: string[] }[] = [];
  for (const ch of Array.from(text)) {
    const rtl = isRtl(ch);
    const last = runs[runs.length - 1];
    if (last && last.rtl === rtl) last.chars.push(ch);
    else runs.push({ rtl, chars: [ch] });
  }
  return runs
    .reverse()
    .map((run) => (run.rtl ? run.chars.reverse() : run.chars).join(""))
    .join("");
}
