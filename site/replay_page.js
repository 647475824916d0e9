// The replay page: runs the playback on the canvas with the desktop player's clocks (a frame
// every 0.05 s, input every 0.01 s, a logic tick every 0.014 s), its keys and its mouse, and
// keeps the damage chart's round mark in step. The page carries the replay text and the
// glyph table in OBLEG_REPLAY and OBLEG_GLYPHS.
//
// Keys, the on-screen buttons, a tap on the field and the chart all go through one command
// function, so that a button does exactly what its key does. The canvas is scaled to the room
// it has, in whole device pixels per scene pixel where that costs little, so that the 8 x 8
// font stays sharp on phones and on large screens alike.
'use strict';

(function (exports) {
  // The constants both players share, generated from the desktop player's header.
  const contract = typeof module !== 'undefined'
    ? require(process.env.OBLEG_REPLAY_CONTRACT ||
              require('path').join(__dirname, '..', 'build', 'generated', 'site',
                                   'replay_contract.js'))
    : exports.contract;
  const W = contract.kScreenWidth;
  const H = contract.kScreenHeight;
  const FRAME_INTERVAL = contract.kFrameInterval / 1e6;
  const LOGIC_INTERVAL = contract.kLogicInterval / 1e6;
  // Keys 1-7: 0.5x stretches the logic interval, faster speeds take several steps per tick.
  const SPEEDS = contract.kSpeedSteps.map((steps, i) => ({
    interval: contract.kSpeedIntervals[i] * LOGIC_INTERVAL, steps,
  }));
  const NORMAL_SPEED = contract.kStartSpeed;
  // The page's command for each command of the shared key table.
  const COMMAND_NAMES = new Map([
    [contract.kCommandPause, 'playPause'], [contract.kCommandQuit, 'pause'],
    [contract.kCommandNextEvent, 'stepForward'], [contract.kCommandPreviousEvent, 'stepBack'],
    [contract.kCommandNextRound, 'nextRound'], [contract.kCommandPreviousRound, 'previousRound'],
    [contract.kCommandFirstEvent, 'first'], [contract.kCommandLastEvent, 'last'],
    [contract.kCommandKeyList, 'keys'],
  ]);
  // A touch that moves less than this (CSS pixels) is a tap.
  const TAP_SLOP = 10;
  // A finger is wider than the bar on a phone: touches this close (CSS pixels) to the bottom
  // edge of the scene count as touches of the bar.
  const BAR_TOUCH_HEIGHT = 36;

  // The command of a key, as [name, argument], or null for a key the player leaves alone.
  function commandOfKey(key) {
    const at = contract.kKeyNames.indexOf(key === 'Spacebar' ? ' ' : key);
    const code = at === -1 ? contract.kCommandNone : contract.kKeyCommands[at];
    if (code >= contract.kCommandSpeed && code < contract.kCommandSpeed + SPEEDS.length) {
      return ['speed', code - contract.kCommandSpeed];
    }
    return COMMAND_NAMES.has(code) ? [COMMAND_NAMES.get(code)] : null;
  }

  // Whether a key pressed while `target` has the focus is that control's own: every key of a
  // list, a text field or an option (the arrows change the option there), Space and Enter on a
  // link, and Enter on a button, which presses it. Space on a button is the scene's start /
  // pause, as everywhere else on the page.
  function keyBelongsToControl(target, key) {
    if (!target || typeof target.tagName !== 'string') return false;
    const tag = target.tagName.toUpperCase();
    if (tag === 'SELECT' || tag === 'INPUT' || tag === 'TEXTAREA' || target.isContentEditable) {
      return true;
    }
    if (tag === 'A') return key === ' ' || key === 'Spacebar' || key === 'Enter';
    if (tag === 'BUTTON') return key === 'Enter';
    return false;
  }

  // The canvas size in CSS pixels for a room of roomWidth x roomHeight CSS pixels on a screen
  // of `pixelRatio` device pixels per CSS pixel: the largest that fits, and a whole number of
  // device pixels per scene pixel when that keeps at least 85 % of it, so that every scene
  // pixel is as wide as the next. `scale` is device pixels per scene pixel.
  function sceneSize(roomWidth, roomHeight, pixelRatio) {
    const ratio = pixelRatio > 0 && Number.isFinite(pixelRatio) ? pixelRatio : 1;
    const fit = Math.min(roomWidth / W, roomHeight / H) * ratio;
    if (!(fit > 0) || !Number.isFinite(fit)) return { width: W / ratio, height: H / ratio, scale: 1 };
    const whole = Math.floor(fit);
    const scale = whole >= 1 && whole >= 0.85 * fit ? whole : fit;
    return {
      // (the small addition keeps 1009.9999... from rounding down a whole pixel)
      width: Math.floor(W * scale + 1e-6) / ratio, height: Math.floor(H * scale + 1e-6) / ratio,
      scale,
    };
  }

  // The smallest scale (CSS pixels per scene pixel) at which the scene's 8-pixel text is
  // 7 CSS pixels high.
  const READABLE_SCALE = 7 / 8;

  // The scene's size when the room would show it smaller than READABLE_SCALE (a phone held
  // upright): the smallest whole number of device pixels per scene pixel that is readable.
  function readableSceneSize(pixelRatio) {
    const ratio = pixelRatio > 0 && Number.isFinite(pixelRatio) ? pixelRatio : 1;
    const scale = Math.ceil(READABLE_SCALE * ratio - 1e-9);
    return { width: W * scale / ratio, height: H * scale / ratio, scale };
  }

  // What a zoomed view leaves out of sight: the event box above the field, the sentence and
  // the status line (each in two halves, one under the other, as wrapped text), the round
  // and the bar. The strip shows these parts of the scene, in this order, under the view, at
  // one scale, 400 scene pixels to its width, so that its text is as readable as in the
  // view; the bar is squeezed to the strip's width, so that the whole siege shows. The lines
  // start at x 10, in letters 8 pixels wide: their halves part between two letters, at 402.
  const STRIP_HALF = W / 2;
  const LINE_BREAK = 402;
  const STRIP_PARTS = [
    { x: W / 4, y: 38, width: STRIP_HALF, height: 50 },
    { x: LINE_BREAK - STRIP_HALF, y: H - 52, width: STRIP_HALF, height: 12 },
    { x: LINE_BREAK, y: H - 52, width: W - LINE_BREAK, height: 12 },
    { x: LINE_BREAK - STRIP_HALF, y: H - 38, width: STRIP_HALF, height: 12 },
    { x: LINE_BREAK, y: H - 38, width: W - LINE_BREAK, height: 12 },
    { x: W / 4, y: H - 20, width: STRIP_HALF, height: 12 },
    { x: 0, y: contract.kBarTop - 1, width: W, height: H - contract.kBarTop + 1, bar: true },
  ];

  // A zoomed view ends where the strip's lines begin: the band below (the sentence, the
  // status line, the round and the bar) shows in the strip, whole and readable, and a cut
  // piece of it in the view as well would show it twice.
  const VIEW_BOTTOM = STRIP_PARTS[1].y;

  // Where each part lies in a strip `width` CSS pixels wide: its top, width and height in
  // CSS pixels.
  function stripLayout(width) {
    const scale = width / STRIP_HALF;
    let top = 0;
    const parts = STRIP_PARTS.map((part) => {
      const height = Math.round(part.height * scale);
      const placed = { ...part, top, cssWidth: part.bar ? width : part.width * scale,
                       cssHeight: height };
      top += height;
      return placed;
    });
    return { parts, height: top, scale };
  }

  // The speed factor of SPEEDS[i] as the buttons show it ("×0,5", "×4").
  function speedLabel(i) {
    const factor = SPEEDS[i].steps * LOGIC_INTERVAL / SPEEDS[i].interval;
    return '\u00d7' + String(Math.round(factor * 100) / 100).replace('.', ',');
  }

  // First event of `round`, or of the first round after it when it has no event (the event
  // count when none follows).
  function roundStart(events, round) {
    let after = events.length;
    for (let i = 0; i < events.length; i++) {
      if (events[i].round === round) return i;
      if (events[i].round > round && after === events.length) after = i;
    }
    return after;
  }

  function now() {
    return performance.now() / 1000;
  }

  function start(obleg) {
    const canvas = document.getElementById('scene');
    const player = document.getElementById('player');
    const buttonBar = document.getElementById('buttons');
    const context = canvas.getContext('2d');
    const image = context.createImageData(obleg.W, obleg.H);
    const raster = new obleg.Raster(obleg.W, obleg.H);
    raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);

    const replay = obleg.loadReplay(window.OBLEG_REPLAY);
    const decoder = new TextDecoder('iso-8859-2');
    const pageText = (bytes) => decoder.decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
    const playback = new obleg.Playback(replay, 2);
    const view = obleg.makeView();
    let speedIndex = NORMAL_SPEED;
    let frames = 0;
    let ticks = 0;

    // The siege page's round rows, written into the page by the analyzer.
    const rounds = obleg.chartRounds(window.OBLEG_ROUNDS);
    const markRound = obleg.buildDamageChart(
        document.getElementById('chart'), rounds, replay.sides.map((s) => pageText(s.name)),
        obleg.SIDE_COLOURS, (round) => command('seek', roundStart(replay.events, round)));

    const buttons = new Map();
    for (const button of buttonBar.querySelectorAll('button[data-command]')) {
      buttons.set(button.dataset.command, button);
    }
    const speedShown = document.getElementById('speed');
    const shown = { paused: null, speed: -1 };

    // Play button, step buttons and speed only change when the state does.
    function showState() {
      if (shown.paused !== playback.paused) {
        shown.paused = playback.paused;
        const play = buttons.get('playPause');
        play.textContent = playback.paused ? '\u25b6' : '\u275a\u275a';
        play.setAttribute('aria-label', playback.paused ? 'start (Spacja)' : 'pauza (Spacja)');
      }
      if (shown.speed !== speedIndex) {
        shown.speed = speedIndex;
        speedShown.textContent = speedLabel(speedIndex);
        buttons.get('slower').disabled = speedIndex === 0;
        buttons.get('faster').disabled = speedIndex === SPEEDS.length - 1;
      }
    }

    // The pixels last put on the canvas: a frame that comes out the same is not put again.
    const shownPixels = new Uint32Array(obleg.W * obleg.H);
    const framePixels = new Uint32Array(image.data.buffer);
    function draw(shownView) {
      view.paused = playback.paused;
      view.speed = speedIndex;
      obleg.drawFrame(raster, playback, shownView || view);
      raster.toImageData(image.data);
      let same = true;
      for (let i = 0; i < framePixels.length; i++) {
        if (framePixels[i] !== shownPixels[i]) {
          same = false;
          break;
        }
      }
      if (!same) {
        shownPixels.set(framePixels);
        context.putImageData(image, 0, 0);
        copyToStrip();
      }
      followAction();
      markRound(playback.roundAt(playback.current));
      canvas.dataset.event = String(playback.current);
      canvas.dataset.paused = String(playback.paused);
      showState();
      frames++;
    }

    function seek(t) {
      playback.seek(t);
      draw();
    }

    // Everything the keys, the buttons, the field and the chart ask of the player.
    function command(name, argument) {
      switch (name) {
        // Once every event has been played, start / pause plays the siege again.
        case 'playPause':
          if (playback.atEnd() && playback.eventCount > 0) {
            playback.seek(0);
            playback.paused = false;
          } else {
            playback.paused = !playback.paused;
          }
          break;
        case 'pause': playback.paused = true; break;
        case 'speed': speedIndex = Math.max(0, Math.min(argument, SPEEDS.length - 1)); break;
        case 'slower': speedIndex = Math.max(speedIndex - 1, 0); break;
        case 'faster': speedIndex = Math.min(speedIndex + 1, SPEEDS.length - 1); break;
        // A step pauses first, as in the desktop player: the event stepped to stays on the
        // screen, also after the end, rather than playing on.
        case 'stepForward':
        case 'stepBack':
          playback.paused = true;
          playback.seek(playback.current + (name === 'stepForward' ? 1 : -1));
          break;
        case 'nextRound': playback.seek(playback.nextRoundStart(playback.current)); break;
        case 'previousRound': playback.seek(playback.previousRoundStart(playback.current)); break;
        case 'first': playback.seek(0); break;
        case 'last': playback.seek(Math.max(playback.eventCount - 1, 0)); break;
        case 'seek': playback.seek(argument); break;
        case 'keys': view.showKeys = !view.showKeys; break;
        case 'fullScreen': toggleFullScreen(); break;
        default: return;
      }
      draw();
      stale = false;
      runClock();
    }

    // --- Size -----------------------------------------------------------------------------

    // The scene lies in a view of its own. Where the room would show the whole scene too
    // small to read, the scene keeps a readable size and the view, as wide as the room,
    // shows the part of it around the fighter who acts.
    const sceneView = document.createElement('div');
    sceneView.id = 'sceneView';
    canvas.parentNode.insertBefore(sceneView, canvas);
    sceneView.appendChild(canvas);
    const zoom = { on: false, scale: 1, viewWidth: 0 };

    // Under a zoomed view, the strip with what the view leaves out (STRIP_PARTS), drawn
    // from the scene's canvas whenever that changes; its bar seeks as the scene's does.
    const strip = document.createElement('canvas');
    strip.id = 'sceneStrip';
    strip.setAttribute('aria-hidden', 'true');
    strip.style.display = 'none';
    strip.style.maxWidth = 'none';
    sceneView.parentNode.insertBefore(strip, sceneView.nextSibling);
    const stripContext = strip.getContext('2d');
    let stripParts = null;

    function placeStrip(cssWidth) {
      if (!zoom.on) {
        stripParts = null;
        strip.style.display = 'none';
        return;
      }
      const ratio = window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
      const placed = stripLayout(cssWidth);
      stripParts = placed.parts;
      strip.width = Math.round(cssWidth * ratio);
      strip.height = Math.round(placed.height * ratio);
      strip.style.width = cssWidth + 'px';
      strip.style.height = placed.height + 'px';
      strip.style.display = 'block';
      copyToStrip();
    }

    function copyToStrip() {
      if (stripParts === null) return;
      const ratio = strip.width / parseFloat(strip.style.width);
      stripContext.imageSmoothingEnabled = false;
      for (const part of stripParts) {
        stripContext.drawImage(canvas, part.x, part.y, part.width, part.height,
                               0, Math.round(part.top * ratio), Math.round(part.cssWidth * ratio),
                               Math.round(part.cssHeight * ratio));
      }
    }

    // The event of the strip's bar under a pointer (`anywhere`: also above the bar).
    function stripBarEvent(event, anywhere) {
      if (stripParts === null) return null;
      const box = strip.getBoundingClientRect();
      const bar = stripParts[stripParts.length - 1];
      if (!anywhere && event.clientY - box.top < bar.top - BAR_TOUCH_HEIGHT / 2) return null;
      return barEvent(Math.floor((event.clientX - box.left) * W / box.width));
    }

    let stripDrag = null;
    strip.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || event.button !== 0) return;
      const t = stripBarEvent(event);
      if (t === null) return;
      stripDrag = event.pointerId;
      strip.setPointerCapture(event.pointerId);
      seek(t);
    });
    strip.addEventListener('pointermove', (event) => {
      if (stripDrag === event.pointerId) seek(stripBarEvent(event, true));
    });
    const endStripDrag = () => { stripDrag = null; };
    strip.addEventListener('pointerup', endStripDrag);
    strip.addEventListener('pointercancel', endStripDrag);

    // Keeps the acting fighter (or the middle, between events) in the middle of the view:
    // while playing, and when paused on another event; not while a finger or the mouse moves
    // along the bar, which would then slide away, nor when the reader has moved the view.
    let followed = -1;
    function followAction(always) {
      if (!zoom.on || drag !== null) return;
      if (!always && playback.paused && playback.current === followed) return;
      followed = playback.current;
      const e = playback.atEnd() ? null : playback.event(playback.current);
      const actor = e ? playback.fighter(e.actor) : null;
      const x = actor ? actor.x + obleg.CELL / 2 : W / 2;
      sceneView.scrollLeft = Math.max(0, x * zoom.scale - zoom.viewWidth / 2);
    }

    // The scene and its buttons fit the window below the page's heading (or the whole
    // screen), so that neither needs scrolling on a large screen. In a low window (a phone
    // on its side) the heading is left to scroll away rather than shrink the scene.
    function layout() {
      const full = document.fullscreenElement === player;
      const roomWidth = full ? window.innerWidth : player.parentElement.clientWidth;
      const heading = full ? 0 : player.getBoundingClientRect().top + window.scrollY;
      const above = heading <= 0.1 * window.innerHeight ? heading : 0;
      const roomHeight = window.innerHeight - above - buttonBar.offsetHeight - (full ? 8 : 24);
      let size = sceneSize(roomWidth, Math.max(roomHeight, 120), window.devicePixelRatio);
      zoom.on = !full && size.width < W * READABLE_SCALE && roomWidth < W * READABLE_SCALE;
      if (zoom.on) size = readableSceneSize(window.devicePixelRatio);
      zoom.scale = size.width / W;
      zoom.viewWidth = Math.min(roomWidth, size.width);
      sceneView.style.overflow = zoom.on ? 'hidden' : '';
      sceneView.style.height = zoom.on ? VIEW_BOTTOM * zoom.scale + 'px' : '';
      canvas.style.maxWidth = zoom.on ? 'none' : '';
      canvas.style.width = size.width + 'px';
      canvas.style.height = size.height + 'px';
      player.style.setProperty('--scene-width', zoom.viewWidth + 'px');
      placeStrip(zoom.viewWidth);
      followAction(true);
    }

    function toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (player.requestFullscreen) {
        player.requestFullscreen().catch(() => {});
      }
    }

    if (!document.fullscreenEnabled) buttons.get('fullScreen').hidden = true;
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', () => {
      buttons.get('fullScreen').setAttribute('aria-pressed',
                                             String(document.fullscreenElement === player));
      layout();
    });

    // --- Mouse and touch on the field -----------------------------------------------------

    // The pointer in scene pixels (outside the scene too), and whether it is on the bar.
    function sceneAt(event) {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      const inside = x >= 0 && y >= 0 && x < canvas.width && y < canvas.height;
      const nearBottom = box.bottom - event.clientY <= BAR_TOUCH_HEIGHT;
      const onBar = inside && (obleg.overBar({ x, y }) ||
                               (event.pointerType === 'touch' && nearBottom && x > 5 && x < W - 5));
      return { x, y, inside, onBar };
    }

    function barEvent(x) {
      return Math.max(0, Math.min(playback.eventAtBar(Math.max(6, Math.min(x, W - 6))),
                                  playback.eventCount));
    }

    let drag = null;  // the pointer that seeks along the bar
    let tap = null;   // the pointer that may be a tap on the field

    canvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || event.button !== 0) return;
      const at = sceneAt(event);
      if (event.pointerType === 'mouse') setMouse(at.inside ? { x: at.x, y: at.y } : null);
      if (at.onBar) {
        drag = event.pointerId;
        canvas.setPointerCapture(event.pointerId);
        seek(barEvent(at.x));
      } else if (at.inside) {
        tap = { id: event.pointerId, x: event.clientX, y: event.clientY };
      }
    });
    canvas.addEventListener('pointermove', (event) => {
      const at = sceneAt(event);
      if (event.pointerType === 'mouse') setMouse(at.inside ? { x: at.x, y: at.y } : null);
      if (drag === event.pointerId) {
        seek(barEvent(at.x));
      } else if (tap && tap.id === event.pointerId &&
                 Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > TAP_SLOP) {
        tap = null;
      }
    });
    canvas.addEventListener('pointerup', (event) => {
      if (drag === event.pointerId) {
        drag = null;
      } else if (tap && tap.id === event.pointerId) {
        tap = null;
        command('playPause');
      }
    });
    canvas.addEventListener('pointercancel', () => {
      drag = null;
      tap = null;
    });
    canvas.addEventListener('pointerleave', (event) => {
      if (event.pointerType === 'mouse') setMouse(null);
    });

    // --- Keys, buttons, options -----------------------------------------------------------

    document.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (keyBelongsToControl(event.target, event.key)) return;
      const wanted = commandOfKey(event.key);
      if (wanted === null) return;
      // As in the desktop player, only the arrows repeat while held.
      if (event.repeat && wanted[0] !== 'stepForward' && wanted[0] !== 'stepBack') {
        event.preventDefault();
        return;
      }
      command(...wanted);
      event.preventDefault();
    });

    // A button pressed with the mouse or a finger hands the keys back to the scene, so that the
    // next Space or Enter does not press it again; one pressed from the keyboard (detail 0)
    // keeps the focus where the keys put it.
    for (const [name, button] of buttons) {
      button.addEventListener('click', (event) => {
        command(name);
        if (event.detail > 0) canvas.focus({ preventScroll: true });
      });
    }

    // A choice made with the mouse hands the keys back to the scene; one made with the keys
    // leaves them with the list, so that the next arrow goes on changing the option.
    const style = document.getElementById('style');
    let styleByKeys = false;
    style.addEventListener('keydown', () => { styleByKeys = true; });
    style.addEventListener('pointerdown', () => { styleByKeys = false; });
    style.addEventListener('change', () => {
      playback.style = Number(style.value) === 3 ? 3 : 2;
      seek(playback.current);  // fighters walk home between styles
      if (!styleByKeys) canvas.focus();
    });

    // One pass of the desktop player's loop; each section runs when its clock has come round
    // and does not catch up what it missed. A frame is drawn only when something it shows
    // has changed since the last one (`stale`); with nothing playing and nothing changed the
    // clock stops, and a command or the mouse starts it again.
    let lastFrame = -Infinity;
    let lastLogic = -Infinity;
    let lastSecond = now();
    let stale = false;
    let clock = null;
    function pass() {
      const t = now();
      const speed = SPEEDS[speedIndex];
      if (t - lastFrame >= FRAME_INTERVAL) {
        lastFrame = t;
        if (stale || view.debug) {
          stale = false;
          draw();
        }
      }
      if (t - lastLogic >= speed.interval) {
        lastLogic = t;
        if (!playback.paused && !playback.atEnd()) {
          for (let i = 0; i < speed.steps; i++) playback.tick();
          stale = true;
        }
        ticks++;
      }
      if (t - lastSecond >= 1) {
        lastSecond = t;
        view.framesPerSecond = frames;
        view.ticksPerSecond = ticks;
        frames = 0;
        ticks = 0;
      }
      const idle = playback.paused || playback.atEnd();
      if (idle && !stale && !view.debug) {
        clearInterval(clock);
        clock = null;
      }
    }
    function runClock() {
      if (clock === null) clock = setInterval(pass, 5);
    }
    function setMouse(mouse) {
      const old = view.mouse;
      if (old === mouse || (old && mouse && old.x === mouse.x && old.y === mouse.y)) return;
      view.mouse = mouse;
      stale = true;
      runClock();
    }
    // Twice: the buttons may wrap differently once the scene has its width.
    layout();
    layout();
    draw();
    runClock();
    canvas.focus({ preventScroll: true });
    // The desktop player's snapshot of event t: paused, the mouse outside, no counters.
    function snapshot(t) {
      playback.paused = true;
      playback.seek(t);
      const shownView = obleg.makeView();
      shownView.paused = true;
      draw(shownView);
    }
    // For the page's tests.
    window.oblegReplay = {
      playback, replay, rounds, view, snapshot, command,
      get speed() { return speedIndex; },
    };
  }

  Object.assign(exports, {
    commandOfKey, keyBelongsToControl, sceneSize, readableSceneSize, speedLabel, roundStart,
    stripLayout,
  });

  if (typeof document !== 'undefined' && document.getElementById('scene')) {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => start(exports));
    } else {
      start(exports);
    }
  }
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
