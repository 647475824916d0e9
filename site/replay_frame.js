// Draws one frame of the replay into a Raster, in the desktop player's order: background,
// fighters, the current event, its sentence, the clan headers, the progress bar with its
// tooltip, the fighter tooltip, the round line and the frame counters.
'use strict';

(function (exports) {
  const model = typeof module !== 'undefined' ? require('./replay_model.js') : exports;
  const { W, H, CX, CELL, SIDE_COLOURS, EVENT_NAMES, contract } = model;

  // Texts drawn without a colour of their own take the graphics facility's default
  // foreground colour.
  const DEFAULT_TEXT = 0xFFFFFF;
  const ARROW = 0xCC0000;

  // What the frame shows besides the playback state: the mouse (null when outside the
  // scene), the counters of the last full second (shown only with `debug`), whether the list
  // of keys shows, whether playback is paused (the current event then shows its box whatever
  // its phase) and the speed's index.
  function makeView() {
    return {
      mouse: null, framesPerSecond: 0, ticksPerSecond: 0, showKeys: false, paused: false,
      speed: contract.kStartSpeed, debug: false,
    };
  }

  // An empty bar has no green part at all (not a one-pixel sliver).
  function lifeBar(r, f) {
    const w = f.maxHp > 0 ? Math.floor(f.hp / f.maxHp * CELL) : 0;
    r.box(f.x, f.y, f.x + CELL, f.y + 5, 0x777733);
    if (w > 0) r.box(f.x, f.y, f.x + w, f.y + 5, 0x33DD33);
  }

  function drawFighters(r, replay) {
    for (const side of replay.sides) {
      for (const n of side.members) {
        const f = replay.fighters[n];
        const colour = SIDE_COLOURS[f.side];
        if (!f.down) {  // stands until his death has been played
          r.box(f.x + 10, f.y + 10, f.x + 30, f.y + 30, colour);
          lifeBar(r, f);
        } else {
          r.filledCircle(f.x + 20, f.y + 20, 10, 0xCCCCCC);
        }
        if (f.labelled) r.text(f.x + f.labelDx, f.y + f.labelDy, f.shortNick, colour);
      }
    }
  }

  function highlight(r, f) {
    const colour = SIDE_COLOURS[f.side];
    const lx = f.x + f.labelDx;
    const ly = f.y + f.labelDy;
    const tw = 8 * f.shortNick.length;
    r.box(f.x + 5, f.y + 5, f.x + 35, f.y + 35, 0xAAAAAA);
    r.box(f.x + 10, f.y + 10, f.x + 30, f.y + 30, colour);
    lifeBar(r, f);
    r.box(lx - 3, ly - 8, lx + tw + 3, ly + 14, 0x000033);
    r.rectangle(lx - 3, ly - 8, lx + tw + 3, ly + 14, 0xCCCCCC);
    r.text(lx, ly, f.shortNick, colour);
  }

  function drawArrow(r, side) {
    if (side === 0) {
      r.line(CX, 90, CX + 60, 100, ARROW);
      r.line(CX, 110, CX + 60, 100, ARROW);
      r.line(CX, 90, CX, 110, ARROW);
      r.floodFill(CX + 10, 100, ARROW, ARROW);
      r.box(CX - 60, 97, CX, 103, ARROW);
    } else {
      r.line(CX - 60, 100, CX, 90, ARROW);
      r.line(CX - 60, 100, CX, 110, ARROW);
      r.line(CX, 90, CX, 110, ARROW);
      r.floodFill(CX - 10, 100, ARROW, ARROW);
      r.box(CX, 97, CX + 60, 103, ARROW);
    }
  }

  // The current event is highlighted also while paused (a death or a heal only the fighter it
  // names); its box from phase 2 on or whenever paused; the arrow for an animated event. Once
  // every event has been played there is no current event to show.
  function drawCurrentEvent(r, playback, paused) {
    if (playback.atEnd()) return;
    const e = playback.event(playback.current);
    const animated = playback.isAnimated(e);
    const actor = playback.fighter(e.actor);
    const target = animated ? playback.fighter(e.target) : null;
    if (actor) highlight(r, actor);
    if (target) highlight(r, target);
    if (playback.phase > 1 || paused) {
      const name = e.type < EVENT_NAMES.length ? EVENT_NAMES[e.type] : '';
      r.box(CX - 75, 41, CX + 75, 84, 0x000000);
      r.rectangle(CX - 76, 40, CX + 76, 85, 0xDDDDDD);
      r.text(CX - name.length * 4, 50, name, DEFAULT_TEXT);
      if (animated) {
        r.text(CX - 30, 70, 'DMG: ' + e.damage, DEFAULT_TEXT);
      } else if (e.type === contract.kEventHeal) {
        r.text(CX - 30, 70, 'HP: +' + e.damage, DEFAULT_TEXT);
      }
    }
    if (animated) drawArrow(r, e.side);
  }

  // The bar: outline, black inside, green for the events played, a mark where each round
  // after the first begins.
  function drawProgressBar(r, playback) {
    r.rectangle(contract.kBarLeft, contract.kBarTop, contract.kBarRight, contract.kBarBottom,
                0xDDDDDD);
    const { kBarLeft, kBarTop, kBarRight, kBarBottom } = contract;
    r.box(kBarLeft + 1, kBarTop + 1, kBarRight - 1, kBarBottom - 1, 0x000000);
    const fill = playback.barFill();
    if (fill > 0) {  // nothing green before event 1
      r.box(kBarLeft + 1, kBarTop + 1, kBarLeft + 1 + fill, kBarBottom - 1, 0x00BB00);
    }
    for (const start of playback.replay.roundStarts) {
      const x = kBarLeft + 1 + playback.barFill(start);
      r.box(x, kBarTop + 1, x, kBarTop + contract.kRoundMarkHeight, contract.kRoundMarkColour);
    }
  }

  // "PAUZA" and the speed on the left, what loading left out in the middle, the key hint on
  // the right, between the sentence and the bar.
  function drawStatusLine(r, replay, view) {
    const y = H - 36;
    const speed = Math.max(0, Math.min(view.speed, contract.kSpeedNames.length - 1));
    r.text(10, y, (view.paused ? 'PAUZA ' : '') + contract.kSpeedNames[speed], DEFAULT_TEXT);
    if (replay.skipped.total > 0) {
      const skipped = 'pominieto linii: ' + replay.skipped.total;
      r.text(CX - Math.trunc(8 * skipped.length / 2), y, skipped, DEFAULT_TEXT);
    }
    const hint = 'H - klawisze';
    r.text(W - 10 - 8 * hint.length, y, hint, DEFAULT_TEXT);
  }

  function drawClanHeaders(r, replay) {
    const [side0, side1] = replay.sides;
    const w0 = 8 * side0.name.length;
    const w1 = 8 * side1.name.length;
    const x1 = W - w1 - 50;
    const panel = (left, top, right, bottom) => {
      r.box(left, top, right, bottom, 0x000033);
      r.rectangle(left, top, right, bottom, 0xCCCCCC);
    };
    panel(45, 5, w0 + 55, 20);
    r.text(50, 10, side0.name, DEFAULT_TEXT);
    panel(x1 - 5, 5, x1 + w1 + 5, 20);
    r.text(x1, 10, side1.name, DEFAULT_TEXT);
    const xa = w0 + 100;
    panel(xa - 5, 5, xa + 100, 33);
    panel(x1 - 127, 5, x1 - 30, 33);
    r.text(xa, 10, 'DMG: ' + side0.damageDealt, DEFAULT_TEXT);
    r.text(x1 - 122, 10, 'DMG: ' + side1.damageDealt, DEFAULT_TEXT);
    r.text(xa, 20, 'HP: ' + side0.lifeNow, DEFAULT_TEXT);
    r.text(x1 - 122, 20, 'HP: ' + side1.lifeNow, DEFAULT_TEXT);
  }

  function overBar(mouse) {
    return mouse !== null && mouse.y > contract.kBarTop && mouse.y < H &&
           mouse.x > contract.kBarLeft && mouse.x < contract.kBarRight;
  }

  // The last fighter, by number, whose cell holds the mouse strictly inside.
  function hoveredFighter(replay, mouse) {
    if (mouse === null) return null;
    let found = null;
    for (const f of replay.fighters) {
      if (f.x < mouse.x && mouse.x < f.x + CELL && f.y < mouse.y && mouse.y < f.y + CELL) {
        found = f;
      }
    }
    return found;
  }

  function drawBarTooltip(r, playback, mouse) {
    const t = playback.eventAtBar(mouse.x);
    r.box(CX - 99, H - 54, CX + 99, H - 28, 0x000000);
    r.rectangle(CX - 100, H - 55, CX + 100, H - 27, 0xDDDDDD);
    r.text(CX - 40, H - 50, 'RUNDA: ' + playback.roundAt(t), DEFAULT_TEXT);
    r.text(CX - 40, H - 40, t + ' / ' + playback.eventCount, DEFAULT_TEXT);
  }

  function drawFighterTooltip(r, f) {
    const b = Math.max(8 * f.nick.length + 10, 150);
    const bx = f.x < 100 ? f.x + 45 : f.x - b - 5;
    r.box(bx, f.y - 20, bx + b, f.y + 40, 0x000000);
    r.rectangle(bx, f.y - 20, bx + b, f.y + 40, 0xDDDDDD);
    const lines = [f.nick, f.sex, model.raceName(f.race), 'HP: ' + f.hp + '/' + f.maxHp,
                   'Zwina: ' + f.agility,
                   'Spost: ' + f.perception];
    lines.forEach((text, i) => r.text(bx + 5, f.y - 17 + 9 * i, text, DEFAULT_TEXT));
  }

  // The list of keys (H) under the arrow. Escape pauses here: a page cannot end.
  const KEY_LIST = [
    'Spacja      start / pauza', 'Esc         pauza',
    '1-7         tempo x0.5-x32', '<- ->       zdarzenie (pauza)',
    'PgUp PgDn   runda', 'Home End    pierwsze / ostatnie',
    'klik pasek  skok', 'H           schowaj liste',
  ];

  function drawKeyList(r) {
    r.box(CX - 130, 120, CX + 130, 210, 0x000000);
    r.rectangle(CX - 130, 120, CX + 130, 210, 0xDDDDDD);
    KEY_LIST.forEach((line, i) => r.text(CX - 122, 126 + 10 * i, line, DEFAULT_TEXT));
  }

  // A text that is no replay: its message on the background, nothing to play.
  function drawRefusal(r, message) {
    r.box(0, 0, W, H, 0x00192D);
    r.text(CX - 4 * message.length, H / 2, message, DEFAULT_TEXT);
  }

  function drawFrame(r, playback, view) {
    const replay = playback.replay;
    if (replay.error) {
      drawRefusal(r, replay.error);
      return;
    }
    r.box(0, 0, W, H, 0x00192D);
    drawFighters(r, replay);
    drawCurrentEvent(r, playback, view.paused);
    if (!playback.atEnd()) {
      r.text(10, H - 50, model.eventSentence(replay, playback.event(playback.current)),
             DEFAULT_TEXT);
    } else if (playback.eventCount > 0) {
      const line = model.closingLine(replay);
      r.text(CX - Math.trunc(8 * line.length / 2), H - 50, line, DEFAULT_TEXT);
    }
    drawClanHeaders(r, replay);
    drawProgressBar(r, playback);
    drawStatusLine(r, replay, view);
    if (overBar(view.mouse)) drawBarTooltip(r, playback, view.mouse);
    const hovered = hoveredFighter(replay, view.mouse);
    if (hovered) drawFighterTooltip(r, hovered);
    r.text(CX - 110, H - 18, 'POSTEP OBLEZENIA -> RUNDA: ' + playback.roundAt(playback.current),
           DEFAULT_TEXT);
    if (view.debug) {
      r.text(0, 0, 'FPS: ' + view.framesPerSecond + ', logika: ' + view.ticksPerSecond,
             DEFAULT_TEXT);
    }
    if (view.showKeys) drawKeyList(r);
  }

  Object.assign(exports, { DEFAULT_TEXT, makeView, drawFrame, overBar, hoveredFighter });
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
