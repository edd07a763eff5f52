// Tatweels inserted into one text node, remembered so they can be taken out again exactly.

export const tatweelChar = "\u0640";

export class KashidaTextTracker {
  readonly base: string;
  /** added[i]: tatweels inserted just before base character i (i = length: at the end). */
  private readonly added: number[];

  constructor(readonly node: Text) {
    this.base = node.data;
    this.added = new Array<number>(this.base.length + 1).fill(0);
  }

  /** Place just before base character i, after the tatweels already inserted there. */
  position(i: number): number {
    let at = i;
    for (let k = 0; k <= i; k++) at += this.added[k];
    return at;
  }

  /** Place just before base character i, before its tatweels. */
  positionBeforeTatweels(i: number): number {
    return this.position(i) - this.added[i];
  }

  add(i: number, k: number): void {
    const at = this.position(i);
    if (k > 0) this.node.insertData(at, tatweelChar.repeat(k));
    else if (k < 0) this.node.deleteData(at + k, -k);
    this.added[i] += k;
  }

  get changed(): boolean {
    return this.added.some((count) => count > 0);
  }

  expected(): string {
    let text = "";
    for (let i = 0; i <= this.base.length; i++) text += tatweelChar.repeat(this.added[i]) + (this.base[i] ?? "");
    return text;
  }

  /** Takes the tatweels out, unless the text was edited since (the user's edit wins). */
  restore(): void {
    if (!this.changed || this.node.data !== this.expected()) return;
    for (let i = this.base.length; i >= 0; i--) {
      if (this.added[i] > 0) this.add(i, -this.added[i]);
    }
  }
}
