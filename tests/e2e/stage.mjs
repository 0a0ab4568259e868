// Where an object of a test project shows on the stage, and in which colour, worked out
// from the project's own numbers (NAME.project.json) without the compiler: the anchors
// give the rectangle, the scale grows it about its centre while an anchored edge stays
// put, the two angles turn its axes, and the colour is the fill times the multipliers
// plus the add terms, laid over the background by the opacity.

const TWIPS = 20;
const LEFT = 0;
const CENTER = 1;
const RIGHT = 2;
const DEFINED = 3;

// Top-left coordinate of the unscaled rectangle on one axis, in twips. Vertical anchors
// use the same codes (Top, Middle, Bottom, Defined).
function anchorCoordinate(anchor, canvas, size, definedPixels) {
  switch (anchor) {
    case LEFT:
      return 100;
    case CENTER:
      return Math.trunc((canvas - size) / 2);
    case RIGHT:
      return canvas - size - 100;
    case DEFINED:
      return definedPixels * TWIPS;
    default:
      throw new Error(`unknown anchor ${anchor}`);
  }
}

// How far the placement moves so that scaling about the centre leaves the anchored
// edge where the anchor put it.
function pivotOffset(anchor, scale, size) {
  if (scale === 1) return 0;
  const grow = Math.trunc(size * (scale - 1) * 0.5);
  if (anchor === RIGHT) return -grow;
  if (anchor === CENTER) return 0;
  return grow;
}

// Value of a track in a state: the end value only when the track has a transition.
const pick = (track, which, begin, end) => (which === 'end' && track.transition !== 0 ? end : begin);

// Pixel position of the placement (its unscaled top-left corner).
function placementPixels(project, o, which) {
  const W = project.width * TWIPS;
  const H = project.height * TWIPS;
  const p = o.position;
  const at = (horz, vert, x, y, sx, sy) => {
    const left = anchorCoordinate(horz, W, o.width, x);
    const top = anchorCoordinate(vert, H, o.height, y);
    return [
      Math.trunc(left / TWIPS) + Math.trunc(pivotOffset(horz, sx, o.width) / TWIPS),
      Math.trunc(top / TWIPS) + Math.trunc(pivotOffset(vert, sy, o.height) / TWIPS),
    ];
  };
  const begin = () => at(p.horzB, p.vertB, p.xB, p.yB, o.scale.horzB, o.scale.vertB);
  // Without a position transition the object ends where it began.
  if (which === 'begin' || p.transition === 0) return begin();
  const s = o.scale;
  return at(p.horzE, p.vertE, p.xE, p.yE, pick(s, which, s.horzB, s.horzE), pick(s, which, s.vertB, s.vertE));
}

// Where the object's box lies in its begin or end state, whatever it shows: centre and
// half extents in pixels, and its two axes as unit vectors.
export function boxOnStage(project, o, which) {
  const [px, py] = placementPixels(project, o, which);
  const s = o.scale;
  const sx = pick(s, which, s.horzB, s.horzE);
  const sy = pick(s, which, s.vertB, s.vertE);
  const k = o.skew;
  const radians = (degrees) => (degrees * Math.PI) / 180;
  const h = radians(pick(k, which, k.horzB, k.horzE));
  const v = radians(pick(k, which, k.vertB, k.vertE));
  return {
    name: o.name,
    // The placement turns and scales about the middle of the object's own box.
    centre: [px + o.width / 2 / TWIPS, py + o.height / 2 / TWIPS],
    half: [(sx * o.width) / 2 / TWIPS, (sy * o.height) / 2 / TWIPS],
    // Where the object's x and y axes point on the stage (y grows downwards).
    axes: [
      [Math.cos(h), Math.sin(h)],
      [-Math.sin(v), Math.cos(v)],
    ],
  };
}

// A colour of the object's own as it shows on screen in that state: times the
// multipliers plus the add terms, laid over the background by the opacity.
export function colourOnStage(project, o, which, own) {
  const c = o.colour;
  const add = pick(c, which, c.addB, c.addE);
  const mul = pick(c, which, c.mulB, c.mulE);
  const alpha = pick(o.alpha, which, o.alpha.begin, o.alpha.end) / 100;
  const tinted = own.map((f, i) => Math.min(255, Math.max(0, (f * mul[i]) / 100 + add[i])));
  return tinted.map((t, i) => Math.round(t * alpha + project.background[i] * (1 - alpha)));
}

// A rectangle graphic in its begin or end state: its box (boxOnStage) and the colour
// expected on screen.
export function objectOnStage(project, o, which) {
  const graphic = project.graphics.find((g) => g.id === o.charId);
  if (!graphic) throw new Error(`object ${o.name} names no graphic of the project`);
  return { ...boxOnStage(project, o, which), colour: colourOnStage(project, o, which, graphic.fill) };
}

// Stage point at local coordinates (a, b) of the object, each -1..1 across its box.
export function pointOf(state, a, b) {
  const [u, w] = state.axes;
  return [
    state.centre[0] + a * state.half[0] * u[0] + b * state.half[1] * w[0],
    state.centre[1] + a * state.half[0] * u[1] + b * state.half[1] * w[1],
  ];
}

// Points that must show the object: its centre and four points well inside its
// corners. Points that must show the background: margin pixels beyond the middle of
// each edge, those on the stage only.
export function samplePoints(project, state, margin = 4) {
  const inside = [
    ['centre', 0, 0],
    ['inside top left', -0.6, -0.6],
    ['inside top right', 0.6, -0.6],
    ['inside bottom left', -0.6, 0.6],
    ['inside bottom right', 0.6, 0.6],
  ].map(([what, a, b]) => [what, pointOf(state, a, b)]);
  const beyondX = 1 + margin / state.half[0];
  const beyondY = 1 + margin / state.half[1];
  const outside = [
    ['left of', -beyondX, 0],
    ['right of', beyondX, 0],
    ['above', 0, -beyondY],
    ['below', 0, beyondY],
  ]
    .map(([what, a, b]) => [what, pointOf(state, a, b)])
    .filter(([, [x, y]]) => x >= 0 && y >= 0 && x < project.width && y < project.height);
  return { inside, outside };
}
