// Rebuilds the display operations of a SWF file, frame by frame, in the form that
// make_e2e_projects writes for the compiler's in-memory movie (movietimeline.h), so that
// the two can be compared as plain data.
//
// swf-parser reads the tags; the presence flags that it folds into default values (a
// matrix without scale terms reads as scale 1) come from a small walk over the raw tag
// bytes, which also gives each tag's code. Action records are decoded here for the few
// actions a compiled movie holds.

import { parseSwf, swf } from 'swf-parser';

const T = swf.TagType;

// SWF tag codes this module tells apart.
const CODE = {
  end: 0,
  placeObject: 4,
  frameLabel: 43,
  doAction: 12,
  startSound: 15,
  placeObject2: 26,
  defineSprite: 39,
};

const DEFINITION_KIND = new Map([
  [T.DefineBitmap, 'bitmap'],
  [T.DefineShape, 'shape'],
  [T.DefineSprite, 'sprite'],
  [T.DefineMorphShape, 'morphShape'],
  [T.DefineFont, 'font'],
  [T.DefineGlyphFont, 'font'],
  [T.DefineText, 'text'],
  [T.DefineButton, 'button'],
  [T.DefineSound, 'sound'],
]);

class BitReader {
  constructor(bytes, pos) {
    this.bytes = bytes;
    this.bit = pos * 8;
  }
  bits(n) {
    let v = 0;
    for (let i = 0; i < n; i++, this.bit++) {
      v = v * 2 + ((this.bytes[this.bit >> 3] >> (7 - (this.bit & 7))) & 1);
    }
    return v;
  }
  flag() {
    return this.bits(1) === 1;
  }
  skip(n) {
    this.bit += n;
  }
  alignedPos() {
    return Math.ceil(this.bit / 8);
  }
}

// The presence flags of a MATRIX record at pos, and the position after it.
function matrixFlags(bytes, pos) {
  const r = new BitReader(bytes, pos);
  const hasScale = r.flag();
  if (hasScale) r.skip(2 * r.bits(5));
  const hasRotate = r.flag();
  if (hasRotate) r.skip(2 * r.bits(5));
  r.skip(2 * r.bits(5));
  return { hasScale, hasRotate, end: r.alignedPos() };
}

function cxformFlags(bytes, pos) {
  const r = new BitReader(bytes, pos);
  const hasAdd = r.flag();
  const hasMult = r.flag();
  return { hasAdd, hasMult };
}

// Flags of a PlaceObject or PlaceObject2 body.
function placeFlags(code, body) {
  if (code === CODE.placeObject) {
    const matrix = matrixFlags(body, 4);
    const cxform = matrix.end < body.length ? cxformFlags(body, matrix.end) : undefined;
    return { matrix, cxform };
  }
  const flags = body[0];
  let pos = 3 + (flags & 0x02 ? 2 : 0);
  let matrix;
  if (flags & 0x04) {
    matrix = matrixFlags(body, pos);
    pos = matrix.end;
  }
  const cxform = flags & 0x08 ? cxformFlags(body, pos) : undefined;
  return { matrix, cxform };
}

// The tags between start and end: code, body and, for sprites, their own tags. The end
// tag closes the list and is not part of it.
function rawTags(bytes, start, end) {
  const tags = [];
  let pos = start;
  while (pos < end) {
    const head = bytes[pos] | (bytes[pos + 1] << 8);
    pos += 2;
    const code = head >> 6;
    let length = head & 0x3f;
    if (length === 0x3f) {
      length = (bytes[pos] | (bytes[pos + 1] << 8) | (bytes[pos + 2] << 16) | (bytes[pos + 3] << 24)) >>> 0;
      pos += 4;
    }
    const body = bytes.subarray(pos, pos + length);
    pos += length;
    if (code === CODE.end) break;
    const tag = { code, body };
    if (code === CODE.defineSprite) tag.tags = rawTags(body, 4, body.length);
    if (code === CODE.placeObject || code === CODE.placeObject2) tag.place = placeFlags(code, body);
    tags.push(tag);
  }
  return tags;
}

// The file's container: signature, declared length and where the tags start.
function rawMovie(bytes) {
  const signature = String.fromCharCode(bytes[0], bytes[1], bytes[2]);
  const declaredLength = (bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24)) >>> 0;
  const rectBits = 5 + 4 * (bytes[8] >> 3);
  const tagStart = 8 + Math.ceil(rectBits / 8) + 4;
  return { signature, declaredLength, tags: rawTags(bytes, tagStart, bytes.length) };
}

const latin1 = (bytes) => Buffer.from(bytes).toString('latin1');

// Decodes an action list into the forms movietimeline.h writes. A list that runs past
// its bytes or lacks its end byte shows as a final ["malformed"].
export function decodeActions(bytes) {
  const actions = [];
  let pos = 0;
  while (pos < bytes.length) {
    const code = bytes[pos++];
    if (code === 0) return actions;
    let body = new Uint8Array(0);
    if (code >= 0x80) {
      const length = bytes[pos] | (bytes[pos + 1] << 8);
      pos += 2;
      if (pos + length > bytes.length) break;
      body = bytes.subarray(pos, pos + length);
      pos += length;
    }
    const strings = () => latin1(body).split('\0').slice(0, -1);
    switch (code) {
      case 0x06:
        actions.push(['play']);
        break;
      case 0x07:
        actions.push(['stop']);
        break;
      case 0x81:
        actions.push(['gotoFrame', body[0] | (body[1] << 8)]);
        break;
      case 0x83: {
        const [url, target] = strings();
        actions.push(['getUrl', url, target]);
        break;
      }
      case 0x8c:
        actions.push(['gotoLabel', strings()[0]]);
        break;
      default:
        actions.push(['code', code]);
    }
  }
  actions.push(['malformed']);
  return actions;
}

// BUTTONCONDACTION flags as one 16-bit word, first byte low.
function conditionFlags(c) {
  if (!c) return 0;
  const bits = [
    [c.idleToOverUp, 0x01],
    [c.overUpToIdle, 0x02],
    [c.overUpToOverDown, 0x04],
    [c.overDownToOverUp, 0x08],
    [c.overDownToOutDown, 0x10],
    [c.outDownToOverDown, 0x20],
    [c.outDownToIdle, 0x40],
    [c.idleToOverDown, 0x80],
    [c.overDownToIdle, 0x100],
  ];
  return bits.reduce((word, [set, bit]) => (set ? word | bit : word), (c.keyPress ?? 0) << 9);
}

// The terms a reader can see: those whose presence flag is set.
export function visibleMatrix(m) {
  const v = { hasScale: m.hasScale, hasRotate: m.hasRotate, translateX: m.translateX, translateY: m.translateY };
  if (m.hasScale) Object.assign(v, { scaleX: m.scaleX, scaleY: m.scaleY });
  if (m.hasRotate) Object.assign(v, { rotateSkew0: m.rotateSkew0, rotateSkew1: m.rotateSkew1 });
  return v;
}

export function visibleCxform(c) {
  const v = { hasAdd: c.hasAdd, hasMult: c.hasMult };
  if (c.hasMult) v.mult = c.mult;
  if (c.hasAdd) v.add = c.add;
  return v;
}

// A placement as movietimeline.h writes it, with only the visible terms.
export function visiblePlace(p) {
  const v = { version: p.version, move: p.move, depth: p.depth };
  if (p.character !== undefined) v.character = p.character;
  if (p.matrix) v.matrix = visibleMatrix(p.matrix);
  if (p.cxform) v.cxform = visibleCxform(p.cxform);
  for (const key of ['ratio', 'name', 'clipDepth']) if (p[key] !== undefined) v[key] = p[key];
  return v;
}

function placeFromTag(tag, raw) {
  const p = {
    version: raw.code === CODE.placeObject ? 1 : 2,
    move: tag.isUpdate,
    depth: tag.depth,
  };
  if (tag.characterId !== undefined) p.character = tag.characterId;
  if (tag.matrix) {
    const m = tag.matrix;
    p.matrix = {
      hasScale: raw.place.matrix.hasScale,
      scaleX: m.scaleX.epsilons,
      scaleY: m.scaleY.epsilons,
      hasRotate: raw.place.matrix.hasRotate,
      rotateSkew0: m.rotateSkew0.epsilons,
      rotateSkew1: m.rotateSkew1.epsilons,
      translateX: m.translateX,
      translateY: m.translateY,
    };
  }
  if (tag.colorTransform) {
    const c = tag.colorTransform;
    p.cxform = {
      hasAdd: raw.place.cxform.hasAdd,
      hasMult: raw.place.cxform.hasMult,
      mult: [c.redMult.epsilons, c.greenMult.epsilons, c.blueMult.epsilons, c.alphaMult.epsilons],
      add: [c.redAdd, c.greenAdd, c.blueAdd, c.alphaAdd],
    };
  }
  if (tag.ratio !== undefined) p.ratio = tag.ratio;
  if (tag.name !== undefined) p.name = tag.name;
  if (tag.clipDepth !== undefined) p.clipDepth = tag.clipDepth;
  return visiblePlace(p);
}

// The ids a definition refers to, as the file states them.
function usesOf(tag) {
  switch (tag.type) {
    case T.DefineShape: {
      const ids = [];
      const fills = (styles) => {
        for (const f of styles?.fill ?? []) if (f.bitmapId !== undefined) ids.push(f.bitmapId);
      };
      fills(tag.shape.initialStyles);
      for (const r of tag.shape.records) fills(r.newStyles);
      return ids;
    }
    case T.DefineSprite:
      return tag.tags.filter((t) => t.type === T.PlaceObject && t.characterId !== undefined).map((t) => t.characterId);
    case T.DefineButton:
      return tag.records.map((r) => r.characterId);
    case T.DefineText:
      return tag.records.filter((r) => r.fontId !== undefined).map((r) => r.fontId);
    default:
      return [];
  }
}

// One timeline: frames of {removes, controls, places} in the writer's order, the
// definitions met on the way, and what is wrong with the order of things.
function readTimeline(tags, raws, state, where) {
  const problems = state.problems;
  if (tags.length !== raws.length) {
    problems.push(`${where}: swf-parser read ${tags.length} tags, the raw walk ${raws.length}`);
    return { frames: [] };
  }
  const frames = [];
  let frame = { removes: [], controls: [], places: [] };
  // Within a frame the writer emits removes, then control tags, then placements.
  let stage = 0;
  const atStage = (s, what) => {
    if (s < stage) problems.push(`${where}, frame ${frames.length}: ${what} after a later kind of tag`);
    stage = Math.max(stage, s);
  };
  const needDefined = (id, what) => {
    if (id !== 0xffff && !state.defined.has(id)) {
      problems.push(`${where}, frame ${frames.length}: ${what} uses character ${id} before its definition`);
    }
  };

  tags.forEach((tag, i) => {
    const raw = raws[i];
    const kind = DEFINITION_KIND.get(tag.type);
    if (kind) {
      if (state.defined.has(tag.id)) problems.push(`${where}: character ${tag.id} is defined twice`);
      const definition = { kind, id: tag.id, code: raw.code, uses: usesOf(tag) };
      if (tag.type === T.DefineSprite) {
        const inner = readTimeline(tag.tags, raw.tags, state, `sprite ${tag.id}`);
        definition.frames = inner.frames;
        if (tag.frameCount !== inner.frames.length) {
          problems.push(`sprite ${tag.id}: header says ${tag.frameCount} frames, it has ${inner.frames.length}`);
        }
      }
      if (tag.type === T.DefineButton) {
        definition.records = tag.records.map((r) => ({
          character: r.characterId,
          layer: r.depth,
          up: r.stateUp,
          over: r.stateOver,
          down: r.stateDown,
          hitTest: r.stateHitTest,
        }));
        definition.conditions = tag.actions.map((a) => ({
          flags: conditionFlags(a.conditions),
          actions: decodeActions(a.actions),
        }));
      }
      for (const id of definition.uses) needDefined(id, `definition ${tag.id}`);
      state.defined.set(tag.id, definition);
      return;
    }
    switch (tag.type) {
      case T.DefineFontInfo:
        // The face name and style of a font defined before it; no character of its own.
        if (!state.defined.has(tag.fontId) || state.defined.get(tag.fontId).kind !== 'font') {
          problems.push(`${where}: font info for ${tag.fontId}, which is no font defined before it`);
        }
        break;
      case T.ShowFrame:
        frames.push(frame);
        frame = { removes: [], controls: [], places: [] };
        stage = 0;
        break;
      case T.RemoveObject:
        atStage(0, 'a remove');
        frame.removes.push(tag.characterId === undefined ? { depth: tag.depth } : { depth: tag.depth, character: tag.characterId });
        break;
      case T.FrameLabel:
        atStage(1, 'a label');
        frame.controls.push({ code: CODE.frameLabel, label: tag.name });
        break;
      case T.DoAction:
        atStage(1, 'an action');
        frame.controls.push({ code: CODE.doAction, actions: decodeActions(tag.actions) });
        break;
      case T.StartSound:
        atStage(1, 'a start sound');
        needDefined(tag.soundId, 'a start sound');
        frame.controls.push({ code: CODE.startSound, sound: tag.soundId });
        break;
      case T.PlaceObject:
        atStage(2, 'a placement');
        if (tag.characterId !== undefined) needDefined(tag.characterId, `placement at depth ${tag.depth}`);
        frame.places.push(placeFromTag(tag, raw));
        break;
      case T.SetBackgroundColor:
        if (where === 'main' && frames.length === 0 && state.background === undefined) {
          state.background = [tag.color.r, tag.color.g, tag.color.b];
        } else {
          problems.push(`${where}, frame ${frames.length}: unexpected SetBackgroundColor`);
        }
        break;
      default:
        problems.push(`${where}, frame ${frames.length}: unexpected tag ${T[tag.type]} (code ${raw.code})`);
    }
  });
  const pending = frame.removes.length + frame.controls.length + frame.places.length;
  if (pending > 0) problems.push(`${where}: ${pending} display operations after the last ShowFrame`);
  return { frames };
}

// Everything the timeline checker compares, read from the file's bytes.
export function readMovie(bytes) {
  const movie = parseSwf(bytes);
  const raw = rawMovie(bytes);
  const state = { defined: new Map(), problems: [], background: undefined };
  const main = readTimeline(movie.tags, raw.tags, state, 'main');
  const size = movie.header.frameSize;
  return {
    signature: raw.signature,
    version: movie.header.swfVersion,
    declaredLength: raw.declaredLength,
    fileLength: bytes.length,
    header: {
      width: size.xMax / 20,
      height: size.yMax / 20,
      origin: [size.xMin, size.yMin],
      frameRate: movie.header.frameRate.epsilons / 256,
      frameCount: movie.header.frameCount,
      background: state.background,
    },
    frames: main.frames,
    definitions: state.defined,
    problems: state.problems,
  };
}
