// Roman Urdu verb forms that Urdu writes from the verb's stem: the future ("milenge" → ملیں گے),
// the participles in -te, -ti, -ta ("khate" → کھاتے) and the stem before "kar" ("milkar" → مل کر).

const bariYeh = "\u06D2";

/** How a stem ends decides the joining letters: after ا, آ or و a hamza carries the ending (آئیں). */
type StemKind = "consonant" | "vowel" | "bariYeh";

function stemKind(stem: string): StemKind {
  if (stem.endsWith(bariYeh)) return "bariYeh";
  return /[\u0627\u0622\u0648]$/.test(stem) ? "vowel" : "consonant";
}

/** The future: the subjunctive ending by stem kind, then the auxiliary as its own word. */
const futureEndings: [string, Record<StemKind, string>, string][] = [
  ["enge", { consonant: "یں", vowel: "ئیں", bariYeh: "یں" }, "گے"],
  ["engi", { consonant: "یں", vowel: "ئیں", bariYeh: "یں" }, "گی"],
  ["ega", { consonant: "ے", vowel: "ئے", bariYeh: "ے" }, "گا"],
  ["egi", { consonant: "ے", vowel: "ئے", bariYeh: "ے" }, "گی"],
  ["oge", { consonant: "و", vowel: "ؤ", bariYeh: "و" }, "گے"],
  ["ogi", { consonant: "و", vowel: "ؤ", bariYeh: "و" }, "گی"],
  ["unga", { consonant: "وں", vowel: "ؤں", bariYeh: "وں" }, "گا"],
  ["ungi", { consonant: "وں", vowel: "ؤں", bariYeh: "وں" }, "گی"],
];

const participleEndings: [string, string][] = [
  ["te", "تے"],
  ["ti", "تی"],
  ["ta", "تا"],
];

export interface VerbReading {
  /** The Roman stem to spell as a verb's stem. */
  stem: string;
  /** The Urdu form from the Urdu stem, or undefined when this stem cannot take the ending. */
  write: (urduStem: string) => string | undefined;
  /** Whether a word of the list spelt by the whole Roman word may be the better reading. */
  competes: boolean;
}

const vowels = "aeiou";

/** A glide y between the stem's vowel and the ending is not written ("aayenge" → آ). */
function romanStem(word: string, ending: string): string {
  const stem = word.slice(0, -ending.length);
  return stem.length > 1 && stem.endsWith("y") && vowels.includes(stem[stem.length - 2]) ? stem.slice(0, -1) : stem;
}

function future(urduStem: string, ending: Record<StemKind, string>, auxiliary: string): string {
  const kind = stemKind(urduStem);
  const base = kind === "bariYeh" && ending.bariYeh !== "ے" ? urduStem.slice(0, -1) : urduStem;
  const subjunctive = kind === "bariYeh" && ending.bariYeh === "ے" ? "" : ending[kind];
  return `${base}${subjunctive} ${auxiliary}`;
}

/** The readings of a Roman word as a verb form, the longest ending first. */
export function verbReadings(word: string): VerbReading[] {
  const readings: VerbReading[] = [];
  for (const [roman, ending, auxiliary] of futureEndings) {
    if (!word.endsWith(roman) || word.length <= roman.length) continue;
    readings.push({ stem: romanStem(word, roman), write: (stem) => future(stem, ending, auxiliary), competes: false });
    // "denge", "lega": a stem in -e before the ending's own e.
    const shortEnding = roman.slice(1);
    if (roman.startsWith("e") && word.length >= shortEnding.length + 2) {
      readings.push({
        stem: word.slice(0, -shortEnding.length),
        write: (stem) => (stemKind(stem) === "bariYeh" ? future(stem, ending, auxiliary) : undefined),
        competes: false,
      });
    }
  }
  for (const [roman, written] of participleEndings) {
    if (!word.endsWith(roman) || word.length <= roman.length + 1) continue;
    // Stems in ے (لے, دے) are left out: "bete" is far likelier بیٹے than a participle of بینا.
    readings.push({
      stem: romanStem(word, roman),
      write: (stem) => (stemKind(stem) === "bariYeh" ? undefined : stem + written),
      competes: true,
    });
  }
  if (word.endsWith("kar") && word.length > 4) {
    readings.push({ stem: word.slice(0, -3), write: (stem) => `${stem} کر`, competes: true });
  }
  return readings.sort((a, b) => a.stem.length - b.stem.length);
}

/** The infinitives that show an Urdu stem is a verb's: کھا → کھانا, دے → دینا. */
export function infinitivesOf(urduStem: string): string[] {
  const infinitives = [urduStem + "نا"];
  if (urduStem.endsWith(bariYeh)) infinitives.push(urduStem.slice(0, -1) + "ینا");
  return infinitives;
}
