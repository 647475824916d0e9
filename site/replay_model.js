// The siege being replayed, apart from any drawing: the replay file read the way the desktop
// player reads it, the fighters' places on the 800 x 600 screen, the animation of one event
// per logic tick in either presentation style, the damage bookkeeping and seeking.
//
// Texts are byte strings: one character per byte of the replay file (ISO-8859-2), so that
// they are drawn with the same glyphs as in the desktop player.
'use strict';

(function (exports) {
  // The constants both players share, generated from the desktop player's C++ header: in
  // the page it comes first; under Node from the build (OBLEG_REPLAY_CONTRACT names it).
  const contract = typeof module !== 'undefined'
    ? require(process.env.OBLEG_REPLAY_CONTRACT ||
              require('path').join(__dirname, '..', 'build', 'generated', 'site',
                                   'replay_contract.js'))
    : exports.contract;
  const W = contract.kScreenWidth;
  const H = contract.kScreenHeight;
  const CX = contract.kCentreX;
  const CY = contract.kCentreY;
  const CELL = contract.kCellSize;
  const STEP = contract.kStep;
  const MAX_FIGHTERS = contract.kMaxFighters;
  const MAX_SLOTS = contract.kSlotsPerSide;
  const SIDE_COLOURS = [0xFF3300, 0x66CCFF];
  const RACE_NAMES = contract.kRaceNames;
  const EVENT_NAMES = contract.kEventNames;
  const DEATH = contract.kFirstUnanimatedType;  // event types from here on are not animated
  const HEAL = contract.kEventHeal;

  // Rounds halves to the even neighbour, as the desktop player's number reading does.
  function roundHalfEven(value) {
    const down = Math.floor(value);
    const rest = value - down;
    if (rest > 0.5) return down + 1;
    if (rest < 0.5) return down;
    return down % 2 === 0 ? down : down + 1;
  }

  // The number rule: leading blanks, a sign, digits, a fraction and an exponent (counted
  // only with digits after it); the number's text, or '' when the text starts with none.
  function leadingNumber(text) {
    const match = /^[ \t]*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/.exec(text);
    return match ? match[1] : '';
  }

  // No number reads as 0.
  function readNumber(text) {
    const number = leadingNumber(text);
    if (number === '') return 0;
    // Held within a 32-bit integer, like the desktop player's fields.
    return Math.max(-2147483648, Math.min(2147483647, roundHalfEven(Number(number))));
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

  // Fields a line of each kind has (a heal's as many as an event's).
  const FIGHTER_FIELDS = 11;
  const EVENT_FIELDS = 8;

  // A line cut short (a truncated download) or holding an empty field, which swallows the
  // ";" after it: nothing of it can be trusted, and nothing is taken from the line before.
  function damagedLine(fields, count, wanted) {
    if (count < wanted) return true;
    for (let i = 0; i < wanted; i++) {
      if (fields[i].startsWith(';')) return true;
    }
    return false;
  }

  function shortNick(nick) {
    return nick.length < 8 ? nick : nick.slice(0, 6) + '.';
  }

  function isSide(side) {
    return side === 0 || side === 1;
  }

  // Why a text holds no siege to play, as the desktop player says it ("ó" is the byte F3);
  // null when it does.
  function refusal(text, fighterLines) {
    if (text.length > contract.kMaxFileBytes) {
      return 'plik powt\xf3rki jest za du\xbfy (ponad 64 MB)';
    }
    if (text.indexOf('\0') !== -1) return 'to nie jest plik powt\xf3rki';
    let lines = 0;
    for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines++;
    if (text.length > 0 && text[text.length - 1] !== '\n') lines++;
    if (lines > contract.kMaxFileLines) {
      return 'plik powt\xf3rki ma ponad ' + contract.kMaxFileLines + ' linii';
    }
    return fighterLines === undefined || fighterLines > 0 ? null : 'to nie jest plik powt\xf3rki';
  }

  // Reads the replay text (lines of kind "1", "2" and "4"; every other line is skipped) and
  // places the fighters. A heal (kind 4) is an event of type 5 whose actor is the healer; it
  // has no target, since the file does not say whom it healed. What a damaged file could not
  // hold is left out and counted, as the desktop player does: fighter lines cut short, beyond
  // the capacity, of a side other than 0 or 1, or on a slot outside the side's places or
  // already taken; events cut short, of another side, of a type below 0, or naming no loaded
  // actor (an animated event no loaded target either). Every other event is kept. Fighters
  // keep the order of their lines. A text that is no replay (`error`) has neither.
  function loadReplay(text) {
    const fighters = [];
    const events = [];
    const sides = [0, 1].map(() => ({
      name: '', members: [], lifeTotal: 0, lifeNow: 0, damageDealt: 0,
    }));
    const skipped = { badFighters: 0, fightersOverCapacity: 0, badEvents: 0, total: 0 };
    const roundStarts = [];
    const refused = refusal(text);
    if (refused !== null) {
      return { fighters, events, sides, skipped, roundStarts, outcome: UNDECIDED, error: refused };
    }
    const fighterOfLine = [];  // file number -> fighter number, -1 when left out
    const taken = [new Set(), new Set()];
    const eventLines = [];
    for (const line of text.split(/\r?\n/)) {
      const f = new Array(11).fill('');
      const count = splitFields(line, f, 11);
      if (count === 0) continue;
      if (f[0] === '1') {
        const side = readNumber(f[1]);
        const slot = readNumber(f[2]);
        const fileNumber = fighterOfLine.length;
        fighterOfLine.push(-1);
        if (fileNumber >= MAX_FIGHTERS) {
          skipped.fightersOverCapacity++;
          continue;
        }
        if (damagedLine(f, count, FIGHTER_FIELDS) || !isSide(side) || slot < 0 ||
            slot >= MAX_SLOTS || taken[side].has(slot)) {
          skipped.badFighters++;
          continue;
        }
        taken[side].add(slot);
        const life = readNumber(f[8]);
        fighterOfLine[fileNumber] = fighters.length;
        fighters.push({
          number: fighters.length, nick: f[3], shortNick: shortNick(f[3]), slot, clan: f[4],
          side, race: readNumber(f[5]), level: readNumber(f[6]), sex: f[7], hp: life,
          maxHp: life, down: false, agility: readNumber(f[9]), perception: readNumber(f[10]),
          x: 0, y: 0, homeX: 0, homeY: 0, labelDx: 0, labelDy: 0, labelled: true,
        });
        sides[side].name = f[4];
        sides[side].lifeTotal += life;
      } else if (f[0] === '2' || f[0] === '4') {
        const heal = f[0] === '4';
        const type = readNumber(f[3]);
        eventLines.push({
          round: readNumber(f[1]), side: readNumber(f[2]), type, actor: readNumber(f[4]),
          target: heal ? -1 : readNumber(f[5]), weapon: f[6], damage: readNumber(f[7]),
          damaged: damagedLine(f, count, EVENT_FIELDS) || (heal && type !== HEAL),
        });
      }
    }
    sides.forEach((side, s) => {
      side.members = fighters.filter((x) => x.side === s).map((x) => x.number);
      side.members.sort((a, b) => fighters[a].slot - fighters[b].slot);
    });
    const fighterNumber = (n) => (n >= 0 && n < fighterOfLine.length ? fighterOfLine[n] : -1);
    if (fighterOfLine.length === 0) {
      return {
        fighters, events, sides, skipped, roundStarts, outcome: UNDECIDED,
        error: refusal(text, 0),
      };
    }
    for (const line of eventLines) {
      const { damaged, ...e } = line;
      e.actor = fighterNumber(e.actor);
      e.target = fighterNumber(e.target);
      const animated = e.type < DEATH;
      if (damaged || !isSide(e.side) || e.type < 0 || e.actor < 0 ||
          (animated && e.target < 0)) {
        skipped.badEvents++;
        continue;
      }
      if (events.length > 0 && events[events.length - 1].round !== e.round) {
        roundStarts.push(events.length);
      }
      events.push(e);
    }
    skipped.total = skipped.badFighters + skipped.fightersOverCapacity + skipped.badEvents;
    const replay = {
      fighters, events, sides, skipped, roundStarts, outcome: UNDECIDED, error: null,
    };
    replay.outcome = decideOutcome(replay);
    layoutFighters(replay);
    return replay;
  }

  // How the siege ended, decided from the file by the analyzer's rule: a side wins when every
  // fighter of the other side died (side 0 is asked first), else it is a draw. Undecided when
  // the file cannot tell: lines were left out, or two fighters share a nick, so a death line
  // may stand for either.
  const UNDECIDED = Object.freeze({ decided: false, winner: -1 });

  function decideOutcome(replay) {
    if (replay.skipped.total > 0) return UNDECIDED;
    const nicks = new Set(replay.fighters.map((f) => f.nick));
    if (nicks.size !== replay.fighters.length) return UNDECIDED;
    const died = new Set(replay.events.filter((e) => e.type === contract.kEventDeath)
                                      .map((e) => e.actor));
    const allDown = (side) => replay.sides[side].members.every((n) => died.has(n));
    if (allDown(1)) return { decided: true, winner: 0 };
    if (allDown(0)) return { decided: true, winner: 1 };
    return { decided: true, winner: -1 };
  }

  // Columns of rows; side 0 fills columns from the left edge towards the centre with its labels
  // left of the cells, side 1 from the right edge with its labels right of them. The first
  // three columns hold 13 rows; the fourth begins under the event's box and arrow. A side of
  // more than 49 stands closer, without labels beside the cells (the contract's constants).
  function layoutFighters(replay) {
    replay.sides.forEach((side, s) => {
      side.lifeNow = side.lifeTotal;
      const close = side.members.length > contract.kSpreadSideCapacity;
      const firstTop = close ? contract.kCloseFirstRowTop : contract.kFirstRowTop;
      const lastTop = close ? contract.kCloseLastRowTop : contract.kLastRowTop;
      const rowHeight = close ? contract.kCloseRowHeight : CELL;
      const columnWidth = close ? contract.kCloseColumnWidth : 100;
      const edge = close ? 10 : 60;  // the outermost column's distance from its edge
      let column = 0;
      let y = firstTop;
      for (const n of side.members) {
        const fighter = replay.fighters[n];
        if (y > lastTop) {
          column += 1;
          y = !close && column >= contract.kCentreColumn ? contract.kCentreColumnTop : firstTop;
        }
        fighter.homeX = s === 0 ? edge + columnWidth * column
                                : W - edge - CELL - columnWidth * column;
        // On a close side (where only the current event shows it) the label faces the centre.
        const labelLeft = (s === 0) !== close;
        fighter.labelDx = labelLeft ? -8 * fighter.shortNick.length : CELL;
        fighter.homeY = y;
        fighter.labelDy = 15;
        fighter.labelled = !close;
        fighter.x = fighter.homeX;
        fighter.y = fighter.homeY;
        y += rowHeight;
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

    event(i) {
      return this.replay.events[i];
    }

    fighter(n) {
      return n >= 0 && n < this.replay.fighters.length ? this.replay.fighters[n] : null;
    }

    // Deaths (and any type above) pass without animation; loading kept only events whose
    // fighters exist.
    isAnimated(e) {
      return e.type < DEATH;
    }

    atEnd() {
      return this.current >= this.eventCount;
    }

    // The target loses at most the life it has, and a negative amount in a damaged file heals
    // nobody; the credited side gains what the target lost.
    applyDamage(e, creditedSide) {
      const target = this.fighter(e.target);
      const d = Math.min(Math.max(e.damage, 0), Math.max(target.hp, 0));
      this.replay.sides[creditedSide].damageDealt += d;
      this.replay.sides[target.side].lifeNow -= d;
      target.hp -= d;
    }

    // What a death or a heal does once played: the dying fighter is down; the healer gains
    // the amount, at most up to his full life, and so does his side's life (the file names
    // the healer only, not whom he healed).
    applyUnanimated(e) {
      const actor = this.fighter(e.actor);
      if (e.type === contract.kEventDeath) {
        actor.down = true;
      } else if (e.type === HEAL) {
        const gain = Math.min(Math.max(e.damage, 0), Math.max(actor.maxHp - actor.hp, 0));
        actor.hp += gain;
        this.replay.sides[actor.side].lifeNow += gain;
      }
    }

    // One logic tick: moves the current event's animation one step on.
    tick() {
      if (this.paused || this.atEnd()) return;
      const e = this.event(this.current);
      if (!this.isAnimated(e)) {
        this.applyUnanimated(e);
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
      const alone = e.actor === e.target;  // one fighter cannot walk two ways
      if (this.phase === 0) {
        this.phase = 1;
      } else if (this.phase === 1) {
        const left = CX - 80;
        const right = CX + 40;
        let reached = walkTo(actor, e.side === 0 ? left : right, CY);
        reached += alone ? 2 : walkTo(target, e.side === 0 ? right : left, CY);
        if (reached === 4) this.phase = 2;
      } else if (this.phase === 2) {
        this.ticks += 1;
        if (this.ticks >= contract.kMeetTicks) {
          this.ticks = 0;
          this.applyDamage(e, e.side);
          this.phase = 3;
        }
      } else if (this.phase === 3) {
        this.ticks += 1;
        if (this.ticks >= contract.kAfterTicks) {
          this.ticks = 0;
          this.phase = 4;
        }
      } else {
        // Whoever has the same part in the next event stays in the middle for it.
        const next = this.current + 1 < this.eventCount ? this.event(this.current + 1) : null;
        const actorStays = next !== null && next.actor === e.actor;
        const targetStays = next !== null && next.target === e.target;
        let arrived = actorStays ? 2 : walkTo(actor, actor.homeX, actor.homeY);
        arrived += targetStays || alone ? 2 : walkTo(target, target.homeX, target.homeY);
        if (arrived === 4) this.nextEvent();
      }
    }

    nextEvent() {
      this.phase = 0;
      this.ticks = 0;
      this.current += 1;
    }

    // Rebuilds the state before event t from the start: everyone home at full life and
    // standing, the damage of events 0 ... t - 1 applied and credited to each actor's side,
    // their deaths and heals played.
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
        fighter.down = false;
      }
      for (let i = 0; i < target; i++) {
        const e = replay.events[i];
        if (this.isAnimated(e)) {
          this.applyDamage(e, this.fighter(e.actor).side);
        } else {
          this.applyUnanimated(e);
        }
      }
      this.current = target;
      this.phase = 0;
      this.ticks = 0;
    }

    // The event a click or the mouse at x over the progress bar stands for.
    eventAtBar(mouseX) {
      return Math.floor(this.eventCount / contract.kBarWidth * (mouseX - contract.kBarLeft) +
                        0.5);
    }

    // Width of the bar's fill with `index` events played (the current event by default).
    barFill(index = this.current) {
      if (this.eventCount === 0) return 0;
      return Math.floor(contract.kBarWidth / this.eventCount * index);
    }

    // Round of event i; past the last event the last event's round, 0 without events.
    roundAt(i) {
      const events = this.replay.events;
      if (events.length === 0) return 0;
      return events[Math.max(0, Math.min(i, events.length - 1))].round;
    }

    // First event of the round after that of event i (the event count when none).
    nextRoundStart(i) {
      const round = this.roundAt(i);
      for (let e = Math.max(i, 0); e < this.eventCount; e++) {
        if (this.replay.events[e].round !== round) return e;
      }
      return this.eventCount;
    }

    // Going back: the first event of the round of event i (past the end, of the last round),
    // or when i is that event already, the first event of the round before it (0 when none).
    previousRoundStart(i) {
      const events = this.replay.events;
      const from = Math.max(0, Math.min(i, this.eventCount));
      let start = from;
      const round = this.roundAt(start);
      while (start > 0 && events[start - 1].round === round) start--;
      if (start < from || start === 0) return start;
      const previous = events[start - 1].round;
      while (start > 0 && events[start - 1].round === previous) start--;
      return start;
    }
  }

  // The sentence under the scene: a blow for the animated types ("ą" is the byte B9), the
  // death, the heal and any other type as what they are.
  function eventSentence(replay, e) {
    const nick = (n) => (n >= 0 && n < replay.fighters.length ? replay.fighters[n].nick : '');
    if (e.type === contract.kEventDeath) return nick(e.actor) + ' GINIE';
    if (e.type === contract.kEventHeal) {
      return nick(e.actor) + ': ' + EVENT_NAMES[e.type] + ' (' + e.weapon + '), +' + e.damage +
             ' HP.';
    }
    if (e.type >= DEATH) {
      return nick(e.actor) + ': ' + (e.type < EVENT_NAMES.length ? EVENT_NAMES[e.type] : '');
    }
    return nick(e.actor) + ' atakuje ' + nick(e.target) + ', broni\xb9 ' + e.weapon +
           ', zadaje ' + e.damage + ' dmg.';
  }

  // Once every event has been played: the winner's clan, "REMIS" for a draw, no winner when
  // the file cannot tell.
  function closingLine(replay) {
    const outcome = replay.outcome;
    if (!outcome.decided) return 'KONIEC OBLEZENIA';
    if (outcome.winner < 0) return 'KONIEC OBLEZENIA: REMIS';
    return 'KONIEC OBLEZENIA: WYGRYWA ' + replay.sides[outcome.winner].name;
  }

  // The race line of the tooltip: a mob (-1) and any unknown index read "Mob".
  function raceName(race) {
    return race >= 0 && race < RACE_NAMES.length ? RACE_NAMES[race] : 'Mob';
  }

  Object.assign(exports, {
    W, H, CX, CY, CELL, SIDE_COLOURS, RACE_NAMES, EVENT_NAMES, contract,
    roundHalfEven, leadingNumber, readNumber, splitFields, shortNick, loadReplay, layoutFighters,
    stepToward, Playback, eventSentence, closingLine, decideOutcome, raceName,
  });
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
