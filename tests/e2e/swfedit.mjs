// Byte-level editing of uncompressed SWF files: the file is read into its tags (and the
// tags of every DefineSprite), edited as lists, and written again with the lengths that
// the edits change (the header's file length, each sprite's tag length).
//
// The edits are those that make two players show the same frame of a movie that would
// otherwise keep moving in real time: scripts taken out, stops put in where wanted, a jump
// to one frame of the main timeline; and, to prove a comparison of pictures can fail, a
// placement's matrix translation or colour transform changed.
//
// Every read is bounded by the bytes at hand: a tag or record that runs past its end
// throws, so a malformed file is refused rather than misread.

export const TAG = {
  end: 0,
  showFrame: 1,
  placeObject: 4,
  doAction: 12,
  placeObject2: 26,
  defineSprite: 39,
  doInitAction: 59,
};

export const ACTION = {
  end: 0x00,
  stop: 0x07,
  gotoFrame: 0x81,
};

// Tag bodies of this length or more need the long tag header.
const SHORT_LIMIT = 0x3f;
// Sprites nest; a file cannot sensibly nest deeper than this.
const MAX_NESTING = 64;

function u16(bytes, pos) {
  if (pos + 2 > bytes.length) throw new Error(`SWF data ends at ${bytes.length}, a 16-bit field at ${pos} does not fit`);
  return bytes[pos] | (bytes[pos + 1] << 8);
}

function u32(bytes, pos) {
  if (pos + 4 > bytes.length) throw new Error(`SWF data ends at ${bytes.length}, a 32-bit field at ${pos} does not fit`);
  return (bytes[pos] | (bytes[pos + 1] << 8) | (bytes[pos + 2] << 16) | (bytes[pos + 3] << 24)) >>> 0;
}

// Reads bit fields, most significant bit first, never past the end of its bytes.
export class BitReader {
  constructor(bytes, pos = 0) {
    this.bytes = bytes;
    this.bit = pos * 8;
  }
  unsigned(n) {
    if (this.bit + n > this.bytes.length * 8) throw new Error(`a ${n}-bit field at bit ${this.bit} runs past the record`);
    let v = 0;
    for (let i = 0; i < n; i++, this.bit++) v = v * 2 + ((this.bytes[this.bit >> 3] >> (7 - (this.bit & 7))) & 1);
    return v;
  }
  signed(n) {
    const v = this.unsigned(n);
    return n > 0 && v >= 2 ** (n - 1) ? v - 2 ** n : v;
  }
  flag() {
    return this.unsigned(1) === 1;
  }
  // Byte position after the field just read, rounded up to a whole byte.
  get end() {
    return Math.ceil(this.bit / 8);
  }
}

// Writes bit fields, most significant bit first; bytes() pads the last byte with zeros.
export class BitWriter {
  constructor() {
    this.out = [];
    this.bit = 0;
  }
  unsigned(n, v) {
    for (let i = n - 1; i >= 0; i--, this.bit++) {
      if ((this.bit & 7) === 0) this.out.push(0);
      if (Math.floor(v / 2 ** i) % 2) this.out[this.out.length - 1] |= 0x80 >> (this.bit & 7);
    }
  }
  signed(n, v) {
    this.unsigned(n, v < 0 ? v + 2 ** n : v);
  }
  flag(b) {
    this.unsigned(1, b ? 1 : 0);
  }
  bytes() {
    return Uint8Array.from(this.out);
  }
}

// Width of the smallest signed field that holds every value (at least 1 bit for a term
// of 0, as writers commonly do; a count of 0 would be valid too).
function signedBits(values) {
  let bits = 1;
  for (const v of values) {
    while (v < -(2 ** (bits - 1)) || v >= 2 ** (bits - 1)) bits++;
  }
  return bits;
}

// MATRIX record: scale and rotate-skew terms in 16.16 fixed point as stored, the
// translation in twips.
export function readMatrix(bytes, pos) {
  const r = new BitReader(bytes, pos);
  const m = { scale: null, rotate: null, translate: [0, 0] };
  if (r.flag()) {
    const n = r.unsigned(5);
    m.scale = [r.signed(n), r.signed(n)];
  }
  if (r.flag()) {
    const n = r.unsigned(5);
    m.rotate = [r.signed(n), r.signed(n)];
  }
  const n = r.unsigned(5);
  m.translate = [r.signed(n), r.signed(n)];
  return { matrix: m, end: r.end };
}

export function writeMatrix(m) {
  const w = new BitWriter();
  for (const pair of [m.scale, m.rotate]) {
    w.flag(pair !== null);
    if (pair) {
      const n = signedBits(pair);
      w.unsigned(5, n);
      pair.forEach((v) => w.signed(n, v));
    }
  }
  const n = m.translate[0] === 0 && m.translate[1] === 0 ? 0 : signedBits(m.translate);
  w.unsigned(5, n);
  m.translate.forEach((v) => w.signed(n, v));
  return w.bytes();
}

// CXFORMWITHALPHA record: multiply terms in 1/256, add terms in levels, each [r, g, b, a]
// or null when the record leaves them out.
export function readColourTransform(bytes, pos) {
  const r = new BitReader(bytes, pos);
  const hasAdd = r.flag();
  const hasMult = r.flag();
  const n = r.unsigned(4);
  const terms = () => [r.signed(n), r.signed(n), r.signed(n), r.signed(n)];
  const mult = hasMult ? terms() : null;
  const add = hasAdd ? terms() : null;
  return { cxform: { mult, add }, end: r.end };
}

export function writeColourTransform(c) {
  const w = new BitWriter();
  w.flag(c.add !== null);
  w.flag(c.mult !== null);
  const n = signedBits([...(c.mult ?? []), ...(c.add ?? [])]);
  if (n > 15) throw new Error(`colour transform terms need ${n} bits, a record holds at most 15`);
  w.unsigned(4, n);
  for (const terms of [c.mult, c.add]) if (terms) terms.forEach((v) => w.signed(n, v));
  return w.bytes();
}

// The tags between start and end of bytes; the End tag closes the list and is not kept.
// Sprites carry their id, frame count and own tags instead of a body.
function readTags(bytes, start, end, nesting) {
  if (nesting > MAX_NESTING) throw new Error(`sprites nest deeper than ${MAX_NESTING}`);
  const tags = [];
  let pos = start;
  while (pos < end) {
    const head = u16(bytes, pos);
    pos += 2;
    const code = head >> 6;
    let length = head & 0x3f;
    const long = length === SHORT_LIMIT;
    if (long) {
      length = u32(bytes, pos);
      pos += 4;
    }
    if (length > end - pos) throw new Error(`tag ${code} at ${pos} claims ${length} bytes, ${end - pos} are left`);
    const body = bytes.subarray(pos, pos + length);
    pos += length;
    if (code === TAG.end) return tags;
    if (code === TAG.defineSprite) {
      tags.push({ code, long, id: u16(body, 0), frameCount: u16(body, 2), tags: readTags(body, 4, body.length, nesting + 1) });
    } else {
      tags.push({ code, long, body });
    }
  }
  return tags;
}

function tagHeader(code, length, long) {
  if (long || length >= SHORT_LIMIT) {
    const h = Buffer.alloc(6);
    h.writeUInt16LE((code << 6) | SHORT_LIMIT, 0);
    h.writeUInt32LE(length, 2);
    return h;
  }
  const h = Buffer.alloc(2);
  h.writeUInt16LE((code << 6) | length, 0);
  return h;
}

// The tags written out, each sprite with its id, frame count and End tag, and an End tag
// after them all.
function writeTags(tags) {
  const parts = [];
  for (const tag of tags) {
    let body = tag.body;
    if (tag.code === TAG.defineSprite) {
      const head = Buffer.alloc(4);
      head.writeUInt16LE(tag.id, 0);
      head.writeUInt16LE(tag.frameCount, 2);
      body = Buffer.concat([head, writeTags(tag.tags)]);
    }
    parts.push(tagHeader(tag.code, body.length, tag.long), body);
  }
  parts.push(tagHeader(TAG.end, 0, false));
  return Buffer.concat(parts);
}

// An uncompressed SWF file as { version, frameSize (twips), frameRate, frameCount,
// headerRest (the header's bytes after the signature, version and length), tags }.
export function readSwf(bytes) {
  if (bytes.length < 8) throw new Error('not a SWF file: shorter than its header');
  const signature = String.fromCharCode(bytes[0], bytes[1], bytes[2]);
  if (signature !== 'FWS') throw new Error(`not an uncompressed SWF file (signature ${JSON.stringify(signature)})`);
  const r = new BitReader(bytes, 8);
  const n = r.unsigned(5);
  const [xMin, xMax, yMin, yMax] = [r.signed(n), r.signed(n), r.signed(n), r.signed(n)];
  const tagStart = r.end + 4;
  const frameCount = u16(bytes, r.end + 2);
  return {
    version: bytes[3],
    frameSize: { xMin, xMax, yMin, yMax },
    width: Math.round((xMax - xMin) / 20),
    height: Math.round((yMax - yMin) / 20),
    frameRate: u16(bytes, r.end) / 256,
    frameCount,
    headerRest: bytes.subarray(8, tagStart),
    tags: readTags(bytes, tagStart, bytes.length, 0),
  };
}

export function writeSwf(movie) {
  const body = Buffer.concat([movie.headerRest, writeTags(movie.tags)]);
  const head = Buffer.alloc(8);
  head.write('FWS', 0, 'latin1');
  head[3] = movie.version;
  head.writeUInt32LE(8 + body.length, 4);
  return Buffer.concat([head, body]);
}

// A deep copy, so that edits of one copy leave the movie as read.
export function copyMovie(movie) {
  const copyTags = (tags) => tags.map((t) => (t.code === TAG.defineSprite ? { ...t, tags: copyTags(t.tags) } : { ...t }));
  return { ...movie, tags: copyTags(movie.tags) };
}

// Every DefineSprite of the movie, nested ones too, in file order.
export function sprites(movie) {
  const found = [];
  const visit = (tags) => {
    for (const t of tags) {
      if (t.code === TAG.defineSprite) {
        found.push(t);
        visit(t.tags);
      }
    }
  };
  visit(movie.tags);
  return found;
}

// A DoAction tag running the given actions: ['stop'] or ['goto', frame] (from 0).
export function doAction(...actions) {
  const bytes = [];
  for (const a of actions) {
    if (a[0] === 'stop') bytes.push(ACTION.stop);
    else if (a[0] === 'goto') bytes.push(ACTION.gotoFrame, 2, 0, a[1] & 0xff, a[1] >> 8);
    else throw new Error(`no such action ${a[0]}`);
  }
  bytes.push(ACTION.end);
  return { code: TAG.doAction, long: false, body: Uint8Array.from(bytes) };
}

// The list without its scripts (frame actions and init actions; buttons keep theirs).
export function withoutScripts(tags) {
  return tags
    .filter((t) => t.code !== TAG.doAction && t.code !== TAG.doInitAction)
    .map((t) => (t.code === TAG.defineSprite ? { ...t, tags: withoutScripts(t.tags) } : t));
}

// The list with `tag` put into frame `frame` (from 0), just before the ShowFrame that
// ends it; a frame past the list's last ShowFrame puts it at the end.
export function insertInFrame(tags, frame, tag) {
  let shown = 0;
  for (let i = 0; i < tags.length; i++) {
    if (tags[i].code !== TAG.showFrame) continue;
    if (shown === frame) return [...tags.slice(0, i), tag, ...tags.slice(i)];
    shown++;
  }
  return [...tags, tag];
}

// A copy that shows one frame of the main timeline and nothing moves there: no scripts,
// every sprite stopped in the frame that spriteFrame(sprite) names (its first by
// default), and the main timeline sent to `frame` (from 0) from its first frame and
// stopped there. A frame of null stops the main timeline in its first frame without a
// jump.
export function frozenCopy(movie, frame, spriteFrame = () => 0) {
  const freezeSprites = (tags) =>
    tags.map((t) => {
      if (t.code !== TAG.defineSprite) return t;
      const n = Math.max(0, Math.min(spriteFrame(t), t.frameCount - 1));
      return { ...t, tags: insertInFrame(freezeSprites(t.tags), n, doAction(['stop'])) };
    });
  const main = freezeSprites(withoutScripts(movie.tags));
  const jump = frame ? doAction(['goto', frame], ['stop']) : doAction(['stop']);
  return { ...movie, tags: insertInFrame(main, 0, jump) };
}

// PlaceObject2 body as its fields; the parts that an edit does not touch stay bytes.
export function readPlaceObject2(body) {
  if (body.length < 3) throw new Error('PlaceObject2 shorter than its flags and depth');
  const flags = body[0];
  const place = { flags, depth: u16(body, 1), character: null, matrix: null, cxform: null };
  let pos = 3;
  if (flags & 0x02) {
    place.character = u16(body, pos);
    pos += 2;
  }
  if (flags & 0x04) {
    const { matrix, end } = readMatrix(body, pos);
    place.matrix = matrix;
    pos = end;
  }
  if (flags & 0x08) {
    const { cxform, end } = readColourTransform(body, pos);
    place.cxform = cxform;
    pos = end;
  }
  if (pos > body.length) throw new Error('PlaceObject2 records run past the tag');
  place.rest = body.subarray(pos);
  return place;
}

export function writePlaceObject2(place) {
  let flags = place.flags & ~0x0c;
  if (place.matrix) flags |= 0x04;
  if (place.cxform) flags |= 0x08;
  const head = [flags, place.depth & 0xff, place.depth >> 8];
  if (place.flags & 0x02) head.push(place.character & 0xff, place.character >> 8);
  const parts = [Uint8Array.from(head)];
  if (place.matrix) parts.push(writeMatrix(place.matrix));
  if (place.cxform) parts.push(writeColourTransform(place.cxform));
  parts.push(place.rest);
  return Buffer.concat(parts);
}

// Where each main-timeline PlaceObject2 lies: { index, frame, place }.
export function mainPlacements(movie) {
  const found = [];
  let frame = 0;
  movie.tags.forEach((t, index) => {
    if (t.code === TAG.showFrame) frame++;
    else if (t.code === TAG.placeObject2) found.push({ index, frame, place: readPlaceObject2(t.body) });
  });
  return found;
}

// A copy in which the main-timeline tag at `index`, a PlaceObject2, is rewritten after
// edit(place) has changed its fields.
export function withPlacementEdited(movie, index, edit) {
  const tag = movie.tags[index];
  if (!tag || tag.code !== TAG.placeObject2) throw new Error(`tag ${index} is not a PlaceObject2`);
  const place = readPlaceObject2(tag.body);
  edit(place);
  const tags = [...movie.tags];
  tags[index] = { ...tag, body: writePlaceObject2(place) };
  return { ...movie, tags };
}
