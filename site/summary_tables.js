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
  // top of the window but not below the table's end; nothing is measured here.
  function updateTableHeaders() {
    var scrollTop = window.pageYOffset || 0;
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
    for (var m = 0; m < pins.length; m++) pins[m].measure();
    var headers = readHeaders();
    var bars = readScrollBars();
    for (var w = 0; w < pins.length; w++) pins[w].write();
    writeHeaders(headers);
    writeScrollBars(bars);
    updateTableHeaders();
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
      var current = dataRuns(table, header);
      for (var i = 0; i < current.length; i++) {
        sortRun(current[i], column, numeric[column], order === 'desc', keyCache);
      }
      table.setAttribute('data-sort-column', String(column));
      table.setAttribute('data-sort-order', order);
      markSortedColumn(headerRows, column, order === 'desc');
      scheduleRelayout();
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

  function addFilter(table, header, filterSpec, filterNumber) {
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
      var rows = allRows(dataRuns(table, header));
      var shown = 0;
      for (var r = 0; r < rows.length; r++) {
        var match = wanted === '';
        for (var k = 0; !match && k < columns.length; k++) {
          match = foldedHolds(cellText(rows[r].cells[columns[k]]), wanted);
        }
        rows[r].style.display = match ? '' : 'none';
        if (match) shown++;
      }
      count.textContent = 'wierszy: ' + shown + ' z ' + rows.length;
      scheduleRelayout();
    };
    input.addEventListener('input', apply);
    var total = allRows(dataRuns(table, header)).length;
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

  function prepareTable(table, tableNumber) {
    var header = headerRowOf(table);
    if (!header) return null;
    var runs = dataRuns(table, header);
    var rows = allRows(runs);
    var numeric = numericColumns(rows, header.cells.length);
    alignColumns(rows, numeric);
    foldWinnerLists(table, header, rows);
    var pin = pinLeadingColumns(table, tableNumber, header, rows, numeric);
    if (runs.length > 0) makeTableSortable(table, header, runs, numeric);
    for (var i = 0; i < FILTERS.length; i++) {
      if (isTable(table, FILTERS[i].id)) {
        addFilter(table, header, FILTERS[i], tableNumber);
      }
    }
    return pin;
  }

  if (inNode) {
    module.exports = { leadingNumber: leadingNumber, sortKeyOf: sortKeyOf,
                       compareKeys: compareKeys, folded: folded, foldedHolds: foldedHolds };
    return;
  }

  addBaseRules();

  document.addEventListener('DOMContentLoaded', function () {
    // Everything is changed before anything is measured, and measured once the browser has
    // laid the page out on its own: nothing here forces a layout.
    var tables = document.querySelectorAll('table');
    for (var t = 0; t < tables.length; t++) wrapTable(tables[t]);
    for (var s = 0; s < tables.length; s++) {
      var pin = prepareTable(tables[s], s);
      if (pin) pins.push(pin);
    }
    addReplayLinks();
    window.addEventListener('scroll', updateTableHeaders, { passive: true });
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
