// Text effects: an outline (or hollow letters), a drop shadow, a glow and a reflection, kept as
// JSON in `data-varqel-fx` on a span whose inline style draws it. Sizes are in em, so an effect
// scales with the text.

export interface TextEffect {
  outline?: { width: number; color: string; hollow?: boolean };
  shadow?: { x: number; y: number; blur: number; color: string };
  glow?: { size: number; color: string };
  reflection?: Reflection;
}

export type Reflection = "tight" | "half" | "full";

export const effectAttribute = "data-varqel-fx";

export const effectPalette = [
  "#000000", "#ffffff", "#7f7f7f", "#c00000", "#ff6a00", "#d4a017", "#2e9d4f", "#2f6fd6", "#00b7c3", "#7030a0",
] as const;

export const defaultColours = { outline: "#2f6fd6", shadow: "#7f7f7f", glow: "#d4a017" } as const;

export const outlineWidths = [
  { id: "thin", label: "Thin", width: 0.03 },
  { id: "medium", label: "Medium", width: 0.06 },
  { id: "thick", label: "Thick", width: 0.1 },
] as const;

export const shadowChoices = [
  { id: "br", label: "Bottom right", x: 0.06, y: 0.06, blur: 0.06 },
  { id: "bl", label: "Bottom left", x: -0.06, y: 0.06, blur: 0.06 },
  { id: "below", label: "Below, soft", x: 0, y: 0.1, blur: 0.2 },
  { id: "hard", label: "Hard", x: 0.05, y: 0.05, blur: 0 },
] as const;

export const glowSizes = [
  { id: "s", label: "Small", size: 0.08 },
  { id: "m", label: "Medium", size: 0.16 },
  { id: "l", label: "Large", size: 0.28 },
] as const;

export const reflectionChoices: { id: Reflection; label: string; start: number }[] = [
  { id: "tight", label: "Tight", start: 72 },
  { id: "half", label: "Half", start: 50 },
  { id: "full", label: "Full", start: 15 },
];

export const readyMadeEffects: { id: string; label: string; effect: TextEffect }[] = [
  { id: "none", label: "No effect", effect: {} },
  { id: "outline", label: "Outline", effect: { outline: { width: 0.06, color: "#2f6fd6" } } },
  { id: "hollow", label: "Hollow", effect: { outline: { width: 0.04, color: "#000000", hollow: true } } },
  { id: "shadow", label: "Shadow", effect: { shadow: { x: 0.06, y: 0.06, blur: 0.06, color: "#7f7f7f" } } },
  { id: "glow", label: "Gold glow", effect: { glow: { size: 0.16, color: "#d4a017" } } },
  { id: "neon", label: "Neon", effect: { outline: { width: 0.03, color: "#00b7c3" }, glow: { size: 0.16, color: "#00b7c3" } } },
  {
    id: "raised",
    label: "Raised",
    effect: { outline: { width: 0.03, color: "#ffffff" }, shadow: { x: 0.05, y: 0.05, blur: 0, color: "#7f7f7f" } },
  },
  { id: "reflect", label: "Reflection", effect: { reflection: "half" } },
];

/** The style properties an effect writes; removing an effect takes all of them off. */
export const effectProperties = [
  "-webkit-text-stroke",
  "-webkit-text-stroke-width",
  "-webkit-text-stroke-color",
  "-webkit-text-fill-color",
  "paint-order",
  "text-shadow",
  "display",
  "-webkit-box-reflect",
] as const;

export function isEmptyEffect(effect: TextEffect | null | undefined): boolean {
  return !effect || (!effect.outline && !effect.shadow && !effect.glow && !effect.reflection);
}

/** A number rounded to three decimals, in its shortest form, in em. */
export function em(value: number): string {
  return `${Math.round(value * 1000) / 1000}em`;
}

/** "#rrggbb" with an alpha as rgba(); any other colour text is used as it is. */
export function withAlpha(colour: string, alpha: number): string {
  const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
  if (!hex) return colour;
  const [r, g, b] = hex.slice(1).map((pair) => parseInt(pair, 16));
  return `rgba(${r}, ${g}, ${b}, ${alpha})`;
}

export function effectCss(effect: TextEffect): Record<string, string> {
  const css: Record<string, string> = {};
  const { outline, shadow, glow, reflection } = effect;
  if (outline) {
    // A stroke is centred on the letter's edge: painted under the fill, only its outer half shows.
    css["-webkit-text-stroke"] = `${em(outline.hollow ? outline.width : 2 * outline.width)} ${outline.color}`;
    if (outline.hollow) css["-webkit-text-fill-color"] = "transparent";
    else css["paint-order"] = "stroke fill";
  }
  const shadows: string[] = [];
  if (shadow) {
    shadows.push(`${em(shadow.x)} ${em(shadow.y)} ${em(shadow.blur)} ${withAlpha(shadow.color, shadow.blur !== 0 ? 0.85 : 1)}`);
  }
  if (glow) {
    shadows.push(
      `0 0 ${em(glow.size * 0.5)} ${glow.color}`,
      `0 0 ${em(glow.size)} ${glow.color}`,
      `0 0 ${em(glow.size * 1.8)} ${withAlpha(glow.color, 0.6)}`,
    );
  }
  if (shadows.length > 0) css["text-shadow"] = shadows.join(", ");
  if (reflection) {
    const start = reflectionChoices.find((choice) => choice.id === reflection)?.start ?? 50;
    css.display = "inline-block";
    css["-webkit-box-reflect"] = `below -0.35em linear-gradient(transparent ${start}%, rgba(255, 255, 255, 0.5))`;
  }
  return css;
}

/** The same properties as a React style object ("-webkit-text-stroke" → WebkitTextStroke). */
export function effectStyle(effect: TextEffect): Record<string, string> {
  return Object.fromEntries(
    Object.entries(effectCss(effect)).map(([property, value]) => [
      property.replace(/^-webkit-/, "Webkit-").replace(/-([a-z])/g, (_, letter: string) => letter.toUpperCase()),
      value,
    ]),
  );
}

/** The effect a `data-varqel-fx` value holds; text that is not a JSON object holds none. */
export function parseEffect(json: string | null): TextEffect | null {
  if (json === null) return null;
  try {
    const value: unknown = JSON.parse(json);
    return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as TextEffect) : null;
  } catch {
    return null;
  }
}
