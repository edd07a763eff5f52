// The colour dialog's swatches and the colour texts it accepts.

export interface ColorSwatch {
  name: string;
  value: string;
}

export const colorSwatches: readonly ColorSwatch[] = [
  { name: "Ink", value: "#262722" },
  { name: "White", value: "#ffffff" },
  { name: "Gray", value: "#6b7280" },
  { name: "Silver", value: "#cbd5e1" },
  { name: "Red", value: "#c0392b" },
  { name: "Orange", value: "#d97706" },
  { name: "Gold", value: "#c99a2e" },
  { name: "Bronze", value: "#87633e" },
  { name: "Green", value: "#15803d" },
  { name: "Teal", value: "#0f766e" },
  { name: "Blue", value: "#2563eb" },
  { name: "Navy", value: "#1e3a5f" },
  { name: "Purple", value: "#7e22ce" },
  { name: "Rose", value: "#be185d" },
  { name: "Blush", value: "#fecdd3" },
  { name: "Ivory", value: "#f8f7f3" },
];

const hexDigits = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i;
const rgbTriple = /^rgb\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*\)$/i;

const hexByte = (value: number) => value.toString(16).padStart(2, "0");

/** "#" and six lower-case hexadecimal digits, or null when the text is no colour we take. */
export function parseHexColor(text: string): string | null {
  const trimmed = text.trim();
  const hex = hexDigits.exec(trimmed);
  if (hex) {
    const digits = hex[1].toLowerCase();
    return `#${digits.length === 3 ? [...digits].map((d) => d + d).join("") : digits}`;
  }
  const rgb = rgbTriple.exec(trimmed);
  if (!rgb) return null;
  const parts = rgb.slice(1, 4).map(Number);
  if (parts.some((part) => part > 255)) return null;
  return `#${parts.map(hexByte).join("")}`;
}
