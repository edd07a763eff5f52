// Page pictures as JPEG bytes: in workers where the engine can encode there, so that the page's
// thread goes on drawing the next pages meanwhile; on this thread otherwise.

export const pictureEncodeFailedMessage = "The page picture could not be encoded.";
/** Pages encoded at once: with the page being drawn, three pages' pixels are held at most. */
export const jpegEncoders = 2;

type Answer = { id: number; bytes: ArrayBuffer } | { id: number; error: string };

interface EncodingWorker {
  worker: Worker;
  waiting: Map<number, (answer: Answer) => void>;
}

let workers: EncodingWorker[] | null | undefined;
let nextId = 1;

function startWorker(): EncodingWorker {
  const worker = new Worker(new URL("./jpegWorker.ts", import.meta.url), { type: "module" });
  const waiting = new Map<number, (answer: Answer) => void>();
  worker.onmessage = ({ data }: MessageEvent<Answer>) => {
    waiting.get(data.id)?.(data);
    waiting.delete(data.id);
  };
  // a worker that cannot start answers nothing: every call waiting on it goes to this thread
  worker.onerror = () => giveUp(waiting);
  return { worker, waiting };
}

function giveUp(waiting: Map<number, (answer: Answer) => void>) {
  for (const [id, resolve] of waiting) resolve({ id, error: "the encoding worker failed" });
  waiting.clear();
}

function encodingWorkers(): EncodingWorker[] | null {
  if (workers === undefined) {
    workers = null;
    if (typeof Worker === "function" && typeof OffscreenCanvas === "function" && typeof createImageBitmap === "function") {
      try {
        workers = Array.from({ length: jpegEncoders }, startWorker);
      } catch {
        // encoded on this thread
      }
    }
  }
  return workers;
}

function onThisThread(canvas: HTMLCanvasElement, quality: number): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => {
        if (!blob) reject(new Error(pictureEncodeFailedMessage));
        else blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), reject);
      },
      "image/jpeg",
      quality,
    );
  });
}

async function inWorker(pool: EncodingWorker[], canvas: HTMLCanvasElement, quality: number): Promise<Uint8Array> {
  const { worker, waiting } = pool.reduce((idlest, next) => (next.waiting.size < idlest.waiting.size ? next : idlest));
  const picture = await createImageBitmap(canvas);
  const id = nextId++;
  const answer = await new Promise<Answer>((resolve) => {
    waiting.set(id, resolve);
    worker.postMessage({ id, picture, quality }, [picture]);
  });
  if ("error" in answer) throw new Error(answer.error);
  return new Uint8Array(answer.bytes);
}

/**
 * The canvas as JPEG at `quality`. The canvas is left as it is until the bytes are there: an
 * engine whose workers cannot encode is then asked on this thread, and never again in a worker.
 */
export async function canvasToJpeg(canvas: HTMLCanvasElement, quality: number): Promise<Uint8Array> {
  const pool = encodingWorkers();
  if (pool) {
    try {
      return await inWorker(pool, canvas, quality);
    } catch {
      workers = null;
      for (const { worker, waiting } of pool) {
        worker.terminate();
        giveUp(waiting);
      }
    }
  }
  return onThisThread(canvas, quality);
}
