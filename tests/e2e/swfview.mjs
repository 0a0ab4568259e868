// What an independent SWF parser (swf-parser) reads in a file, in the form that
// `kinorama dump --json` gives for the import's view, and the comparison of the two.
//
// The import numbers every character anew, in the order of the definitions (a sprite
// before the definitions inside it), and maps every reference to the new number; a
// reference to a character the file never defined becomes 0, a bitmap fill without a
// bitmap (0xFFFF) stays so, and RemoveObject keeps the file's own id. Sounds and edit
// texts take no number. Frames are cut at ShowFrame; after the last one, a frame exists
// only when something was placed, removed or run in it.

import { constants as zlibConstants, inflateSync } from 'node:zlib';

import { parseSwf, swf } from 'swf-parser';

const T = swf.TagType;
const NO_BITMAP = 0xffff;

// Kinds of the definitions that take an id, by tag code, for the tags that swf-parser
// hands back raw because it cannot read them (a JPEG part that is no picture, a
// DefineFont2 kerning table with 8-bit codes, DefineText glyph records of SWF 1 to 5
// that are not each behind a style change).
const DEFINITION_KIND = new Map([
  [2, 'shape'], [22, 'shape'], [32, 'shape'], [46, 'morphShape'],
  [6, 'bitmap'], [20, 'bitmap'], [21, 'bitmap'], [35, 'bitmap'], [36, 'bitmap'],
  [10, 'font'], [48, 'font'], [11, 'text'], [33, 'text'], [7, 'button'], [34, 'button'],
  [39, 'sprite'],
]);
const CODE_DEFINE_SPRITE = 39;
const CODE_DEFINE_FONT_INFO = 13;
const MAX_PIXELS = 64 * 1024 * 1024;

const KIND = new Map([
  [T.DefineShape, 'shape'],
  [T.DefineMorphShape, 'morphShape'],
  [T.DefineBitmap, 'bitmap'],
  [T.DefineGlyphFont, 'font'],
  [T.DefineFont, 'font'],
  [T.DefineText, 'text'],
  [T.DefineButton, 'button'],
  [T.DefineSprite, 'sprite'],
]);

export function adler32(bytes) {
  let a = 1;
  let b = 0;
  for (let i = 0; i < bytes.length; ) {
    const end = Math.min(bytes.length, i + 3800);  // sums stay exact below 2^53
    for (; i < end; i++) {
      a += bytes[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b * 65536 + a) >>> 0;
}

const rect = (r) => ({ xMin: r.xMin, xMax: r.xMax, yMin: r.yMin, yMax: r.yMax });

const matrix = (m) => ({
  scaleX: m.scaleX.epsilons,
  scaleY: m.scaleY.epsilons,
  rotateSkew0: m.rotateSkew0.epsilons,
  rotateSkew1: m.rotateSkew1.epsilons,
  translateX: m.translateX,
  translateY: m.translateY,
});

const cxform = (c) => ({
  mult: [c.redMult.epsilons, c.greenMult.epsilons, c.blueMult.epsilons, c.alphaMult.epsilons],
  add: [c.redAdd, c.greenAdd, c.blueAdd, c.alphaAdd],
});

// Colour table and pixel bytes of a lossless bitmap: rows of formats 3 and 4 are padded
// to 4 bytes. The import drops a bitmap whose pixels cannot be had (an unknown format,
// more than 64 megapixels, zlib data that fails or gives too few bytes), and its id
// stays taken.
function losslessView(tag) {
  const data = tag.data;
  const format = data[0];
  if (![3, 4, 5].includes(format) || tag.width * tag.height > MAX_PIXELS) return { dropped: true };
  const mapped = format === 3;
  const colors = mapped ? data[5] + 1 : 0;
  const bytesPerPixel = format === 3 ? 1 : format === 4 ? 2 : 4;
  const row = format === 5 ? tag.width * 4 : Math.ceil((tag.width * bytesPerPixel) / 4) * 4;
  const tableBytes = colors * (tag.mediaType === 'image/x-swf-lossless2' ? 4 : 3);
  const pixelBytes = row * tag.height;
  let inflated;
  try {
    // What comes out before a stream ends early counts; only what is needed is read.
    inflated = inflateSync(data.subarray(mapped ? 6 : 5), { finishFlush: zlibConstants.Z_SYNC_FLUSH });
  } catch {
    return { dropped: true };
  }
  if (inflated.length < tableBytes + pixelBytes) return { dropped: true };
  return {
    format,
    width: tag.width,
    height: tag.height,
    colors,
    pixelBytes,
    adler32: adler32(inflated.subarray(0, tableBytes + pixelBytes)),
  };
}

// The import's bitmap versions as swf-parser names them: a DefineBitsJPEG3 without
// alpha data reads as a plain JPEG there.
function bitmapView(tag) {
  switch (tag.mediaType) {
    case 'image/x-swf-lossless1':
      return { lossless: true, version: 1, ...losslessView(tag) };
    case 'image/x-swf-lossless2':
      return { lossless: true, version: 2, ...losslessView(tag) };
    case 'image/x-swf-partial-jpeg':
      return { lossless: false, version: 1 };
    case 'image/x-swf-jpeg3': {
      const d = tag.data;
      const jpegBytes = (d[0] | (d[1] << 8) | (d[2] << 16) | (d[3] << 24)) >>> 0;
      return { lossless: false, version: 3, alphaBytes: d.length - 4 - jpegBytes };
    }
    default:
      return { lossless: false, version: 'jpeg', alphaBytes: 0 };
  }
}

function bitmapFills(fills, mapId) {
  return fills.filter((f) => f.type === swf.FillStyleType.Bitmap).map((f) => (f.bitmapId === NO_BITMAP ? NO_BITMAP : mapId(f.bitmapId)));
}

// The movie as swf-parser reads it, with the import's numbering. A definition that
// swf-parser cannot read is kept as `opaque` (its id and kind only); `unparsed` lists what
// leaves more unknown (a sprite it cannot read, a tag cut short).
export function parserView(bytes) {
  const movie = parseSwf(bytes);
  const characters = [];
  const idMap = new Map();
  const unparsed = [];
  let background = '#FFFFFF';
  const mapId = (fileId) => idMap.get(fileId) ?? 0;
  const define = (tag, kind, fields) => {
    const id = characters.length + 1;
    idMap.set(tag.id, id);
    const c = { id, kind, ...fields };
    characters.push(c);
    return c;
  };

  function walk(tags) {
    const frames = [];
    let frame = null;
    const current = () => (frame ??= { places: [], removes: [], doActions: 0 });
    for (const tag of tags) {
      switch (tag.type) {
        case T.ShowFrame:
          frames.push(current());
          frame = null;
          break;
        case T.PlaceObject:
          current().places.push({
            depth: tag.depth,
            move: tag.isUpdate,
            character: tag.characterId === undefined ? undefined : mapId(tag.characterId),
            matrix: tag.matrix && matrix(tag.matrix),
            cxform: tag.colorTransform && cxform(tag.colorTransform),
            name: tag.name,
            ratio: tag.ratio,
            clipDepth: tag.clipDepth,
          });
          break;
        case T.RemoveObject:
          current().removes.push({ depth: tag.depth, character: tag.characterId });
          break;
        case T.DoAction:
          current().doActions += 1;
          break;
        case T.SetBackgroundColor:
          background = '#' + [tag.color.r, tag.color.g, tag.color.b].map((v) => v.toString(16).padStart(2, '0').toUpperCase()).join('');
          break;
        case T.DefineShape: {
          const s = tag.shape;
          const changes = s.records.filter((r) => r.type === swf.ShapeRecordType.StyleChange);
          define(tag, 'shape', {
            bounds: rect(tag.bounds),
            fills: s.initialStyles.fill.length,
            lines: s.initialStyles.line.length,
            styleChanges: changes.length,
            edges: s.records.length - changes.length,
            bitmapFills: [
              ...bitmapFills(s.initialStyles.fill, mapId),
              ...changes.flatMap((r) => (r.newStyles ? bitmapFills(r.newStyles.fill, mapId) : [])),
            ],
          });
          break;
        }
        case T.DefineMorphShape:
          define(tag, 'morphShape', {
            startBounds: rect(tag.bounds),
            endBounds: rect(tag.morphBounds),
            fills: tag.shape.initialStyles.fill.length,
            lines: tag.shape.initialStyles.line.length,
            bitmapFills: bitmapFills(tag.shape.initialStyles.fill, mapId),
          });
          break;
        case T.DefineBitmap:
          define(tag, 'bitmap', bitmapView(tag));
          break;
        case T.DefineGlyphFont:
          // Codes come with DefineFontInfo; until then every glyph has code 0.
          define(tag, 'font', { glyphs: tag.glyphs.length, codes: tag.glyphs.map(() => 0) });
          break;
        case T.DefineFont:
          define(tag, 'font', { glyphs: tag.glyphs?.length ?? 0, codes: [...(tag.codeUnits ?? [])] });
          break;
        case T.DefineFontInfo: {
          const font = characters[mapId(tag.fontId) - 1];
          if (font?.kind === 'font') font.codes = [...tag.codeUnits];
          break;
        }
        case T.DefineText:
          define(tag, 'text', {
            bounds: rect(tag.bounds),
            matrix: matrix(tag.matrix),
            fonts: tag.records.filter((r) => r.fontId !== undefined).map((r) => mapId(r.fontId)),
            glyphs: tag.records.reduce((n, r) => n + r.entries.length, 0),
          });
          break;
        case T.DefineButton:
          define(tag, 'button', {
            records: tag.records.map((r) => ({
              up: r.stateUp,
              over: r.stateOver,
              down: r.stateDown,
              hitTest: r.stateHitTest,
              character: mapId(r.characterId),
              layer: r.depth,
              matrix: matrix(r.matrix),
              cxform: cxform(r.colorTransform),
            })),
            conditions: tag.actions.length,
          });
          break;
        case T.DefineSprite: {
          const sprite = define(tag, 'sprite', { frameCount: tag.frameCount });
          sprite.frames = walk(tag.tags);
          break;
        }
        case T.Raw:
          unparsed.push('a tag cut short by the end of the file');
          break;
        case T.RawBody: {
          // Its id and kind are known, and so is what follows it; only its content is not.
          const fileId = tag.data.length >= 2 ? tag.data[0] | (tag.data[1] << 8) : undefined;
          if (tag.code === CODE_DEFINE_SPRITE || (fileId === undefined && DEFINITION_KIND.has(tag.code))) {
            unparsed.push(`tag ${tag.code}`);
          } else if (DEFINITION_KIND.has(tag.code)) {
            define({ id: fileId }, DEFINITION_KIND.get(tag.code), { opaque: true });
          } else if (tag.code === CODE_DEFINE_FONT_INFO) {
            const font = characters[mapId(fileId) - 1];
            if (font) font.opaque = true;
          }
          break;
        }
        default:
          break;
      }
    }
    if (frame) frames.push(frame);
    return frames;
  }

  const frames = walk(movie.tags);
  const size = movie.header.frameSize;
  return {
    header: {
      width: Math.trunc((size.xMax - size.xMin) / 20),
      height: Math.trunc((size.yMax - size.yMin) / 20),
      frameRate: movie.header.frameRate.epsilons >> 8,
      frameCount: movie.header.frameCount,
      background,
    },
    characters,
    frames,
    unparsed,
  };
}

// Compares the import's view (`kinorama dump --json`) with swf-parser's; returns the
// differences, each naming where it lies.
export function compareViews(ours, theirs) {
  const differences = [];
  const same = (where, a, b) => {
    if (JSON.stringify(a) !== JSON.stringify(b)) {
      differences.push(`${where}: import ${JSON.stringify(a)}, swf-parser ${JSON.stringify(b)}`);
    }
  };

  for (const key of ['width', 'height', 'frameRate', 'frameCount', 'background']) {
    same(`header ${key}`, ours.header[key], theirs.header[key]);
  }
  same('character ids', ours.characters.map((c) => c.id), theirs.characters.filter((c) => !c.dropped).map((c) => c.id));
  const byId = new Map(ours.characters.map((c) => [c.id, c]));
  for (const t of theirs.characters) {
    const o = byId.get(t.id);
    const where = `character ${t.id}`;
    if (!o) continue;  // already reported with the ids
    same(`${where} kind`, o.kind, t.kind);
    if (o.kind !== t.kind || t.opaque) continue;
    switch (t.kind) {
      case 'shape':
        for (const key of ['bounds', 'fills', 'lines', 'styleChanges', 'edges', 'bitmapFills']) {
          same(`${where} ${key}`, o[key], t[key]);
        }
        break;
      case 'morphShape':
        for (const key of ['startBounds', 'endBounds', 'fills', 'lines', 'bitmapFills']) {
          same(`${where} ${key}`, o[key], t[key]);
        }
        break;
      case 'bitmap':
        same(`${where} lossless`, o.lossless, t.lossless);
        if (t.lossless) {
          for (const key of ['version', 'format', 'width', 'height', 'colors', 'pixelBytes', 'adler32']) {
            same(`${where} ${key}`, o[key], t[key]);
          }
        } else if (t.version === 'jpeg') {
          // DefineBitsJPEG2, or DefineBitsJPEG3 without alpha data.
          same(`${where} JPEG version`, o.version === 2 || (o.version === 3 && o.alphaBytes === 0), true);
        } else {
          same(`${where} version`, o.version, t.version);
          if (t.version === 3) same(`${where} alphaBytes`, o.alphaBytes, t.alphaBytes);
        }
        break;
      case 'font':
        same(`${where} glyphs`, o.glyphs, t.glyphs);
        same(`${where} codes`, o.codes, t.codes);
        break;
      case 'text':
        for (const key of ['bounds', 'matrix', 'fonts', 'glyphs']) same(`${where} ${key}`, o[key], t[key]);
        break;
      case 'button':
        same(`${where} records`, o.records.length, t.records.length);
        o.records.forEach((r, i) => {
          const p = t.records[i];
          if (!p) return;
          for (const key of ['up', 'over', 'down', 'hitTest', 'character', 'layer', 'matrix']) {
            same(`${where} record ${i + 1} ${key}`, r[key], p[key]);
          }
          if (o.version === 2) same(`${where} record ${i + 1} cxform`, r.cxform, p.cxform);
        });
        same(`${where} conditions`, o.conditions.length, t.conditions);
        break;
      case 'sprite':
        same(`${where} frameCount`, o.frameCount, t.frameCount);
        compareFrames(`${where} `, o.frames, t.frames, same);
        break;
      default:
        break;
    }
  }
  compareFrames('', ours.frames, theirs.frames, same);
  return differences;
}

function compareFrames(where, ours, theirs, same) {
  same(`${where}frame count`, ours.length, theirs.length);
  const n = Math.min(ours.length, theirs.length);
  for (let f = 0; f < n; f++) {
    const at = `${where}frame ${f + 1}`;
    const o = ours[f];
    const t = theirs[f];
    same(`${at} DoAction tags`, o.controls.filter((c) => c.code === 12).length, t.doActions);
    same(`${at} removals`, o.removes.map((r) => ({ depth: r.depth, character: r.character })), t.removes);
    same(`${at} placements`, o.places.length, t.places.length);
    o.places.forEach((p, i) => {
      const q = t.places[i];
      if (!q) return;
      for (const key of ['depth', 'move', 'character', 'matrix', 'cxform', 'name', 'ratio', 'clipDepth']) {
        same(`${at} placement ${i + 1} ${key}`, p[key], q[key]);
      }
    });
  }
}
