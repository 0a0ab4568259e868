// Times swf-parser's parseSwf on one SWF file: the best wall time of three parses, with
// the file already in memory. swf-parser is taken from tests/e2e/node_modules.
//
// usage: node bench/swfparser_read.mjs FILE

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const parserEntry = path.resolve(here, '../tests/e2e/node_modules/swf-parser/lib/index.mjs');
const { parseSwf } = await import(pathToFileURL(parserEntry).href);

const file = process.argv[2];
if (!file) {
  console.error('usage: node bench/swfparser_read.mjs FILE');
  process.exit(2);
}
const bytes = readFileSync(file);
let best = Infinity;
let tags = 0;
for (let round = 0; round < 3; round++) {
  const start = process.hrtime.bigint();
  const movie = parseSwf(bytes);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  best = Math.min(best, seconds);
  tags = movie.tags.length;
}
console.log(`swf-parser: ${(bytes.length / 1e6).toFixed(1)} MB, ${tags} top-level tags`);
console.log(`best of 3: ${best.toFixed(3)} s`);
// One line for swfread_compare.sh.
console.log(`result: seconds ${best.toFixed(6)}`);
