// The chart under the scene: the siege page's round rows, each side's damage per round as a
// line in its colour, one point per round with the round's kills over it, the round being
// played marked, a legend naming the two clans and titles on both axes. A click (or a tap) on
// a round hands that round to the page, which seeks to its start. Plain SVG built through the
// DOM, scaled to the width it is given.
'use strict';

(function (exports) {
  const SVG = 'http://www.w3.org/2000/svg';
  // The chart is drawn in units of its container's width (within these bounds) so that its
  // texts keep their size on a phone; it scales with the container afterwards.
  const MIN_WIDTH = 320;
  const MAX_WIDTH = 800;
  const HEIGHT = 250;
  const MARGIN = { left: 64, right: 20, top: 36, bottom: 46 };
  const TEXT = '#dddddd';

  function element(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    if (parent) parent.appendChild(e);
    return e;
  }

  function colourText(colour) {
    return '#' + colour.toString(16).padStart(6, '0');
  }

  function chartWidth(containerWidth) {
    return Number.isFinite(containerWidth) && containerWidth > 0 ?
        Math.max(MIN_WIDTH, Math.min(Math.floor(containerWidth), MAX_WIDTH)) : MAX_WIDTH;
  }

  // The index of the round whose point lies nearest to x (chart units), for `count` rounds
  // spread as a chart `width` units wide spreads them; -1 left or right of the plot by more
  // than half a step.
  function roundIndexAt(x, count, width) {
    if (count <= 0) return -1;
    const plotWidth = width - MARGIN.left - MARGIN.right;
    if (count === 1) return Math.abs(x - (MARGIN.left + plotWidth / 2)) <= plotWidth / 2 ? 0 : -1;
    const step = plotWidth / (count - 1);
    const i = Math.round((x - MARGIN.left) / step);
    return i >= 0 && i < count ? i : -1;
  }

  // The siege page's round rows as the replay page carries them (each [round, damage of side 0,
  // its kills, damage of side 1, its kills]) in the chart's form.
  function chartRounds(rows) {
    return (Array.isArray(rows) ? rows : []).map(([round, damage0, kills0, damage1, kills1]) => ({
      round, damage: [damage0, damage1], kills: [kills0, kills1],
    }));
  }

  // Builds the chart in `container` from `rounds` ([{round, damage: [side 0, side 1],
  // kills: [side 0, side 1]}]);
  // `onRound(round)` is called with the round a click picks. Returns a function that marks
  // the round being played.
  function buildDamageChart(container, rounds, sideNames, sideColours, onRound) {
    const WIDTH = chartWidth(container.clientWidth);
    const svg = element('svg', {
      viewBox: `0 0 ${WIDTH} ${HEIGHT}`, class: 'damage-chart', role: 'img',
      'aria-label': 'Obra\u017cenia zadane w rundach',
    }, container);
    const plotWidth = WIDTH - MARGIN.left - MARGIN.right;
    const plotHeight = HEIGHT - MARGIN.top - MARGIN.bottom;
    const top = Math.max(1, ...rounds.map((r) => Math.max(r.damage[0], r.damage[1])));
    const xOf = (i) => MARGIN.left +
        (rounds.length < 2 ? plotWidth / 2 : plotWidth * i / (rounds.length - 1));
    const yOf = (value) => MARGIN.top + plotHeight * (1 - value / top);

    element('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT, fill: '#00192d' }, svg);
    const axis = { stroke: TEXT, 'stroke-width': 1 };
    element('line', { x1: MARGIN.left, y1: yOf(0), x2: WIDTH - MARGIN.right, y2: yOf(0),
                      ...axis }, svg);
    element('line', { x1: MARGIN.left, y1: MARGIN.top, x2: MARGIN.left, y2: yOf(0), ...axis },
            svg);
    const label = (x, y, text, anchor, extra) => {
      const t = element('text', { x, y, fill: TEXT, 'font-size': 11, 'font-family': 'monospace',
                                  'text-anchor': anchor, ...extra }, svg);
      t.textContent = text;
      return t;
    };
    label(MARGIN.left - 6, MARGIN.top + 4, String(top), 'end');
    label(MARGIN.left - 6, yOf(0) + 4, '0', 'end');
    const labelEvery = Math.max(1, Math.ceil(rounds.length / 20));
    rounds.forEach((r, i) => {
      if (i % labelEvery === 0 || i === rounds.length - 1) {
        label(xOf(i), yOf(0) + 16, String(r.round), 'middle');
      }
    });
    label(MARGIN.left + plotWidth / 2, HEIGHT - 8, 'runda', 'middle',
          { class: 'axis-title x-title', 'font-size': 12 });
    const yTitleX = 16;
    const yTitleY = MARGIN.top + plotHeight / 2;
    label(yTitleX, yTitleY, 'obra\u017cenia', 'middle', {
      class: 'axis-title y-title', 'font-size': 12,
      transform: `rotate(-90 ${yTitleX} ${yTitleY})`,
    });

    // The legend: a line in each side's colour and the clan's name, across the top.
    const legend = element('g', { class: 'legend' }, svg);
    let legendX = MARGIN.left;
    [0, 1].forEach((side) => {
      const colour = colourText(sideColours[side]);
      element('line', { x1: legendX, y1: 14, x2: legendX + 18, y2: 14, stroke: colour,
                        'stroke-width': 3 }, legend);
      const name = element('text', {
        x: legendX + 24, y: 18, fill: TEXT, 'font-size': 12, 'font-family': 'sans-serif',
        class: `legend-side${side}`,
      }, legend);
      name.textContent = sideNames[side];
      // Room for this name before the next: 7 units a character is wide enough for the font.
      legendX += 24 + 7 * Math.min(sideNames[side].length, 40) + 28;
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
            `${sideNames[side]}, runda ${r.round}: ${r.damage[side]} dmg, ` +
            `zabici: ${r.kills[side]}`;
        // The round's kills stand over its point.
        if (r.kills[side] > 0) {
          const kills = element('text', {
            x: xOf(i), y: yOf(r.damage[side]) - 6, 'font-size': 10, 'font-family': 'monospace',
            'text-anchor': 'middle', class: 'kills',
          }, group);
          kills.textContent = '\u2020' + r.kills[side];
        }
      });
    });

    if (onRound && rounds.length > 0) {
      svg.style.cursor = 'pointer';
      svg.addEventListener('click', (event) => {
        const matrix = svg.getScreenCTM();
        if (!matrix) return;
        const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
        if (point.y < MARGIN.top - 8 || point.y > HEIGHT - MARGIN.bottom + 24) return;
        const i = roundIndexAt(point.x, rounds.length, WIDTH);
        if (i >= 0) onRound(rounds[i].round);
      });
    }

    const step = rounds.length < 2 ? plotWidth : plotWidth / (rounds.length - 1);
    return function markRound(round) {
      const i = rounds.findIndex((r) => r.round === round);
      if (i < 0) {
        marker.setAttribute('width', '0');
        return;
      }
      // Within the plot: the first and last rounds get half a step.
      const left = Math.max(xOf(i) - step / 2, MARGIN.left);
      const right = Math.min(xOf(i) + step / 2, WIDTH - MARGIN.right);
      marker.setAttribute('x', String(left));
      marker.setAttribute('width', String(right - left));
      marker.setAttribute('data-round', String(round));
    };
  }

  exports.buildDamageChart = buildDamageChart;
  exports.chartRounds = chartRounds;
  exports.chartRoundIndexAt = roundIndexAt;
  exports.chartWidth = chartWidth;
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
