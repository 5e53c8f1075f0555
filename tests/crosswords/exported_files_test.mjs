// Every shipped puzzle exported as ipuz and as JPZ and read back by an independent crossword
// parser (@xwordly/xword-parser): the grid's size, every cell's kind and solution, both entries,
// the title and the author, each against the quotation list the puzzles were built from.
//   node exported_files_test.mjs PROGRAM LIST PLAY_FILE PARSER_FOLDER WORK_FOLDER
import assert from 'node:assert';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const [program, listFile, playFile, parserFolder, work] = process.argv.slice(2);
// Found in the folder the parser was installed into, not beside this file.
const fromParserFolder = createRequire(path.join(parserFolder, 'package.json'));
// The package's ES module build (its CommonJS entry does not load under this package's type).
const parser = await import(path.join(parserFolder, 'node_modules/@xwordly/xword-parser/dist/index.mjs'));
const { XMLParser } = fromParserFolder('fast-xml-parser');

// The list's puzzles and its author, as the build read them.
function readList(text) {
  const list = { author: '', puzzles: [] };
  let puzzle = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('#')) continue;
    const match = line.match(/^(\w+):\s*(.*?)\s*$/);
    if (!match) {
      puzzle = null;
      continue;
    }
    if (match[1] === 'author') {
      list.author = match[2];
      continue;
    }
    if (!puzzle) list.puzzles.push((puzzle = {}));
    puzzle[match[1]] = match[2];
  }
  return list;
}

const list = readList(fs.readFileSync(listFile, 'utf8'));
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
execFileSync(program, ['--export', playFile, 'all', work]);
execFileSync(program, ['--export', playFile, 'all', work, '--format', 'jpz']);

const sorted = (letters) => [...letters].sort().join('');
const digits = String(list.puzzles.length).length;
let checked = 0;

// What a cell is, from the raw forms the formats give: open, block, given or none.
function checkPuzzle(number, puzzle, cells, entries, meta) {
  const name = `puzzle ${number}`;
  const quotation = puzzle.quotation.toUpperCase();
  const phrase = puzzle.phrase.replace(/ /g, '');
  assert.strictEqual(meta.title, puzzle.description, name);
  assert.strictEqual(meta.author, list.author, name);
  const width = cells[0].length;
  const height = cells.length;
  // The quotation rows: as many as hold no missing cell and no given letter.
  let rows = 0;
  while (rows < height && cells[rows].every((c) => c.kind !== 'none' && !(c.kind === 'given' && /[A-Z]/.test(c.solution)))) rows++;
  assert.ok(rows === 3 || rows === 4, `${name}: ${rows} quotation rows`);
  assert.strictEqual(height, 2 * rows + 1 + Math.ceil(phrase.length / width), `${name}: height`);
  const read = cells.slice(0, rows).map((row) => row.map((c) => (c.kind === 'block' ? ' ' : c.solution)).join('').trim().replace(/ +/g, ' ')).filter((r) => r).join(' ');
  assert.strictEqual(read, quotation, `${name}: quotation rows`);
  for (const row of cells.slice(0, rows)) {
    for (const c of row) {
      if (c.kind === 'block') continue;
      assert.strictEqual(c.kind, /[A-Z]/.test(c.solution) ? 'open' : 'given', `${name}: ${c.solution}`);
    }
  }
  // The letter rows: locked letters, each column's quotation letters among them, the phrase's
  // letters the rest.
  let bank = '';
  for (let x = 0; x < width; x++) {
    let column = '';
    let quoted = '';
    for (let y = 0; y < rows; y++) {
      const c = cells[rows + y][x];
      assert.ok(c.kind === 'given' || c.kind === 'none', `${name}: letter row cell ${c.kind}`);
      if (c.kind === 'given') column += c.solution;
      if (cells[y][x].kind !== 'block') quoted += cells[y][x].solution;
    }
    let rest = column;
    for (const letter of quoted) {
      assert.ok(rest.includes(letter), `${name}: column ${x + 1} lacks ${letter}`);
      rest = rest.replace(letter, '');
    }
    bank += column;
  }
  assert.strictEqual(sorted(bank), sorted(quotation.replace(/ /g, '') + phrase), `${name}: letter rows`);
  assert.ok(cells[2 * rows].every((c) => c.kind === 'none'), `${name}: the spacer row`);
  const typed = cells.slice(2 * rows + 1).flat();
  assert.strictEqual(typed.filter((c) => c.kind === 'open').map((c) => c.solution).join(''), phrase, `${name}: phrase`);
  assert.ok(typed.every((c) => c.kind === 'open' || c.kind === 'none'), `${name}: phrase row kinds`);
  // The two entries.
  assert.deepStrictEqual(entries.map((e) => e.text), [puzzle.description, 'The letters which are left over will ' + puzzle.completion], name);
  assert.strictEqual(entries[0].cells, quotation.replace(/ /g, '').length, `${name}: quotation entry`);
  assert.strictEqual(entries[1].cells, phrase.length, `${name}: phrase entry`);
  checked++;
}

list.puzzles.forEach((puzzle, index) => {
  const number = index + 1;
  const base = path.join(work, `classics-${String(number).padStart(digits, '0')}`);

  const ipuzText = fs.readFileSync(base + '.ipuz', 'utf8');
  const unified = parser.parse(ipuzText, { filename: 'puzzle.ipuz' });
  const raw = parser.parseIpuz(ipuzText);
  assert.deepStrictEqual(raw.kind, ['http://ipuz.org/crossword#1', 'http://olvarine.org/ipuz/dropquote#1']);
  assert.strictEqual(raw.block, '#');
  assert.strictEqual(raw.empty, 0);
  const ipuzCells = raw.puzzle.map((row, y) => row.map((c, x) => ({
    kind: c.type === 'null' ? 'none' : c.type === 'block' ? 'block' : c.value !== undefined ? 'given' : 'open',
    solution: unified.grid.cells[y][x].solution,
  })));
  assert.strictEqual(unified.grid.height, ipuzCells.length);
  assert.strictEqual(unified.grid.width, ipuzCells[0].length);
  checkPuzzle(number, puzzle, ipuzCells,
    raw.clues.Across.map((c) => ({ text: c.text, cells: c.cells.length })),
    { title: unified.title, author: unified.author });
  // Clue coordinates count from 1, as (column, row), and start at the numbered cell.
  for (const clue of raw.clues.Across) {
    const [x, y] = clue.cells[0];
    assert.strictEqual(unified.grid.cells[y - 1][x - 1].number, clue.number);
  }

  const jpzText = fs.readFileSync(base + '.jpz', 'utf8');
  const jpz = parser.parse(jpzText, { filename: 'puzzle.jpz' });
  assert.strictEqual(parser.parseJpz(jpzText).across.length, 2);
  const xml = new XMLParser({ ignoreAttributes: false, attributeNamePrefix: '' }).parse(jpzText);
  const crossword = xml['crossword-compiler-applet']['rectangular-puzzle'].crossword;
  const types = {};
  for (const cell of crossword.grid.cell) types[`${cell.x},${cell.y}`] = cell.type;
  const jpzCells = jpz.grid.cells.map((row, y) => row.map((c, x) => {
    const type = types[`${x + 1},${y + 1}`];
    return {
      kind: type === 'void' ? 'none' : type === 'block' ? 'block' : type === 'clue' ? 'given' : 'open',
      solution: c.solution,
    };
  }));
  const words = Object.fromEntries(crossword.word.map((w) => [w.id, [].concat(w.cells).length]));
  checkPuzzle(number, puzzle, jpzCells,
    jpz.clues.across.map((c) => ({ text: c.text, cells: words[String(c.number)] })),
    { title: jpz.title, author: jpz.author });
});
assert.strictEqual(checked, 2 * list.puzzles.length);
console.log(`${list.puzzles.length} puzzles, as ipuz and as JPZ, read back as they were written`);
