// The summary page's own script, plain DOM code that works from the disk without the
// network. Kept to ASCII: the page is ISO-8859-2, and the letters it shows are escapes.
//
// 1. Floating header: the ready handler wraps each long table, puts a hidden clone of its
//    header row (row 1; row 0 is the title) in front of it, and UpdateTableHeaders shows
//    the clone at the top of the visible part of the table.
// 2. Sorting: a click on a column's header sorts the rows of every table by that column
//    (numbers as numbers, text by Polish collation), a second click reverses the order.
// 3. Replay links: each siege entry gets a link to its replay page beside its link.
function UpdateTableHeaders() {
  var scrollTop = window.pageYOffset || document.documentElement.scrollTop || 0;
  var wrappers = document.querySelectorAll('div.divTableWithFloatingHeader');
  for (var w = 0; w < wrappers.length; w++) {
    var wrapper = wrappers[w];
    var floating = wrapper.querySelector('tr.tableFloatingHeader');
    var original = wrapper.querySelector('tr.tableFloatingHeaderOriginal');
    if (!floating || !original) continue;
    var top = wrapper.getBoundingClientRect().top + scrollTop;
    var height = wrapper.offsetHeight;
    if (scrollTop > top && scrollTop < top + height) {
      floating.style.visibility = 'visible';
      var limit = height - floating.offsetHeight;
      floating.style.top = Math.min(scrollTop - top, limit) + 'px';
      var from = original.children;
      var to = floating.children;
      for (var c = 0; c < from.length && c < to.length; c++) {
        to[c].style.width = window.getComputedStyle(from[c]).width;
      }
      floating.style.width = wrapper.offsetWidth + 'px';
    } else {
      floating.style.visibility = 'hidden';
      floating.style.top = '0px';
    }
  }
}

// The row that names the columns: the last row of the table's head, or else the first row
// (the second one when the first is a title spanning the table).
function sortHeaderRow(table) {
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
function sortableRuns(table, header) {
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

function sortCellText(row, column) {
  return row.cells[column].textContent.replace(/^\s+|\s+$/g, '');
}

// A leading number such as 12, -3, 4.5 or 37% (the rest of the cell does not count).
function sortNumber(text) {
  var match = /^-?\d+(?:[.,]\d+)?/.exec(text);
  return match ? parseFloat(match[0].replace(',', '.')) : null;
}

function sortRun(run, column, descending) {
  var keys = [];
  var numeric = true;
  for (var i = 0; i < run.length; i++) {
    var text = sortCellText(run[i], column);
    var number = sortNumber(text);
    if (text !== '' && number === null) numeric = false;
    keys.push({ row: run[i], text: text, number: number, at: i });
  }
  keys.sort(function (a, b) {
    var order;
    if (numeric) {
      var x = a.number === null ? -Infinity : a.number;
      var y = b.number === null ? -Infinity : b.number;
      order = x < y ? -1 : x > y ? 1 : 0;
    } else {
      order = a.text.localeCompare(b.text, 'pl');
    }
    if (descending) order = -order;
    return order !== 0 ? order : a.at - b.at;
  });
  var last = run[run.length - 1];
  var parent = last.parentNode;
  var anchor = last.nextSibling;
  for (var k = 0; k < keys.length; k++) parent.insertBefore(keys[k].row, anchor);
}

// Shows the order on every header row of the table (the floating clone too).
function markSortedColumn(rows, column, descending) {
  for (var r = 0; r < rows.length; r++) {
    var cells = rows[r].cells;
    for (var c = 0; c < cells.length; c++) {
      var mark = cells[c].querySelector('span.sortMark');
      if (c !== column) {
        if (mark) mark.parentNode.removeChild(mark);
        continue;
      }
      if (!mark) {
        mark = document.createElement('span');
        mark.className = 'sortMark';
        cells[c].appendChild(mark);
      }
      mark.textContent = descending ? ' \u25bc' : ' \u25b2';
    }
  }
}

function makeTableSortable(table) {
  var header = sortHeaderRow(table);
  if (!header || sortableRuns(table, header).length === 0) return;
  var headerRows = [header];
  var floating = table.querySelector('tr.tableFloatingHeader');
  if (floating) headerRows.push(floating);
  var sortBy = function (column) {
    var descending = table.getAttribute('data-sort-column') === String(column) &&
                     table.getAttribute('data-sort-order') === 'asc';
    var runs = sortableRuns(table, header);
    for (var i = 0; i < runs.length; i++) sortRun(runs[i], column, descending);
    table.setAttribute('data-sort-column', String(column));
    table.setAttribute('data-sort-order', descending ? 'desc' : 'asc');
    markSortedColumn(headerRows, column, descending);
    UpdateTableHeaders();
  };
  for (var r = 0; r < headerRows.length; r++) {
    var cells = headerRows[r].cells;
    for (var c = 0; c < cells.length; c++) {
      cells[c].style.cursor = 'pointer';
      cells[c].title = 'Kliknij, aby posortowa\u0107';
      cells[c].addEventListener('click', sortBy.bind(null, c));
    }
  }
}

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

document.addEventListener('DOMContentLoaded', function () {
  var tables = document.querySelectorAll('table.tableWithFloatingHeader');
  for (var t = 0; t < tables.length; t++) {
    var table = tables[t];
    var wrapper = document.createElement('div');
    wrapper.className = 'divTableWithFloatingHeader';
    wrapper.style.position = 'relative';
    table.parentNode.insertBefore(wrapper, table);
    wrapper.appendChild(table);
    if (table.rows.length < 2) continue;
    var original = table.rows[1];
    var floating = original.cloneNode(true);
    original.parentNode.insertBefore(floating, original);
    floating.className = 'tableFloatingHeader';
    floating.style.position = 'absolute';
    floating.style.top = '0px';
    floating.style.left = table.offsetLeft + 'px';
    floating.style.visibility = 'hidden';
    original.className = 'tableFloatingHeaderOriginal';
  }
  var all = document.querySelectorAll('table');
  for (var s = 0; s < all.length; s++) makeTableSortable(all[s]);
  addReplayLinks();
  UpdateTableHeaders();
  window.addEventListener('scroll', UpdateTableHeaders);
  window.addEventListener('resize', UpdateTableHeaders);
});
