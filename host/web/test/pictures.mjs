// Pictures compared in a page of the browser itself (its canvas decodes and reads PNGs),
// so the tests need no image library of their own.
import { readFileSync } from 'node:fs';

export const png = (file) => 'data:image/png;base64,' + readFileSync(file).toString('base64');
export const shot = async (page) => 'data:image/png;base64,' + (await page.screenshot({ encoding: 'base64' }));

// In the analysis page: each picture as grey levels, drawn at the size of the first.
async function grey(page, pictures) {
  return page.evaluate(async (urls) => {
    const images = await Promise.all(urls.map((url) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => reject(new Error('a picture did not decode'));
      image.src = url;
    })));
    const width = images[0].naturalWidth, height = images[0].naturalHeight;
    return images.map((image) => {
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, width, height);
      const rgba = context.getImageData(0, 0, width, height).data;
      const out = new Array(width * height);
      for (let i = 0; i < out.length; ++i) out[i] = (rgba[4 * i] * 299 + rgba[4 * i + 1] * 587 + rgba[4 * i + 2] * 114) / 1000;
      return { width, height, out };
    });
  }, pictures);
}

// The mean difference of two pictures, 0 (alike) to 1, in `rect` ([x, y, w, h] in the
// first picture's pixels; the whole picture when left out).
export async function difference(page, a, b, rect) {
  const [first, second] = await grey(page, [a, b]);
  const [x0, y0, w, h] = rect || [0, 0, first.width, first.height];
  let sum = 0;
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0; x < x0 + w; ++x) sum += Math.abs(first.out[y * first.width + x] - second.out[y * first.width + x]);
  }
  return sum / (w * h * 255);
}

// How far the band (columns × rows) moved down from `before` to `after`, 0 to `most`
// pixels: where it matches best. A world seen by a camera that goes up scrolls down.
export async function scrolledDown(page, before, after, columns, rows, most) {
  const [old, now] = await grey(page, [before, after]);
  const width = old.width;
  let best = 0, bestDifference = Infinity;
  for (let shift = 0; shift <= most; ++shift) {
    let sum = 0;
    for (const y of rows) {
      if (y + shift >= old.height) continue;
      for (const x of columns) sum += Math.abs(old.out[y * width + x] - now.out[(y + shift) * width + x]);
    }
    if (sum < bestDifference) [best, bestDifference] = [shift, sum];
  }
  return best;
}

export const range = (from, to, step) => Array.from({ length: Math.ceil((to - from) / step) }, (_, i) => from + i * step);
