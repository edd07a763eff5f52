// A picture from a URL, loaded as an image the page can draw.
const svgDrawFailedMessage = "Could not draw the page.";

export function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(svgDrawFailedMessage));
    image.src = url;
  });
}
