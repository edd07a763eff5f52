// The digits a page number is written with.
import type { PageNumberStyle } from "../documents/model";

const digitSets: Record<string, string> = {
  persian: "۰۱۲۳۴۵۶۷۸۹",
  "arabic-indic": "٠١٢٣٤٥٦٧٨٩",
};

export function formatPageNumber(value: number, style: PageNumberStyle | string): string {
  const digits = digitSets[style];
  const decimal = String(value);
  return digits ? decimal.replace(/[0-9]/g, (d) => digits[Number(d)]) : decimal;
}
