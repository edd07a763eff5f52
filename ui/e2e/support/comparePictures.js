// Compares two pictures (data URLs) inside a page, allowing for edges that land one pixel apart:
// a pixel differs only when no pixel within one pixel of it in the other picture is close in
// colour. Run as the body of an async function with arguments (first, second, crop); crop is
// {x, y, width, height} in the pictures' pixels or null for all of them. Answers
// {width, height, sizes (both pictures' own sizes), differing, worst: {x, y}} where differing counts pixels that differ either way.
const [first, second, crop] = arguments;
// Half-covered edge pixels sit about 100 from both the ink and the paper; ink on paper is ~200 apart.
const closeEnough = 100;
async function pixels(url) {
  const image = new Image();
  image.src = url;
  await image.decode();
  const area = crop ?? { x: 0, y: 0, width: image.naturalWidth, height: image.naturalHeight };
  const canvas = document.createElement("canvas");
  canvas.width = area.width;
  canvas.height = area.height;
  const context = canvas.getContext("2d");
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, area.width, area.height);
  context.drawImage(image, -area.x, -area.y);
  return { data: context.getImageData(0, 0, area.width, area.height).data, width: area.width, height: area.height, natural: [image.naturalWidth, image.naturalHeight] };
}
const a = await pixels(first);
const b = await pixels(second);
const { width, height } = a;
function farFromAll(p, q, x, y) {
  const at = (y * width + x) * 4;
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const nx = x + dx;
      const ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      const there = (ny * width + nx) * 4;
      const diff = Math.max(Math.abs(p[at] - q[there]), Math.abs(p[at + 1] - q[there + 1]), Math.abs(p[at + 2] - q[there + 2]));
      if (diff <= closeEnough) return false;
    }
  }
  return true;
}
let differing = 0;
let worst = null;
for (let y = 0; y < height; y++) {
  for (let x = 0; x < width; x++) {
    if (farFromAll(a.data, b.data, x, y) || farFromAll(b.data, a.data, x, y)) {
      differing++;
      worst ??= { x, y };
    }
  }
}
return { width, height, sizes: [...a.natural, ...b.natural], differing, worst };
