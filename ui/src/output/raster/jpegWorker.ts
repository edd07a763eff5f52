// Encodes page pictures as JPEG away from the page's own thread, so that the next page is drawn
// while this one is encoded. The engine's own encoder is used, as the canvas's toBlob would.

interface JpegRequest {
  id: number;
  picture: ImageBitmap;
  quality: number;
}

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<JpegRequest>) => void) | null;
  postMessage(message: unknown, transfer?: Transferable[]): void;
};

scope.onmessage = async ({ data: { id, picture, quality } }) => {
  try {
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext("bitmaprenderer");
    if (!context) throw new Error("Canvas unavailable");
    // the picture's pixels become the canvas's without a copy
    context.transferFromImageBitmap(picture);
    const bytes = await (await canvas.convertToBlob({ type: "image/jpeg", quality })).arrayBuffer();
    scope.postMessage({ id, bytes }, [bytes]);
  } catch (error) {
    picture.close();
    scope.postMessage({ id, error: String(error) });
  }
};
