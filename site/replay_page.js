// The replay page: runs the playback on the canvas with the desktop player's clocks (a frame
// every 0.05 s, input every 0.01 s, a logic tick every 0.014 s), its keys and its mouse, and
// keeps the damage chart's round mark in step. The page carries the replay text and the
// glyph table in OBLEG_REPLAY and OBLEG_GLYPHS.
'use strict';

(function (obleg) {
  const contract = obleg.contract;
  const FRAME_INTERVAL = contract.kFrameInterval / 1e6;
  const LOGIC_INTERVAL = contract.kLogicInterval / 1e6;
  // Keys 1-7: 0.5x stretches the logic interval, faster speeds take several steps per tick.
  const SPEEDS = contract.kSpeedSteps.map((steps, i) => ({
    interval: contract.kSpeedIntervals[i] * LOGIC_INTERVAL, steps, index: i,
  }));

  function now() {
    return performance.now() / 1000;
  }

  function start() {
    const canvas = document.getElementById('scene');
    const context = canvas.getContext('2d');
    const image = context.createImageData(obleg.W, obleg.H);
    const raster = new obleg.Raster(obleg.W, obleg.H);
    raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);

    const replay = obleg.loadReplay(window.OBLEG_REPLAY);
    const decoder = new TextDecoder('iso-8859-2');
    const pageText = (bytes) => decoder.decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
    const playback = new obleg.Playback(replay, 2);
    const view = obleg.makeView();
    let speed = SPEEDS[contract.kStartSpeed];
    let frames = 0;
    let ticks = 0;

    const rounds = obleg.damageByRound(replay);
    const markRound = obleg.buildDamageChart(
        document.getElementById('chart'), rounds, replay.sides.map((s) => pageText(s.name)),
        obleg.SIDE_COLOURS);

    function draw(shownView) {
      view.paused = playback.paused;
      view.speed = speed.index;
      obleg.drawFrame(raster, playback, shownView || view);
      raster.toImageData(image.data);
      context.putImageData(image, 0, 0);
      markRound(playback.roundAt(playback.current));
      canvas.dataset.event = String(playback.current);
      canvas.dataset.paused = String(playback.paused);
      frames++;
    }

    function seek(t) {
      playback.seek(t);
      draw();
    }

    // The mouse in scene pixels, or null outside the canvas.
    function mouseAt(event) {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return null;
      return { x, y };
    }

    canvas.addEventListener('mousemove', (event) => { view.mouse = mouseAt(event); });
    canvas.addEventListener('mouseleave', () => { view.mouse = null; });
    canvas.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      view.mouse = mouseAt(event);
      if (obleg.overBar(view.mouse)) seek(playback.eventAtBar(view.mouse.x));
    });

    document.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      // The key table both players share; a held arrow key repeats and steps on.
      const at = contract.kKeyNames.indexOf(event.key === 'Spacebar' ? ' ' : event.key);
      const command = at === -1 ? contract.kCommandNone : contract.kKeyCommands[at];
      const stepping = command === contract.kCommandNextEvent ||
                       command === contract.kCommandPreviousEvent;
      if (event.repeat && command !== contract.kCommandNone && !stepping) {
        event.preventDefault();  // as in the desktop player, only the arrows repeat
        return;
      }
      if (command >= contract.kCommandSpeed &&
          command < contract.kCommandSpeed + SPEEDS.length) {
        speed = SPEEDS[command - contract.kCommandSpeed];
      } else if (command === contract.kCommandPause) {
        playback.paused = !playback.paused;
      } else if (command === contract.kCommandQuit) {
        playback.paused = true;
      } else if (command === contract.kCommandNextEvent) {
        playback.paused = true;
        seek(Math.min(playback.current + 1, playback.eventCount));
      } else if (command === contract.kCommandPreviousEvent) {
        playback.paused = true;
        seek(Math.max(playback.current - 1, 0));
      } else if (command === contract.kCommandNextRound) {
        seek(playback.nextRoundStart(playback.current));
      } else if (command === contract.kCommandPreviousRound) {
        seek(playback.previousRoundStart(playback.current));
      } else if (command === contract.kCommandFirstEvent) {
        seek(0);
      } else if (command === contract.kCommandLastEvent) {
        seek(Math.max(playback.eventCount - 1, 0));
      } else if (command === contract.kCommandKeyList) {
        view.showKeys = !view.showKeys;
      } else {
        return;
      }
      event.preventDefault();
    });

    for (const input of document.querySelectorAll('input[name="style"]')) {
      input.addEventListener('change', () => {
        playback.style = Number(input.value) === 3 ? 3 : 2;
        seek(playback.current);  // fighters walk home between styles
        canvas.focus();
      });
    }

    // One pass of the desktop player's loop; each section runs when its clock has come round
    // and does not catch up what it missed.
    let lastFrame = -Infinity;
    let lastLogic = -Infinity;
    let lastSecond = now();
    function pass() {
      const t = now();
      if (t - lastFrame >= FRAME_INTERVAL) {
        lastFrame = t;
        draw();
      }
      if (t - lastLogic >= speed.interval) {
        lastLogic = t;
        for (let i = 0; i < speed.steps; i++) playback.tick();
        ticks++;
      }
      if (t - lastSecond >= 1) {
        lastSecond = t;
        view.framesPerSecond = frames;
        view.ticksPerSecond = ticks;
        frames = 0;
        ticks = 0;
      }
    }
    draw();
    setInterval(pass, 5);
    canvas.focus();
    // The desktop player's snapshot of event t: paused, the mouse outside, no counters.
    function snapshot(t) {
      playback.paused = true;
      playback.seek(t);
      const shown = obleg.makeView();
      shown.paused = true;
      draw(shown);
    }
    window.oblegReplay = { playback, replay, rounds, view, snapshot };  // for the page's tests
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }
})(window.obleg);
