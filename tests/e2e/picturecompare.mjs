// Compares two pictures of the same stage, ours against Ruffle's, the way a viewer would
// notice a difference: anti-aliased edges may differ a little anywhere, but a share of the
// pixels must match closely and no small area may differ throughout (a shape missing,
// moved or drawn in the wrong colour leaves whole blocks behind).

import { PNG } from 'pngjs';

export const AGREEMENT = {
  // Levels per channel (0 to 255) within which two pixels count as the same.
  tolerance: 24,
  // Share of pixels that must be the same.
  minShare: 0.99,
  // Side of the square windows that must not differ in every pixel.
  block: 8,
};

const decode = (picture) => (picture instanceof PNG ? picture : picture.png ?? PNG.sync.read(picture));

// Figures of the comparison of two pictures (PNG bytes, pngjs PNGs or harness Pictures):
//   share   the share of pixels whose every channel is within `tolerance`
//   blocks  how many block x block windows, at every position, hold only pixels beyond it
//   agrees  whether both stay within AGREEMENT
//   diff    a picture of the difference: Ruffle's picture dimmed, with the pixels beyond
//           the tolerance in red
// Pictures of different sizes do not agree and have no figures.
export function comparePictures(ours, theirs, { tolerance = AGREEMENT.tolerance, block = AGREEMENT.block, minShare = AGREEMENT.minShare } = {}) {
  const a = decode(ours);
  const b = decode(theirs);
  if (a.width !== b.width || a.height !== b.height) {
    return { share: 0, blocks: Infinity, agrees: false, diff: null, why: `sizes differ: ${a.width} x ${a.height} against ${b.width} x ${b.height}` };
  }
  const { width: w, height: h } = a;
  const diff = new PNG({ width: w, height: h });
  // Summed-area table of the pixels beyond the tolerance, one row and column of zeros
  // ahead, so that each window's count takes four look-ups.
  const sums = new Uint32Array((w + 1) * (h + 1));
  let within = 0;
  for (let y = 0; y < h; y++) {
    let row = 0;
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
      const beyond = worst > tolerance;
      if (!beyond) within++;
      row += beyond ? 1 : 0;
      sums[(y + 1) * (w + 1) + x + 1] = sums[y * (w + 1) + x + 1] + row;
      diff.data[i] = beyond ? 255 : b.data[i] >> 2;
      diff.data[i + 1] = beyond ? 0 : b.data[i + 1] >> 2;
      diff.data[i + 2] = beyond ? 0 : b.data[i + 2] >> 2;
      diff.data[i + 3] = 255;
    }
  }
  let blocks = 0;
  const full = block * block;
  for (let y = 0; y + block <= h; y++) {
    for (let x = 0; x + block <= w; x++) {
      const count = sums[(y + block) * (w + 1) + x + block] - sums[y * (w + 1) + x + block] - sums[(y + block) * (w + 1) + x] + sums[y * (w + 1) + x];
      if (count === full) blocks++;
    }
  }
  const share = w * h > 0 ? within / (w * h) : 1;
  return { share, blocks, agrees: share >= minShare && blocks === 0, diff: PNG.sync.write(diff) };
}

// Pictures side by side, each enlarged `scale` times without smoothing and 4 pixels apart
// on black, for a look at where they differ.
export function sideBySide(pictures, scale = 1) {
  const decoded = pictures.map(decode);
  const gap = 4;
  const width = decoded.reduce((s, p) => s + p.width * scale, 0) + gap * (decoded.length - 1);
  const height = Math.max(...decoded.map((p) => p.height * scale));
  const out = new PNG({ width, height });
  out.data.fill(0);
  for (let i = 3; i < out.data.length; i += 4) out.data[i] = 255;
  let left = 0;
  for (const p of decoded) {
    for (let y = 0; y < p.height * scale; y++) {
      for (let x = 0; x < p.width * scale; x++) {
        const from = (Math.floor(y / scale) * p.width + Math.floor(x / scale)) * 4;
        const to = (y * width + left + x) * 4;
        out.data[to] = p.data[from];
        out.data[to + 1] = p.data[from + 1];
        out.data[to + 2] = p.data[from + 2];
      }
    }
    left += p.width * scale + gap;
  }
  return PNG.sync.write(out);
}
