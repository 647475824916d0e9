// The chart under the scene: each side's damage per round as a line in its colour, one
// point per round, with the round being played marked. Plain SVG built through the DOM.
'use strict';

(function (exports) {
  const SVG = 'http://www.w3.org/2000/svg';
  const WIDTH = 800;
  const HEIGHT = 220;
  const MARGIN = { left: 50, right: 20, top: 20, bottom: 30 };

  function element(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    if (parent) parent.appendChild(e);
    return e;
  }

  function colourText(colour) {
    return '#' + colour.toString(16).padStart(6, '0');
  }

  // Builds the chart in `container` from `rounds` ([{round, damage: [side 0, side 1]}]);
  // returns a function that marks the round being played.
  function buildDamageChart(container, rounds, sideNames, sideColours) {
    const svg = element('svg', {
      width: WIDTH, height: HEIGHT, viewBox: `0 0 ${WIDTH} ${HEIGHT}`, class: 'damage-chart',
    }, container);
    const plotWidth = WIDTH - MARGIN.left - MARGIN.right;
    const plotHeight = HEIGHT - MARGIN.top - MARGIN.bottom;
    const top = Math.max(1, ...rounds.map((r) => Math.max(r.damage[0], r.damage[1])));
    const xOf = (i) => MARGIN.left +
        (rounds.length < 2 ? plotWidth / 2 : plotWidth * i / (rounds.length - 1));
    const yOf = (value) => MARGIN.top + plotHeight * (1 - value / top);

    element('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT, fill: '#00192d' }, svg);
    const axis = { stroke: '#dddddd', 'stroke-width': 1 };
    element('line', { x1: MARGIN.left, y1: yOf(0), x2: WIDTH - MARGIN.right, y2: yOf(0),
                      ...axis }, svg);
    element('line', { x1: MARGIN.left, y1: MARGIN.top, x2: MARGIN.left, y2: yOf(0), ...axis },
            svg);
    const label = (x, y, text, anchor) => {
      const t = element('text', { x, y, fill: '#dddddd', 'font-size': 11,
                                  'font-family': 'monospace', 'text-anchor': anchor }, svg);
      t.textContent = text;
      return t;
    };
    label(MARGIN.left - 6, MARGIN.top + 4, String(top), 'end');
    label(MARGIN.left - 6, yOf(0) + 4, '0', 'end');
    const labelEvery = Math.max(1, Math.ceil(rounds.length / 20));
    rounds.forEach((r, i) => {
      if (i % labelEvery === 0 || i === rounds.length - 1) {
        label(xOf(i), HEIGHT - 10, String(r.round), 'middle');
      }
    });

    const marker = element('rect', {
      x: 0, y: MARGIN.top, width: 0, height: plotHeight, fill: '#ffffff', 'fill-opacity': 0.15,
      class: 'current-round',
    }, svg);

    [0, 1].forEach((side) => {
      const colour = colourText(sideColours[side]);
      const points = rounds.map((r, i) => `${xOf(i)},${yOf(r.damage[side])}`).join(' ');
      element('polyline', { points, fill: 'none', stroke: colour, 'stroke-width': 2 }, svg);
      const group = element('g', { class: `side${side}`, fill: colour }, svg);
      rounds.forEach((r, i) => {
        const point = element('circle', {
          cx: xOf(i), cy: yOf(r.damage[side]), r: 3, 'data-round': r.round,
        }, group);
        element('title', {}, point).textContent =
            `${sideNames[side]}, runda ${r.round}: ${r.damage[side]} dmg`;
      });
    });

    const step = rounds.length < 2 ? plotWidth : plotWidth / (rounds.length - 1);
    return function markRound(round) {
      const i = rounds.findIndex((r) => r.round === round);
      if (i < 0) {
        marker.setAttribute('width', '0');
        return;
      }
      marker.setAttribute('x', String(xOf(i) - step / 2));
      marker.setAttribute('width', String(step));
      marker.setAttribute('data-round', String(round));
    };
  }

  exports.buildDamageChart = buildDamageChart;
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
