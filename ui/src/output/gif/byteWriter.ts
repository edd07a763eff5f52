// A growable byte buffer for writing binary files front to back.
export class ByteWriter {
  private buffer = new Uint8Array(65536);
  private length = 0;

  private room(count: number): void {
    if (this.length + count <= this.buffer.length) return;
    let size = this.buffer.length;
    while (size < this.length + count) size *= 2;
    const grown = new Uint8Array(size);
    grown.set(this.buffer.subarray(0, this.length));
    this.buffer = grown;
  }

  byte(value: number): void {
    this.room(1);
    this.buffer[this.length++] = value & 0xff;
  }

  /** Little-endian. */
  u16(value: number): void {
    this.byte(value);
    this.byte(value >> 8);
  }

  /** One byte per character code. */
  str(text: string): void {
    for (let i = 0; i < text.length; i++) this.byte(text.charCodeAt(i));
  }

  /** The written part. */
  bytes(): Uint8Array<ArrayBuffer> {
    return this.buffer.slice(0, this.length);
  }
}
