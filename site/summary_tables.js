// The summary page's own script, plain DOM code that works from the disk without the
// network. Kept to ASCII: the page is ISO-8859-2, and the letters it shows are escapes.
// Everything lives in this one closure, so the page gets no globals from it.
//
// At load, before the body is read: the rules the script's own parts need to work (ahead
// of styl1.css, with no weight of their own, so that any rule of the style sheet wins).
// When the document is ready:
// 1. Every table goes into a box of its own that scrolls sideways when the table is wider
//    than the screen; in tables of more than three columns the columns up to the first
//    text column (lp., nick) stay in view.
// 2. Floating header: the header row (row 1; row 0 is the title) of each long table gets a
//    hidden clone in front of it, shown at the top of the visible part of the table.
// 3. Cells are marked as numbers or text, so that each aligns its own way.
// 4. A medal shared by many players lists its first winners and how many more there are,
//    with a button that shows them all.
// 5. Sorting: a button in each column header sorts the rows of the table by that column
//    (numbers as numbers, first from the highest; text by Polish collation, first from A),
//    a second press reverses the order; the header carries aria-sort.
// 6. Filter boxes above the players' and the clans' tables.
// 7. Replay links: each siege entry gets a link to its replay page beside its link.
// 8. Windowed rows: a table with a run of more than WINDOW_MIN_ROWS rows keeps only the rows
//    near the screen in the document (measured first, before anything above changes the
//    page), between spacer rows as tall as the rows they stand for; sorting and filtering
//    reorder the rows in memory.
// The tables treated apart are found by their ids, which the page sets before this script
// (window.obleg.summaryTableIds, generated from the analyzer's header that writes them; the
// script takes them and removes that name).
// Under Node the script does nothing of the above: it hands its pure functions to the tests.
(function () {
  'use strict';

  // Winners listed before the rest of a long list of ties is folded away.
  var WINNERS_SHOWN = 12;

  var inNode = typeof module !== 'undefined' && module.exports;

  // The closing tables' ids: taken from where the generated part of the page left them, and
  // that name removed again, so that the page keeps no global names.
  var ids = {};
  if (!inNode && window.obleg && window.obleg.summaryTableIds) {
    ids = window.obleg.summaryTableIds;
    delete window.obleg.summaryTableIds;
    if (Object.keys(window.obleg).length === 0) delete window.obleg;
  }

  // Tables written in a known order: its column, marked from the start.
  var INITIAL_ORDER = [
    { id: ids.kPlayersTableId, column: 'dmg' },
    { id: ids.kMobsTableId, column: 'dmg' },
    { id: ids.kClansTableId, column: 'wygrane' }
  ];

  // Tables with a filter box, and the columns their filter looks at.
  var FILTERS = [
    { id: ids.kPlayersTableId, columns: ['nick', 'klan'], label: 'Szukaj gracza lub klanu:' },
    { id: ids.kClansTableId, columns: ['nazwa'], label: 'Szukaj klanu:' }
  ];

  // Whether the table is the one of that id (a table without an id is none of them).
  function isTable(table, id) {
    return typeof id === 'string' && id !== '' && table.id === id;
  }

  var BASE_RULES = [
    ':where(.tableScroll) { overflow-x: auto; max-width: 100%; width: fit-content; }',
    ':where(td.txt, th.txt) { text-align: left; }',
    ':where(td.num) { text-align: right; }',
    ':where(td.winners) { white-space: normal; min-width: 12em; }',
    ':where(.stickyCol) { background-color: #ffffff; }',
    ':where(.sortButton) { font: inherit; color: inherit; background: none; border: 0;' +
        ' padding: 0; margin: 0; cursor: pointer; text-align: inherit; }',
    ':where(.showAllWinners) { font: inherit; cursor: pointer; }',
    ':where(.tableFilter input) { max-width: 100%; }',
    // The floating row is a one-row table of fixed layout over the pinned cells, opaque.
    ':where(.tableFloatingHeader) { display: table; table-layout: fixed; z-index: 10; }',
    ':where(.tableFloatingHeader > th, .tableFloatingHeader > td) {' +
        ' background-color: #dfe6ee; }',
    // A long table's second sideways scrollbar, kept at the bottom of the window.
    ':where(.tableScrollBar) { position: sticky; bottom: 0; z-index: 11; overflow-x: auto;' +
        ' overflow-y: hidden; background-color: #ffffff; }',
    ':where(.tableScrollBar > div) { height: 1px; }'
  ];

  function addBaseRules() {
    var head = document.head || document.getElementsByTagName('head')[0];
    if (!head) return;
    var style = document.createElement('style');
    style.textContent = BASE_RULES.join('\n');
    head.insertBefore(style, head.firstChild);
  }

  function cellText(cell) {
    return cell.textContent.replace(/^\s+|\s+$/g, '');
  }

  // --- Floating header ------------------------------------------------------------------

  // One entry per long table: its box, its floating row and the row that row copies, with
  // where the box lies and how tall it is. The figures are measured in `measureHeaders` when
  // the layout may have changed (the first layout, a resize, a sort, a filter, a change of
  // the page's height), never while scrolling: a scroll only compares its offset with them.
  var floatingHeaders = [];

  function addFloatingHeader(wrapper, floating, original) {
    floatingHeaders.push({ wrapper: wrapper, floating: floating, original: original, top: 0,
                           height: 0, rowHeight: 0, shown: false, shownTop: 0 });
  }

  // Where each floating row belongs: read here, written by `writeHeaders`, so that the page
  // is laid out once for all of them. Each floating cell gets the border-box width of the
  // header cell it floats over, in a fixed-layout row whose box model the script sets, so
  // that it keeps to its column whatever padding, borders or box sizing a sheet gives cells.
  function readHeaders() {
    var scrollTop = window.pageYOffset || 0;
    var seen = [];
    for (var i = 0; i < floatingHeaders.length; i++) {
      var header = floatingHeaders[i];
      var widths = [];
      for (var c = 0; c < header.original.cells.length; c++) {
        widths.push(header.original.cells[c].getBoundingClientRect().width);
      }
      // The row moves by as much as its first cell lies beside the one it floats over, which
      // holds for any border model.
      var shift = header.original.cells[0].getBoundingClientRect().left -
                  header.floating.cells[0].getBoundingClientRect().left;
      seen.push({ top: header.wrapper.getBoundingClientRect().top + scrollTop,
                  height: header.wrapper.offsetHeight, left: header.floating.offsetLeft + shift,
                  width: header.original.getBoundingClientRect().width,
                  rowHeight: header.original.offsetHeight, widths: widths });
    }
    return seen;
  }

  // Writes a style property only when it changes, so that a layout that moved nothing
  // is not followed by another.
  function setStyle(element, name, value) {
    if (element.style[name] !== value) element.style[name] = value;
  }

  function writeHeaders(seen) {
    for (var k = 0; k < floatingHeaders.length; k++) {
      var h = floatingHeaders[k];
      var figures = seen[k];
      var cells = h.floating.cells;
      for (var w = 0; w < cells.length && w < figures.widths.length; w++) {
        setStyle(cells[w], 'width', figures.widths[w] + 'px');
      }
      setStyle(h.floating, 'left', figures.left + 'px');
      setStyle(h.floating, 'width', figures.width + 'px');
      h.top = figures.top;
      h.height = figures.height;
      h.rowHeight = figures.rowHeight;
    }
  }

  // On every scroll: shows the floating row of the table the window's top lies in, at the
  // top of the window but not below the table's end; nothing is measured here. The offset
  // is read by the caller before it changes anything: read after a change of the document,
  // it would make the browser lay the page out at once.
  function updateTableHeaders(scrollTop) {
    for (var i = 0; i < floatingHeaders.length; i++) {
      var h = floatingHeaders[i];
      var show = scrollTop > h.top && scrollTop < h.top + h.height;
      var top = show ? Math.min(scrollTop - h.top, h.height - h.rowHeight) : 0;
      if (show !== h.shown) {
        h.floating.style.visibility = show ? 'visible' : 'hidden';
        h.shown = show;
      }
      if (top !== h.shownTop) {
        h.floating.style.top = top + 'px';
        h.shownTop = top;
      }
    }
  }

  // A long table wider than its box gets a second sideways scrollbar that stays at the
  // bottom of the window while the table is on the screen, so that the reader need not go
  // to the table's end to reach its last columns. It is shown by `writeScrollBars`.
  var scrollBars = [];

  function addScrollBar(area, box) {
    var bar = document.createElement('div');
    bar.className = 'tableScrollBar';
    bar.setAttribute('aria-hidden', 'true');
    bar.style.display = 'none';
    var track = document.createElement('div');
    bar.appendChild(track);
    area.appendChild(bar);
    // Each follows the other; setting the offset it already has raises no event.
    bar.addEventListener('scroll', function () {
      if (box.scrollLeft !== bar.scrollLeft) box.scrollLeft = bar.scrollLeft;
    }, { passive: true });
    box.addEventListener('scroll', function () {
      if (bar.scrollLeft !== box.scrollLeft) bar.scrollLeft = box.scrollLeft;
    }, { passive: true });
    scrollBars.push({ box: box, bar: bar, track: track });
  }

  function readScrollBars() {
    var seen = [];
    for (var i = 0; i < scrollBars.length; i++) {
      var box = scrollBars[i].box;
      seen.push({ inner: box.scrollWidth, outer: box.clientWidth,
                  tall: box.offsetHeight > window.innerHeight });
    }
    return seen;
  }

  function writeScrollBars(seen) {
    for (var i = 0; i < scrollBars.length; i++) {
      var bar = scrollBars[i];
      var shown = seen[i].tall && seen[i].inner > seen[i].outer;
      setStyle(bar.bar, 'display', shown ? '' : 'none');
      setStyle(bar.bar, 'width', seen[i].outer + 'px');
      setStyle(bar.track, 'width', seen[i].inner + 'px');
    }
  }

  // Wraps the table in a box that scrolls sideways; a long table's box also holds its
  // floating header row, and the box lies in an area that also holds its second scrollbar.
  function wrapTable(table) {
    var wrapper = document.createElement('div');
    wrapper.className = 'tableScroll';
    table.parentNode.insertBefore(wrapper, table);
    wrapper.appendChild(table);
    if (!/(^|\s)tableWithFloatingHeader(\s|$)/.test(table.className)) return;
    var area = document.createElement('div');
    area.className = 'tableArea';
    wrapper.parentNode.insertBefore(area, wrapper);
    area.appendChild(wrapper);
    addScrollBar(area, wrapper);
    wrapper.className = 'divTableWithFloatingHeader tableScroll';
    wrapper.style.position = 'relative';
    if (table.rows.length < 2) return;
    var original = table.rows[1];
    var floating = original.cloneNode(true);
    original.parentNode.insertBefore(floating, original);
    floating.className = 'tableFloatingHeader';
    floating.style.position = 'absolute';
    floating.style.top = '0px';
    floating.style.visibility = 'hidden';
    // A copy for the eye: readers and the keyboard use the row it copies.
    floating.setAttribute('aria-hidden', 'true');
    for (var c = 0; c < floating.cells.length; c++) floating.cells[c].style.boxSizing = 'border-box';
    original.className = 'tableFloatingHeaderOriginal';
    addFloatingHeader(wrapper, floating, original);
  }

  // --- Rows and columns ------------------------------------------------------------------

  // The row that names the columns: the last row of the table's head, or else the first row
  // (the second one when the first is a title spanning the table).
  function headerRowOf(table) {
    if (table.tHead && table.tHead.rows.length > 0) {
      return table.tHead.rows[table.tHead.rows.length - 1];
    }
    if (table.rows.length > 1 && table.rows[0].cells.length === 1 &&
        table.rows[0].cells[0].colSpan > 1) {
      return table.rows[1];
    }
    return table.rows.length > 0 ? table.rows[0] : null;
  }

  // Runs of data rows below the header: rows with one cell per column, in the same section.
  // A row of another shape (a sub-title, a note) stays where it is and ends a run.
  function dataRuns(table, header) {
    var runs = [];
    var run = [];
    var below = false;
    for (var r = 0; r < table.rows.length; r++) {
      var row = table.rows[r];
      if (!below) {
        below = row === header;
        continue;
      }
      if (row.parentNode === table.tHead) continue;
      var fits = row.cells.length === header.cells.length;
      if (fits && run.length > 0 && run[0].parentNode !== row.parentNode) fits = false;
      if (fits) {
        run.push(row);
      } else {
        if (run.length > 0) runs.push(run);
        run = row.cells.length === header.cells.length ? [row] : [];
      }
    }
    if (run.length > 0) runs.push(run);
    return runs;
  }

  // A table whose rows are all windowed keeps its columns' widths whatever its rows do: what
  // moves with a sort or a filter is its height, which the resize observer reports.
  function allWindowed(runs) {
    for (var i = 0; i < runs.length; i++) {
      if (!runs[i].window) return false;
    }
    return true;
  }

  function allRows(runs) {
    return Array.prototype.concat.apply([], runs);
  }

  // A leading number such as 12, -3, 4.5 or 37% (the rest of the cell does not count).
  function leadingNumber(text) {
    var match = /^-?\d+(?:[.,]\d+)?/.exec(text);
    return match ? parseFloat(match[0].replace(',', '.')) : null;
  }

  // True for each column whose every filled cell starts with a number.
  function numericColumns(rows, columnCount) {
    var numeric = [];
    for (var c = 0; c < columnCount; c++) {
      var filled = 0;
      var numbers = 0;
      for (var r = 0; r < rows.length; r++) {
        var text = cellText(rows[r].cells[c]);
        if (text === '') continue;
        filled++;
        if (leadingNumber(text) !== null) numbers++;
      }
      numeric.push(filled > 0 && numbers === filled);
    }
    return numeric;
  }

  function addClass(element, name) {
    if (!(' ' + element.className + ' ').match(' ' + name + ' ')) {
      element.className = element.className ? element.className + ' ' + name : name;
    }
  }

  function alignColumns(rows, numeric) {
    for (var r = 0; r < rows.length; r++) {
      var cells = rows[r].cells;
      for (var c = 0; c < cells.length; c++) addClass(cells[c], numeric[c] ? 'num' : 'txt');
    }
  }

  // The columns up to and including the first text column stay in view while the table's
  // box scrolls sideways; each is pinned where the columns before it end. The cells are
  // marked now; where they are pinned is measured once the page is laid out, by `measure`,
  // and written by `write` into one style sheet, so a resize or a filter rewrites one text.
  function pinLeadingColumns(table, tableNumber, header, rows, numeric) {
    // A narrow table (the medals, the locations) scrolls whole: a pinned column there
    // would cover most of a phone's screen and the winners under it.
    if (numeric.length <= 3) return null;
    var count = 0;
    while (count < numeric.length && numeric[count]) count++;
    if (count >= numeric.length) return null;
    count++;
    var pinned = [header].concat(rows);
    var floating = table.querySelector('tr.tableFloatingHeader');
    if (floating) pinned.push(floating);
    for (var r = 0; r < pinned.length; r++) {
      for (var k = 0; k < count && k < pinned[r].cells.length; k++) {
        addClass(pinned[r].cells[k], 'stickyCol');
      }
    }
    table.setAttribute('data-pinned', String(tableNumber));
    var sheet = document.createElement('style');
    document.head.insertBefore(sheet, document.head.firstChild);
    var box = table.parentNode;
    var lefts = [];
    var sideways = false;
    return {
      measure: function () {
        lefts = [];
        sideways = box.scrollWidth > box.clientWidth;
        var start = header.cells[0].getBoundingClientRect().left;
        for (var c = 0; c < count; c++) {
          lefts.push(header.cells[c].getBoundingClientRect().left - start);
        }
      },
      // The cells are pinned only while the box scrolls sideways: each pinned cell costs the
      // browser a layer of its own to paint. A style sheet rewritten restyles the whole
      // page: only when a column moved or the box began or stopped scrolling.
      write: function () {
        var rules = [];
        if (sideways) {
          rules.push(':where(table[data-pinned="' + tableNumber + '"] tr > .stickyCol) {' +
                     ' position: sticky; z-index: 1; }');
        }
        for (var c = 0; c < lefts.length; c++) {
          rules.push('table[data-pinned="' + tableNumber + '"] tr > .stickyCol:nth-child(' +
                     (c + 1) + ') { left: ' + lefts[c] + 'px; }');
        }
        var text = rules.join('\n');
        if (sheet.textContent !== text) sheet.textContent = text;
      }
    };
  }

  // --- Measuring ------------------------------------------------------------------------

  var pins = [];

  // Measures the pinned columns and the floating rows first and writes after, so the page
  // is laid out once for them.
  function relayout() {
    // A windowed run measures its rows again, all of them in the document, when the window
    // changed width (a phone turned): its columns may then be laid out otherwise.
    for (var u = 0; u < windows.length; u++) {
      var changed = windows[u];
      if (changed.columns && !changed.printing && changed.measuredWidth !== window.innerWidth) {
        unfreezeWindow(changed);
      }
    }
    for (var m = 0; m < pins.length; m++) pins[m].measure();
    var headers = readHeaders();
    var bars = readScrollBars();
    var scrollTop = window.pageYOffset || 0;
    var runs = [];
    for (var r = 0; r < windows.length; r++) {
      var w = windows[r];
      // Where the run starts: from a row in the document, whose place below the run's top
      // is known, else from the table's top.
      var anchor = w.columns && w.rendered.length > 0 ? w.rendered[0] : null;
      runs.push({ sizes: w.columns ? null : measureRun(w.table, w.header, w.rendered),
                  tableTop: w.table.getBoundingClientRect().top + scrollTop,
                  anchorTop: anchor ? anchor.getBoundingClientRect().top + scrollTop : null });
    }
    for (var w = 0; w < pins.length; w++) pins[w].write();
    writeHeaders(headers);
    writeScrollBars(bars);
    for (var v = 0; v < windows.length; v++) {
      if (runs[v].sizes) freezeWindow(windows[v], runs[v].sizes);
      windows[v].runTop = runs[v].anchorTop === null ? runs[v].tableTop + windows[v].runOffset
          : runs[v].anchorTop - rowOffsets(windows[v])[windows[v].first];
      // Just measured with every row in the document: the rows to keep are chosen anew.
      showWindow(windows[v], runs[v].sizes !== null, scrollTop);
    }
    updateTableHeaders(scrollTop);
  }

  // After a change of the tables (a sort, a filter, a list unfolded): measured with the next
  // frame, which lays the page out anyway, instead of laying it out now.
  var relayoutPending = false;
  function scheduleRelayout() {
    if (relayoutPending) return;
    relayoutPending = true;
    window.requestAnimationFrame(function () {
      relayoutPending = false;
      relayout();
    });
  }

  // --- Windowed rows --------------------------------------------------------------------

  // A run of more data rows than this keeps in the document only the rows near the screen:
  // laying out and painting a war's worth of players after every sort or filter key takes
  // the browser far longer than the script's own work. Shorter runs keep all their rows.
  var WINDOW_MIN_ROWS = 200;

  // The rows kept ahead of and behind the screen, in screens: a scroll within the first
  // margin changes nothing, and each change brings in about half a screen of rows.
  var WINDOW_NEEDED = 0.5;
  var WINDOW_KEPT = 1;

  var windows = [];

  // An empty row that stands for rows out of the document: as tall as they would be, so the
  // page keeps its height and the scrollbar its place.
  function spacerRow(columnCount) {
    var row = document.createElement('tr');
    row.className = 'tableSpacer';
    row.setAttribute('aria-hidden', 'true');
    row.style.display = 'none';
    var cell = document.createElement('td');
    cell.colSpan = columnCount;
    cell.style.padding = '0';
    cell.style.border = '0';
    cell.style.background = 'transparent';
    row.appendChild(cell);
    return row;
  }

  // One windowed run: every row it owns (`sorted`: in the order of the last sort; `shown`:
  // those the filter lets through, in that order) and the part of `shown` in the document,
  // between two spacer rows. A row keeps its cells, classes and sort keys out of the document.
  // The columns' widths and each row's height are measured once with every row laid out
  // (at the start and after the window changes width), and kept: a column does not change
  // width with the rows that happen to be in the document.
  function windowRun(table, header, rows) {
    var body = rows[0].parentNode;
    // The table's other rows, numbered around the run for assistive technology, which
    // learns from the numbers how many rows the table has and where the run's rows lie (the
    // floating copy of the header is hidden from it).
    var before = [];
    var after = [];
    var first = rows[0];
    var last = rows[rows.length - 1];
    var place = before;
    for (var r = 0; r < table.rows.length; r++) {
      var row = table.rows[r];
      if (row === first) place = null;
      if (place && !/(^|\s)tableFloatingHeader(\s|$)/.test(row.className)) place.push(row);
      if (row === last) place = after;
    }
    var top = spacerRow(header.cells.length);
    var parity = spacerRow(header.cells.length);
    var bottom = spacerRow(header.cells.length);
    body.insertBefore(top, rows[0]);
    body.insertBefore(bottom, rows[rows.length - 1].nextSibling);
    var w = {
      table: table, header: header, body: body, top: top, parity: parity, bottom: bottom,
      sorted: rows.slice(), shown: rows.slice(), rendered: rows.slice(), first: 0,
      last: rows.length, before: before, after: after, matches: null, heights: new Map(),
      averageHeight: 0, spacing: 0, offsets: null, runOffset: 0, runTop: 0, measuredWidth: -1,
      columns: null, printing: false
    };
    numberOuterRows(w);
    windows.push(w);
    return w;
  }

  function numberOuterRows(w) {
    var count = w.before.length + w.shown.length + w.after.length;
    w.table.setAttribute('aria-rowcount', String(count));
    for (var b = 0; b < w.before.length; b++) {
      w.before[b].setAttribute('aria-rowindex', String(b + 1));
    }
    for (var a = 0; a < w.after.length; a++) {
      w.after[a].setAttribute('aria-rowindex', String(count - w.after.length + a + 1));
    }
  }

  // Every row of `shown` in the document, the columns free: ready to be measured.
  function unfreezeWindow(w) {
    if (w.columns) {
      w.columns.parentNode.removeChild(w.columns);
      w.columns = null;
      w.table.style.tableLayout = '';
      w.table.style.width = '';
    }
    placeRows(w, 0, w.shown.length);
  }

  // Reads what `freezeWindow` keeps, with every row of `rows` laid out.
  function measureRun(table, header, rows) {
    var widths = [];
    for (var c = 0; c < header.cells.length; c++) {
      widths.push(header.cells[c].getBoundingClientRect().width);
    }
    var heights = [];
    var tops = [];
    for (var r = 0; r < rows.length; r++) {
      var box = rows[r].getBoundingClientRect();
      heights.push(box.height);
      tops.push(box.top);
    }
    var tableTop = table.getBoundingClientRect().top;
    return { widths: widths, heights: heights, tops: tops, tableTop: tableTop,
             runOffset: tops.length > 0 ? tops[0] - tableTop : 0 };
  }

  // Keeps the columns at the widths measured and each row's height with the space between
  // rows (a border spacing of the style sheet), then leaves only the rows near the screen.
  function freezeWindow(w, seen) {
    var columns = document.createElement('colgroup');
    var total = 0;
    for (var c = 0; c < seen.widths.length; c++) {
      var column = document.createElement('col');
      column.style.width = seen.widths[c] + 'px';
      columns.appendChild(column);
      total += seen.widths[c];
    }
    w.table.insertBefore(columns, w.table.firstChild);
    w.columns = columns;
    // A fixed layout, which takes the columns' widths as they are: an automatic one would
    // share out a narrow window by the rows in the document. The table is given no more
    // than its columns, and widens by its borders as it needs.
    w.table.style.tableLayout = 'fixed';
    w.table.style.width = total + 'px';
    var spacing = 0;
    for (var r = 0; r + 1 < seen.tops.length; r++) {
      spacing = Math.max(spacing, seen.tops[r + 1] - seen.tops[r] - seen.heights[r]);
    }
    w.spacing = spacing;
    var sum = 0;
    for (var h = 0; h < seen.heights.length; h++) {
      w.heights.set(w.rendered[h], seen.heights[h]);
      sum += seen.heights[h];
    }
    // A row the filter had left out when the rows were measured counts as an average one.
    if (seen.heights.length > 0) w.averageHeight = sum / seen.heights.length;
    w.runOffset = seen.runOffset;
    w.measuredWidth = window.innerWidth;
    w.offsets = null;
  }

  // Where each row of `shown` starts below the run's top, and the run's whole height.
  function rowOffsets(w) {
    if (w.offsets) return w.offsets;
    var offsets = [0];
    for (var r = 0; r < w.shown.length; r++) {
      var height = w.heights.get(w.shown[r]);
      offsets.push(offsets[r] + (height === undefined ? w.averageHeight : height) + w.spacing);
    }
    w.offsets = offsets;
    return offsets;
  }

  // The first row whose bottom lies below `y` (the run's top being 0).
  function rowAt(offsets, y) {
    var low = 0;
    var high = offsets.length - 1;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (offsets[middle + 1] <= y) low = middle + 1; else high = middle;
    }
    return low;
  }

  // Puts shown[from, to) between the spacers, leaving in place the rows that stay (a row
  // with the focus keeps it), and sizes the spacers for the rows left out.
  function placeRows(w, from, to) {
    var wanted = w.shown.slice(from, to);
    var keep = new Set(wanted);
    for (var i = 0; i < w.rendered.length; i++) {
      var old = w.rendered[i];
      if (!keep.has(old) && old.parentNode === w.body) w.body.removeChild(old);
    }
    w.first = from;
    w.last = to;
    var next = placeParity(w).nextSibling;
    for (var r = 0; r < wanted.length; r++) {
      var row = wanted[r];
      var index = String(w.before.length + from + r + 1);
      if (row.getAttribute('aria-rowindex') !== index) row.setAttribute('aria-rowindex', index);
      if (row === next) {
        next = next.nextSibling;
      } else {
        w.body.insertBefore(row, next);
      }
    }
    w.rendered = wanted;
    sizeSpacers(w);
  }

  // The rows keep the even and odd places they have in the whole table, which the style
  // sheet may stripe: a hidden row after the top spacer when the first row's place needs
  // it. Returns the row the first data row follows.
  function placeParity(w) {
    var needed = w.first % 2 === 0;
    if (needed && w.parity.parentNode !== w.body) {
      w.body.insertBefore(w.parity, w.top.nextSibling);
    } else if (!needed && w.parity.parentNode === w.body) {
      w.body.removeChild(w.parity);
    }
    return needed ? w.parity : w.top;
  }

  function sizeSpacers(w) {
    var offsets = w.columns ? rowOffsets(w) : null;
    var count = w.shown.length;
    sizeSpacer(w.top, offsets ? offsets[w.first] - w.spacing : 0, w.first);
    sizeSpacer(w.bottom, offsets ? offsets[count] - offsets[w.last] - w.spacing : 0,
               count - w.last);
  }

  function sizeSpacer(spacer, height, rowCount) {
    setStyle(spacer, 'display', rowCount > 0 ? '' : 'none');
    setStyle(spacer.cells[0], 'height', Math.max(0, height) + 'px');
  }

  // Adds the rows of shown[from, to) that are not in the document yet, above and below
  // those that are (the range touches or overlaps them).
  function extendRows(w, from, to) {
    var firstRow = w.first < w.last ? w.shown[w.first] : w.bottom;
    for (var above = from; above < w.first; above++) addRow(w, above, firstRow);
    for (var below = w.last; below < to; below++) addRow(w, below, w.bottom);
    w.first = Math.min(from, w.first);
    w.last = Math.max(to, w.last);
    placeParity(w);
    w.rendered = w.shown.slice(w.first, w.last);
    sizeSpacers(w);
  }

  function addRow(w, at, before) {
    var row = w.shown[at];
    row.setAttribute('aria-rowindex', String(w.before.length + at + 1));
    w.body.insertBefore(row, before);
  }

  // The place in `shown` of the row in the document that holds the focus, or -1. Such a row
  // stays in the document, with those between it and the screen: taken out, it would drop
  // the focus of a reader who moved through the table's links and then scrolled away.
  function focusedRow(w) {
    var focused = document.activeElement;
    var row = focused && focused !== document.body && focused.closest
        ? focused.closest('tr') : null;
    return row && row.parentNode === w.body ? w.shown.indexOf(row) : -1;
  }

  // Takes out the rows outside shown[from, to), the spacers growing by their height.
  function trimRows(w, from, to) {
    var at = focusedRow(w);
    if (at >= 0) {
      from = Math.min(from, at);
      to = Math.max(to, at + 1);
    }
    from = Math.max(from, w.first);
    to = Math.min(to, w.last);
    if (from >= to) return;
    for (var gone = w.first; gone < w.last; gone++) {
      if (gone < from || gone >= to) w.body.removeChild(w.shown[gone]);
    }
    w.first = from;
    w.last = to;
    placeParity(w);
    w.rendered = w.shown.slice(from, to);
    sizeSpacers(w);
  }

  // The rows of shown that the window and WINDOW_KEPT screens around it hold, for the page
  // scrolled to `scrollTop`.
  function keptRange(w, scrollTop, margin) {
    var offsets = rowOffsets(w);
    var y = scrollTop - w.runTop;
    var screen = window.innerHeight;
    var count = w.shown.length;
    var from = Math.min(count, rowAt(offsets, y - margin * screen));
    var to = Math.min(count, rowAt(offsets, y + (1 + margin) * screen) + 1);
    return { from: from, to: Math.max(from, to) };
  }

  // Keeps the rows around the screen in the document; `changed`: `shown` is new (a sort or
  // a filter), else only the page scrolled to `scrollTop`. Reads no layout: where the run
  // lies was measured, and the offset read before anything changed. While scrolling, rows
  // come in as the screen nears them, and those left behind go a frame later: taking rows
  // out of the document costs the browser more than putting them in, and the two in one
  // scroll event would make it a slow one.
  function showWindow(w, changed, scrollTop) {
    lastScrollTop = scrollTop;
    if (!w.columns || w.printing) return;
    if (changed) w.offsets = null;
    var needed = keptRange(w, scrollTop, WINDOW_NEEDED);
    if (!changed && needed.from >= w.first && needed.to <= w.last) return;
    var kept = keptRange(w, scrollTop, WINDOW_KEPT);
    var at = changed ? -1 : focusedRow(w);
    if (at >= 0) {
      kept.from = Math.min(kept.from, at);
      kept.to = Math.max(kept.to, at + 1);
    }
    if (!changed && kept.from <= w.last && kept.to >= w.first) {
      extendRows(w, kept.from, kept.to);
      scheduleTrim();
    } else {
      placeRows(w, kept.from, kept.to);
    }
  }

  // The scroll offset the rows were last chosen for: reading it anew at the start of a
  // frame, after rows came in, would make the browser lay the page out there and then.
  var lastScrollTop = 0;

  // The rows left behind by scrolling are taken out at the start of the next frame but one,
  // where no scroll event adds rows in the same frame unless the page is still scrolling.
  var trimPending = false;
  function scheduleTrim() {
    if (trimPending) return;
    trimPending = true;
    window.requestAnimationFrame(function () {
      window.requestAnimationFrame(function () {
        trimPending = false;
        for (var i = 0; i < windows.length; i++) {
          var w = windows[i];
          if (!w.columns || w.printing) continue;
          var kept = keptRange(w, lastScrollTop, WINDOW_KEPT);
          trimRows(w, kept.from, kept.to);
        }
      });
    });
  }

  function showWindows(scrollTop) {
    for (var i = 0; i < windows.length; i++) showWindow(windows[i], false, scrollTop);
  }

  // The run sorted anew: `sorted` in the order of `compare`, `shown` filtered the same way.
  function sortWindow(w, compare) {
    var at = new Map();
    for (var i = 0; i < w.sorted.length; i++) at.set(w.sorted[i], i);
    w.sorted.sort(function (a, b) { return compare(a, b) || at.get(a) - at.get(b); });
    filterWindow(w, w.matches);
  }

  // Only the rows `matches` lets through (all when it is null), kept for the next sort;
  // returns how many.
  function filterWindow(w, matches) {
    w.matches = matches;
    w.shown = matches ? w.sorted.filter(matches) : w.sorted.slice();
    numberOuterRows(w);
    if (w.columns) {
      showWindow(w, true, window.pageYOffset || 0);
    } else {
      placeRows(w, 0, w.shown.length);
    }
    return w.shown.length;
  }

  // A printout holds every row the filter lets through.
  function printAllRows(printing) {
    for (var i = 0; i < windows.length; i++) {
      var w = windows[i];
      w.printing = printing;
      if (printing) {
        placeRows(w, 0, w.shown.length);
      } else {
        showWindow(w, true, window.pageYOffset || 0);
      }
    }
  }

  // --- Medal winners ---------------------------------------------------------------------

  // A cell naming many tied winners shows the first ones and a button for the others.
  function foldWinners(cell) {
    addClass(cell, 'winners');
    var names = cellText(cell).split(', ');
    if (names.length <= WINNERS_SHOWN + 1) return;
    var hiddenCount = names.length - WINNERS_SHOWN;
    var shown = document.createElement('span');
    shown.textContent = names.slice(0, WINNERS_SHOWN).join(', ');
    var rest = document.createElement('span');
    rest.className = 'moreWinners';
    rest.textContent = ', ' + names.slice(WINNERS_SHOWN).join(', ');
    rest.hidden = true;
    var toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.className = 'showAllWinners';
    var folded = '\u2026 i ' + hiddenCount + ' innych';
    toggle.textContent = folded;
    toggle.setAttribute('aria-expanded', 'false');
    toggle.addEventListener('click', function () {
      rest.hidden = !rest.hidden;
      toggle.textContent = rest.hidden ? folded : 'zwi\u0144';
      toggle.setAttribute('aria-expanded', rest.hidden ? 'false' : 'true');
      scheduleRelayout();
    });
    while (cell.firstChild) cell.removeChild(cell.firstChild);
    cell.appendChild(shown);
    cell.appendChild(rest);
    cell.appendChild(document.createTextNode(' '));
    cell.appendChild(toggle);
  }

  function foldWinnerLists(table, header, rows) {
    for (var c = 0; c < header.cells.length; c++) {
      if (cellText(header.cells[c]) !== 'Odznaczeni') continue;
      addClass(table, 'winnersTable');
      for (var r = 0; r < rows.length; r++) foldWinners(rows[r].cells[c]);
    }
  }

  // --- Sorting ---------------------------------------------------------------------------

  // Polish collation, made once: a compare of its own per pair of rows would set it up anew.
  var polishOrder = typeof Intl !== 'undefined' && Intl.Collator
      ? new Intl.Collator('pl').compare
      : function (a, b) { return a.localeCompare(b, 'pl'); };

  // What a cell is sorted by: its text and, when the text starts with one, its number.
  function sortKeyOf(text) {
    return { text: text, number: leadingNumber(text) };
  }

  // The order of two keys, first from the lowest: numbers as numbers (a cell without one
  // below every number), text by Polish collation; 0 when they are equal.
  function compareKeys(a, b, numeric) {
    if (!numeric) return polishOrder(a.text, b.text);
    var x = a.number === null ? -Infinity : a.number;
    var y = b.number === null ? -Infinity : b.number;
    return x < y ? -1 : x > y ? 1 : 0;
  }

  // Each row's sort key in a column, read from its cell once. The keys travel with the
  // rows' contents (see `sortRun`).
  function sortKey(cache, row, column) {
    var keys = cache.get(row);
    if (!keys) {
      keys = [];
      cache.set(row, keys);
    }
    if (!keys[column]) {
      keys[column] = sortKeyOf(cellText(row.cells[column]));
    }
    return keys[column];
  }

  // What a data row shows: its cells' children, whether the filter hides it, its keys.
  function takeContents(row, cache) {
    var cells = [];
    for (var c = 0; c < row.cells.length; c++) {
      var nodes = [];
      var cell = row.cells[c];
      while (cell.firstChild) nodes.push(cell.removeChild(cell.firstChild));
      cells.push(nodes);
    }
    return { cells: cells, display: row.style.display, keys: cache.get(row) };
  }

  function putContents(row, contents, cache) {
    for (var c = 0; c < contents.cells.length; c++) {
      var nodes = contents.cells[c];
      for (var n = 0; n < nodes.length; n++) row.cells[c].appendChild(nodes[n]);
    }
    setStyle(row, 'display', contents.display);
    if (contents.keys) {
      cache.set(row, contents.keys);
    } else {
      cache.delete(row);
    }
  }

  // The rows stay where they are and keep their cells, classes and styles: what each row
  // shows moves to the row in its place of the new order, so the browser lays out new cell
  // contents but builds no rows or cells anew, and restyles none.
  function sortRun(run, column, numeric, descending, cache) {
    var keys = [];
    for (var i = 0; i < run.length; i++) {
      var key = sortKey(cache, run[i], column);
      keys.push({ row: run[i], text: key.text, number: key.number, at: i });
    }
    keys.sort(function (a, b) {
      var order = compareKeys(a, b, numeric);
      if (descending) order = -order;
      return order !== 0 ? order : a.at - b.at;
    });
    // Everything that moves is taken out first: a row may give its contents to a row
    // above it and take those of a row below.
    var contents = [];
    for (var t = 0; t < run.length; t++) {
      contents.push(keys[t].at === t ? null : takeContents(keys[t].row, cache));
    }
    for (var p = 0; p < run.length; p++) {
      if (contents[p] !== null) putContents(run[p], contents[p], cache);
    }
  }

  // Shows the order on every header row of the table (the floating copy too).
  function markSortedColumn(headerRows, column, descending) {
    for (var r = 0; r < headerRows.length; r++) {
      var cells = headerRows[r].cells;
      for (var c = 0; c < cells.length; c++) {
        var mark = cells[c].querySelector('span.sortMark');
        if (c !== column) {
          if (mark) mark.parentNode.removeChild(mark);
          cells[c].removeAttribute('aria-sort');
          continue;
        }
        if (!mark) {
          mark = document.createElement('span');
          mark.className = 'sortMark';
          mark.setAttribute('aria-hidden', 'true');
          cells[c].appendChild(mark);
        }
        mark.textContent = descending ? ' \u25bc' : ' \u25b2';
        cells[c].setAttribute('aria-sort', descending ? 'descending' : 'ascending');
      }
    }
  }

  // Puts the header cell's content into a button, which Tab reaches and Enter or Space
  // presses; a click anywhere in the cell sorts as well.
  function makeSortButton(cell, focusable) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'sortButton';
    while (cell.firstChild) button.appendChild(cell.firstChild);
    cell.appendChild(button);
    if (!focusable) button.tabIndex = -1;
    if (cell.tagName.toLowerCase() === 'td') cell.setAttribute('role', 'columnheader');
    cell.title = 'Kliknij, aby posortowa\u0107';
  }

  function makeTableSortable(table, header, runs, numeric) {
    var headerRows = [header];
    var floating = table.querySelector('tr.tableFloatingHeader');
    if (floating) headerRows.push(floating);
    var keyCache = new Map();
    var sortBy = function (column) {
      var order;
      if (table.getAttribute('data-sort-column') === String(column)) {
        order = table.getAttribute('data-sort-order') === 'asc' ? 'desc' : 'asc';
      } else {
        order = numeric[column] ? 'desc' : 'asc';
      }
      var descending = order === 'desc';
      var compareRows = function (a, b) {
        var found = compareKeys(sortKey(keyCache, a, column), sortKey(keyCache, b, column),
                                numeric[column]);
        return descending ? -found : found;
      };
      for (var i = 0; i < runs.length; i++) {
        if (runs[i].window) {
          sortWindow(runs[i].window, compareRows);
        } else {
          sortRun(runs[i], column, numeric[column], descending, keyCache);
        }
      }
      table.setAttribute('data-sort-column', String(column));
      table.setAttribute('data-sort-order', order);
      markSortedColumn(headerRows, column, order === 'desc');
      if (!allWindowed(runs)) scheduleRelayout();
    };
    for (var r = 0; r < headerRows.length; r++) {
      var cells = headerRows[r].cells;
      for (var c = 0; c < cells.length; c++) {
        makeSortButton(cells[c], headerRows[r] === header);
        cells[c].addEventListener('click', sortBy.bind(null, c));
      }
    }
    markInitialOrder(table, header, headerRows, runs, numeric);
  }

  // The column the analyzer ordered the table by, highest first, when the rows show it.
  function markInitialOrder(table, header, headerRows, runs, numeric) {
    for (var i = 0; i < INITIAL_ORDER.length; i++) {
      if (!isTable(table, INITIAL_ORDER[i].id)) continue;
      var column = columnNamed(header, INITIAL_ORDER[i].column);
      if (column < 0 || !numeric[column]) return;
      var rows = allRows(runs);
      for (var r = 1; r < rows.length; r++) {
        var above = leadingNumber(cellText(rows[r - 1].cells[column]));
        if (above < leadingNumber(cellText(rows[r].cells[column]))) return;
      }
      table.setAttribute('data-sort-column', String(column));
      table.setAttribute('data-sort-order', 'desc');
      markSortedColumn(headerRows, column, true);
      return;
    }
  }

  function columnNamed(header, name) {
    for (var c = 0; c < header.cells.length; c++) {
      var button = header.cells[c].querySelector('button.sortButton');
      if (cellText(button || header.cells[c]) === name) return c;
    }
    return -1;
  }

  // --- Filter ----------------------------------------------------------------------------

  // Lower case without the marks of Polish letters, so that "LOSZ" finds "\u0141\u00f3sz".
  function folded(text) {
    var lower = text.toLowerCase().replace(/\u0142/g, 'l');
    return lower.normalize ? lower.normalize('NFD').replace(/[\u0300-\u036f]/g, '') : lower;
  }

  // Whether a cell's text holds what was typed, already folded.
  function foldedHolds(text, wanted) {
    return folded(text).indexOf(wanted) >= 0;
  }

  function addFilter(table, header, runs, filterSpec, filterNumber) {
    var columns = [];
    for (var i = 0; i < filterSpec.columns.length; i++) {
      var column = columnNamed(header, filterSpec.columns[i]);
      if (column >= 0) columns.push(column);
    }
    if (columns.length === 0) return;
    var box = document.createElement('div');
    box.className = 'tableFilter';
    var input = document.createElement('input');
    input.type = 'search';
    input.id = 'tableFilter' + filterNumber;
    input.autocomplete = 'off';
    var label = document.createElement('label');
    label.htmlFor = input.id;
    label.textContent = filterSpec.label + ' ';
    var count = document.createElement('span');
    count.className = 'filterCount';
    count.setAttribute('role', 'status');
    box.appendChild(label);
    box.appendChild(input);
    box.appendChild(document.createTextNode(' '));
    box.appendChild(count);
    var outer = table.parentNode;
    outer.parentNode.insertBefore(box, outer);

    var apply = function () {
      var wanted = folded(input.value.replace(/^\s+|\s+$/g, ''));
      var matches = function (row) {
        for (var k = 0; k < columns.length; k++) {
          if (foldedHolds(cellText(row.cells[columns[k]]), wanted)) return true;
        }
        return false;
      };
      var shown = 0;
      for (var i = 0; i < runs.length; i++) {
        if (runs[i].window) {
          shown += filterWindow(runs[i].window, wanted === '' ? null : matches);
          continue;
        }
        for (var r = 0; r < runs[i].length; r++) {
          var match = wanted === '' || matches(runs[i][r]);
          runs[i][r].style.display = match ? '' : 'none';
          if (match) shown++;
        }
      }
      count.textContent = 'wierszy: ' + shown + ' z ' + total;
      if (!allWindowed(runs)) scheduleRelayout();
    };
    input.addEventListener('input', apply);
    var total = allRows(runs).length;
    count.textContent = 'wierszy: ' + total + ' z ' + total;
  }

  // --- Replay links ----------------------------------------------------------------------

  // Siege entries link to oblegi_NAME/REPORT.html; the replay page is graficzne_NAME/REPORT.html.
  function addReplayLinks() {
    var links = document.querySelectorAll('div.moj_nor a[href]');
    for (var i = 0; i < links.length; i++) {
      var match = /^oblegi_(.+)\/([^\/]+)\.html$/.exec(links[i].getAttribute('href'));
      if (!match) continue;
      var replay = document.createElement('a');
      replay.href = 'graficzne_' + match[1] + '/' + match[2] + '.html';
      replay.className = 'replayLink';
      replay.textContent = 'odtw\u00f3rz';
      var after = links[i].nextSibling;
      links[i].parentNode.insertBefore(document.createTextNode(' ('), after);
      links[i].parentNode.insertBefore(replay, after);
      links[i].parentNode.insertBefore(document.createTextNode(')'), after);
    }
  }

  // --- Start -----------------------------------------------------------------------------

  function prepareTable(table, tableNumber, header, runs) {
    if (!header) return null;
    var rows = allRows(runs);
    var numeric = numericColumns(rows, header.cells.length);
    alignColumns(rows, numeric);
    foldWinnerLists(table, header, rows);
    var pin = pinLeadingColumns(table, tableNumber, header, rows, numeric);
    if (runs.length > 0) makeTableSortable(table, header, runs, numeric);
    for (var i = 0; i < FILTERS.length; i++) {
      if (isTable(table, FILTERS[i].id)) {
        addFilter(table, header, runs, FILTERS[i], tableNumber);
      }
    }
    return pin;
  }

  // The long runs are measured as the browser laid the page out while reading it, before
  // the script changes anything (a change would have the browser lay out every row again),
  // and then most of their rows leave the document: the first frame lays out and paints a
  // short table.
  function takeOutLongRuns(tables, headers, runs) {
    var long = [];
    for (var t = 0; t < tables.length; t++) {
      for (var r = 0; r < runs[t].length; r++) {
        if (runs[t][r].length > WINDOW_MIN_ROWS) long.push({ table: t, run: runs[t][r] });
      }
    }
    if (long.length === 0) return;
    var scrollTop = window.pageYOffset || 0;
    var seen = [];
    for (var m = 0; m < long.length; m++) {
      seen.push(measureRun(tables[long[m].table], headers[long[m].table], long[m].run));
    }
    for (var i = 0; i < long.length; i++) {
      var w = windowRun(tables[long[i].table], headers[long[i].table], long[i].run);
      long[i].run.window = w;
      freezeWindow(w, seen[i]);
      w.runTop = seen[i].tableTop + scrollTop + w.runOffset;
      showWindow(w, true, scrollTop);
    }
  }

  if (inNode) {
    module.exports = { leadingNumber: leadingNumber, sortKeyOf: sortKeyOf,
                       compareKeys: compareKeys, folded: folded, foldedHolds: foldedHolds };
    return;
  }

  addBaseRules();

  document.addEventListener('DOMContentLoaded', function () {
    var tables = document.querySelectorAll('table');
    var headers = [];
    var runs = [];
    for (var t = 0; t < tables.length; t++) {
      headers.push(headerRowOf(tables[t]));
      runs.push(headers[t] ? dataRuns(tables[t], headers[t]) : []);
    }
    takeOutLongRuns(tables, headers, runs);
    // Everything else is changed before anything is measured, and measured once the browser
    // has laid the page out on its own: nothing below forces a layout.
    for (var w = 0; w < tables.length; w++) wrapTable(tables[w]);
    for (var s = 0; s < tables.length; s++) {
      var pin = prepareTable(tables[s], s, headers[s], runs[s]);
      if (pin) pins.push(pin);
    }
    addReplayLinks();
    window.addEventListener('scroll', function () {
      var scrollTop = window.pageYOffset || 0;
      showWindows(scrollTop);
      updateTableHeaders(scrollTop);
    }, { passive: true });
    window.addEventListener('beforeprint', function () { printAllRows(true); });
    window.addEventListener('afterprint', function () { printAllRows(false); });
    window.addEventListener('resize', scheduleRelayout);
    // A change of the page's height or of a long table's box (a list unfolded, a filter, the
    // fonts arriving) moves the tables: measured again with the next frame. Not within the
    // observer's own call: what relayout writes may resize what is observed, which the
    // browser would report as an error of the page. Observing starts with a first report
    // after the first layout.
    if (window.ResizeObserver) {
      var observer = new ResizeObserver(scheduleRelayout);
      observer.observe(document.body);
      for (var f = 0; f < floatingHeaders.length; f++) observer.observe(floatingHeaders[f].wrapper);
    } else {
      scheduleRelayout();
    }
  });
}());
