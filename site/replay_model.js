// The siege being replayed, apart from any drawing: the replay file read the way the desktop
// player reads it, the fighters' places on the 800 x 600 screen, the animation of one event
// per logic tick in either presentation style, the damage bookkeeping and seeking.
//
// Texts are byte strings: one character per byte of the replay file (ISO-8859-2), so that
// they are drawn with the same glyphs as in the desktop player.
'use strict';

(function (exports) {
  const W = 800;
  const H = 600;
  const CX = W / 2;
  const CY = H / 2;
  const CELL = 40;
  const STEP = 10;
  const ROWS_PER_COLUMN = Math.floor((H - 100) / CELL) + 1;  // rows 0-12
  const MAX_FIGHTERS = 101;
  const MAX_EVENTS = 2001;
  const MAX_SLOTS = 46;
  const SIDE_COLOURS = [0xFF3300, 0x66CCFF];
  const RACE_NAMES = ['Ssak', 'Lapacz Mysli', 'Wladca Zwierzat', 'Kultysta', 'Potepiony'];
  const EVENT_NAMES = ['ATAKUJE BRONIA', 'ATAK CHYBIONY', 'UNIK', 'CIOS KRYTYCZNY', 'GINIE',
                       'UZDROWIENIE/TCHNIENIE', 'LELUM POLELUM'];
  const DEATH = 4;  // event types from here on are not animated

  // Rounds halves to the even neighbour, as the desktop player's number reading does.
  function roundHalfEven(value) {
    const down = Math.floor(value);
    const rest = value - down;
    if (rest > 0.5) return down + 1;
    if (rest < 0.5) return down;
    return down % 2 === 0 ? down : down + 1;
  }

  // Leading blanks, a sign, digits, a fraction and an exponent; no number reads as 0.
  function readNumber(text) {
    const match = /^[ \t]*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/.exec(text);
    if (!match) return 0;
    // Held within a 32-bit integer, like the desktop player's fields.
    return Math.max(-2147483648, Math.min(2147483647, roundHalfEven(Number(match[1]))));
  }

  // Each field runs from its start to the next ";" searched from one character after that
  // start, so an empty field swallows the following one; text after the last ";" is ignored.
  // At most `limit` fields are written into `slots`; later slots keep their old values.
  function splitFields(line, slots, limit) {
    let start = 0;
    let count = 0;
    let end = line.indexOf(';', start + 1);
    while (end !== -1 && count < limit) {
      slots[count++] = line.slice(start, end);
      start = end + 1;
      end = line.indexOf(';', start + 1);
    }
    return count;
  }

  function shortNick(nick) {
    return nick.length < 8 ? nick : nick.slice(0, 6) + '.';
  }

  // The record after the last loaded event: every field zero or empty.
  const EMPTY_EVENT = Object.freeze(
      { round: 0, side: 0, type: 0, actor: 0, target: 0, weapon: '', damage: 0 });

  // Reads the replay text (lines of kind "1" and "2"; every other line is skipped) and places
  // the fighters. Lines beyond the tables' capacities, fighters of a side other than 0 or 1
  // and slots outside 0-45 are left out instead of overrunning the tables.
  function loadReplay(text) {
    const fighters = [];
    const events = [];
    const sides = [0, 1].map(() => ({
      name: '', members: [], count: 0, lifeTotal: 0, lifeNow: 0, damageDealt: 0,
    }));
    const f = new Array(11).fill('');
    for (const line of text.split(/\r?\n/)) {
      if (splitFields(line, f, 11) === 0) continue;  // no field at all, e.g. after the last line
      if (f[0] === '1') {
        const side = readNumber(f[1]);
        const slot = readNumber(f[2]);
        if (fighters.length >= MAX_FIGHTERS || (side !== 0 && side !== 1) || slot < 0 ||
            slot >= MAX_SLOTS) {
          continue;
        }
        const life = readNumber(f[8]);
        const n = fighters.length;
        fighters.push({
          number: n, nick: f[3], shortNick: shortNick(f[3]), slot, clan: f[4], side,
          race: readNumber(f[5]), level: readNumber(f[6]), sex: f[7], hp: life, maxHp: life,
          agility: readNumber(f[9]), perception: readNumber(f[10]),
          x: 0, y: 0, homeX: 0, homeY: 0, labelDx: 0, labelDy: 0,
        });
        sides[side].name = f[4];
        sides[side].members[slot] = n;
        sides[side].count += 1;
        sides[side].lifeTotal += life;
      } else if (f[0] === '2') {
        if (events.length >= MAX_EVENTS) continue;
        events.push({
          round: readNumber(f[1]), side: readNumber(f[2]), type: readNumber(f[3]),
          actor: readNumber(f[4]), target: readNumber(f[5]), weapon: f[6],
          damage: readNumber(f[7]),
        });
      }
    }
    const replay = { fighters, events, sides };
    layoutFighters(replay);
    return replay;
  }

  // Columns of 13 rows; side 0 fills columns from the left edge towards the centre with its
  // labels left of the cells, side 1 from the right edge with its labels right of them.
  function layoutFighters(replay) {
    replay.sides.forEach((side, s) => {
      side.lifeNow = side.lifeTotal;
      let row = 0;
      let column = 0;
      for (let i = 0; i < side.count; i++) {
        const fighter = replay.fighters[side.members[i]];
        if (fighter === undefined) continue;  // a slot left empty by the file
        if (row >= ROWS_PER_COLUMN) {
          column += 1;
          row = 0;
        }
        if (s === 0) {
          fighter.homeX = 100 * column + 60;
          fighter.labelDx = -8 * fighter.shortNick.length;
        } else {
          fighter.homeX = W - 100 * column - 100;
          fighter.labelDx = CELL;
        }
        fighter.homeY = CELL * row + 20;
        fighter.labelDy = 15;
        fighter.x = fighter.homeX;
        fighter.y = fighter.homeY;
        row += 1;
      }
    });
  }

  // Moves 10 pixels along each axis whose remaining distance is at least 10; returns how many
  // axes had arrived already.
  function stepToward(fighter, dx, dy) {
    let reached = 0;
    if (Math.abs(dx) >= STEP) fighter.x += Math.sign(dx) * STEP; else reached++;
    if (Math.abs(dy) >= STEP) fighter.y += Math.sign(dy) * STEP; else reached++;
    return reached;
  }

  function walkTo(fighter, x, y) {
    return stepToward(fighter, x - fighter.x, y - fighter.y);
  }

  // Playback state over a loaded replay. `style` is 2 (the actor walks to the target) or 3
  // (both walk to the middle).
  class Playback {
    constructor(replay, style) {
      this.replay = replay;
      this.style = style === 3 ? 3 : 2;
      this.current = 0;
      this.phase = 0;
      this.ticks = 0;
      this.paused = true;
      this.seek(0);
    }

    get eventCount() {
      return this.replay.events.length;
    }

    // The event with index i, or the empty record past the last one.
    event(i) {
      return i >= 0 && i < this.replay.events.length ? this.replay.events[i] : EMPTY_EVENT;
    }

    fighter(n) {
      return n >= 0 && n < this.replay.fighters.length ? this.replay.fighters[n] : null;
    }

    // An event the animation shows: a hit, miss, dodge or critical hit between two known
    // fighters by side 0 or 1. Deaths, heals and damaged records pass without animation.
    isAnimated(e) {
      return e.type >= 0 && e.type < DEATH && (e.side === 0 || e.side === 1) &&
             this.fighter(e.actor) !== null && this.fighter(e.target) !== null;
    }

    atEnd() {
      return this.current >= this.eventCount;
    }

    // The target loses at most the life it has; the acting side is credited with what it lost.
    applyDamage(e, creditedSide) {
      const target = this.fighter(e.target);
      let d = e.damage;
      if (target.hp - d < 0) d = target.hp;
      this.replay.sides[creditedSide].damageDealt += d;
      this.replay.sides[target.side].lifeNow -= d;
      target.hp -= d;
    }

    // One logic tick: moves the current event's animation one step on.
    tick() {
      if (this.paused || this.atEnd()) return;
      const e = this.event(this.current);
      if (!this.isAnimated(e)) {
        this.current += 1;
        return;
      }
      if (this.style === 2) this.tickStyle2(e); else this.tickStyle3(e);
    }

    tickStyle2(e) {
      const actor = this.fighter(e.actor);
      const target = this.fighter(e.target);
      if (this.phase === 0) {
        this.phase = 1;
      } else if (this.phase === 1) {
        const x = e.side === 0 ? target.homeX - CELL : target.homeX + CELL;
        if (walkTo(actor, x, target.homeY) === 2) {
          this.applyDamage(e, e.side);
          this.phase = 2;
        }
      } else if (walkTo(actor, actor.homeX, actor.homeY) === 2) {
        this.nextEvent();
      }
    }

    tickStyle3(e) {
      const actor = this.fighter(e.actor);
      const target = this.fighter(e.target);
      if (this.phase === 0) {
        this.phase = 1;
      } else if (this.phase === 1) {
        const actorX = e.side === 0 ? CX - 80 : CX + 40;
        const targetX = e.side === 0 ? CX + 40 : CX - 80;
        const reached = walkTo(actor, actorX, CY) + walkTo(target, targetX, CY);
        if (reached === 4) this.phase = 2;
      } else if (this.phase === 2) {
        this.ticks += 1;
        if (this.ticks >= 20) {
          this.ticks = 0;
          this.applyDamage(e, e.side);
          this.phase = 3;
        }
      } else if (this.phase === 3) {
        this.ticks += 1;
        if (this.ticks >= 30) {
          this.ticks = 0;
          this.phase = 4;
        }
      } else {
        // A fighter who is in the next event too stays in the middle for it.
        const next = this.event(this.current + 1);
        const actorHome = next.actor === e.actor ||
                          walkTo(actor, actor.homeX, actor.homeY) === 2;
        const targetHome = next.target === e.target ||
                           walkTo(target, target.homeX, target.homeY) === 2;
        if (actorHome && targetHome) this.nextEvent();
      }
    }

    nextEvent() {
      this.phase = 0;
      this.ticks = 0;
      this.current += 1;
    }

    // Rebuilds the state before event t from the start: everyone home at full life, the
    // damage of events 0 ... t - 1 applied and credited to each actor's side.
    seek(t) {
      const replay = this.replay;
      const target = Math.max(0, Math.min(Math.floor(t), this.eventCount));
      for (const side of replay.sides) {
        side.lifeNow = side.lifeTotal;
        side.damageDealt = 0;
      }
      for (const fighter of replay.fighters) {
        fighter.x = fighter.homeX;
        fighter.y = fighter.homeY;
        fighter.hp = fighter.maxHp;
      }
      for (let i = 0; i < target; i++) {
        const e = replay.events[i];
        if (this.isAnimated(e)) this.applyDamage(e, this.fighter(e.actor).side);
      }
      this.current = target;
      this.phase = 0;
      this.ticks = 0;
    }

    // The event a click or the mouse at x over the progress bar stands for.
    eventAtBar(mouseX) {
      return Math.floor(this.eventCount / (W - 10) * (mouseX - 5) + 0.5);
    }

    // Width of the bar's fill.
    barFill() {
      if (this.eventCount === 0) return 0;
      return Math.floor((W - 10) / this.eventCount * this.current);
    }

    // The first event of the round before or after the current event's round.
    roundStart(direction) {
      const events = this.replay.events;
      if (events.length === 0) return 0;
      const at = Math.min(this.current, events.length - 1);
      const round = events[at].round;
      if (direction > 0) {
        let i = at;
        while (i < events.length && events[i].round === round) i++;
        return i;
      }
      let start = at;
      while (start > 0 && events[start - 1].round === round) start--;
      if (start < this.current) return start;  // first back to the start of this round
      if (start === 0) return 0;
      const previous = events[start - 1].round;
      while (start > 0 && events[start - 1].round === previous) start--;
      return start;
    }
  }

  // Damage per round and side as the full playback deals it (capped at the target's life),
  // for every round from the first event's to the last event's.
  function damageByRound(replay) {
    const playback = new Playback(replay, 2);
    const events = replay.events.filter((e) => playback.isAnimated(e));
    if (replay.events.length === 0) return [];
    let first = Infinity;
    let last = -Infinity;
    for (const e of replay.events) {
      first = Math.min(first, e.round);
      last = Math.max(last, e.round);
    }
    const rounds = [];
    for (let r = first; r <= last; r++) rounds.push({ round: r, damage: [0, 0] });
    for (const e of events) {
      const before = replay.sides[e.side].damageDealt;
      playback.applyDamage(e, e.side);
      rounds[e.round - first].damage[e.side] += replay.sides[e.side].damageDealt - before;
    }
    playback.seek(0);
    return rounds;
  }

  // The sentence under the scene: the same wording for every event type ("ą" is the byte B9).
  function eventSentence(replay, e) {
    const nick = (n) => (n >= 0 && n < replay.fighters.length ? replay.fighters[n].nick : '');
    return nick(e.actor) + ' atakuje ' + nick(e.target) + ', broni\xb9 ' + e.weapon +
           ', zadaje ' + e.damage + ' dmg.';
  }

  Object.assign(exports, {
    W, H, CX, CY, CELL, SIDE_COLOURS, RACE_NAMES, EVENT_NAMES,
    roundHalfEven, readNumber, splitFields, shortNick, loadReplay, layoutFighters,
    stepToward, Playback, damageByRound, eventSentence,
  });
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
