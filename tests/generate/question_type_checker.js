// An independent check of the typed question generators, run by node.
// Reads one JSON record a line: {type, choices, sheet, unique, expression, prompt, answer,
// fullText}, choices being the positions of the type's own choices (an empty list for none).
// Checks every question against its type's rule (ranges, carrying and borrowing worked out digit
// by digit with the carry passed on, running results, the answer), every sheet as a whole (no
// repeats when asked, half of the 加减法竖式 questions regrouping), and that the questions seen
// cover the questions the rule allows. Prints one line per fault and a summary line last.

'use strict';

// Column by column from the ones, passing the carry on: which columns carry.
function carryColumns(a, b) {
  const da = String(a).split('').reverse().map(Number);
  const db = String(b).split('').reverse().map(Number);
  const columns = [];
  let carry = 0;
  for (let i = 0; i < Math.max(da.length, db.length); i++) {
    const sum = (da[i] || 0) + (db[i] || 0) + carry;
    carry = sum >= 10 ? 1 : 0;
    columns.push(carry === 1);
  }
  return columns;
}

// Column by column from the ones, passing the borrow on: which columns borrow (a >= b).
function borrowColumns(a, b) {
  const da = String(a).split('').reverse().map(Number);
  const db = String(b).split('').reverse().map(Number);
  const columns = [];
  let borrow = 0;
  for (let i = 0; i < da.length; i++) {
    const top = da[i] - borrow;
    borrow = top < (db[i] || 0) ? 1 : 0;
    columns.push(borrow === 1);
  }
  return columns;
}

const within = (x, lo, hi) => Number.isInteger(x) && x >= lo && x <= hi;
const running = (n, ops) => {
  const out = [];
  let v = n[0];
  for (let i = 1; i < n.length; i++) {
    v = ops[i - 1] === '+' ? v + n[i] : v - n[i];
    out.push(v);
  }
  return out;
};
const oneOfEach = (ops) => ops.length === 2 && ops.includes('+') && ops.includes('-');
// Whether some number is added and then taken away at once, or taken away and then added
// ("5+5-5", "4-3+3"), the first number being one that is added ("8-8+7").
const undoes = (n, ops) => {
  const signs = ['+', ...ops];
  for (let i = 1; i < n.length; i++)
    if (n[i] === n[i - 1] && signs[i] !== signs[i - 1]) return true;
  return false;
};

// The rules, one per type: a question as numbers and operators -> allowed or not.
const rules = {
  'add2': (n, o) => n.length === 2 && o[0] === '+' && n.every((x) => within(x, 10, 99)) &&
      !carryColumns(n[0], n[1]).includes(true),
  'add2-carry': (n, o) => n.length === 2 && o[0] === '+' && n.every((x) => within(x, 10, 99)) &&
      carryColumns(n[0], n[1])[0] && n[0] + n[1] <= 100,
  'sub2': (n, o) => n.length === 2 && o[0] === '-' && within(n[1], 10, 99) && n[1] < n[0] &&
      n[0] <= 99 && !borrowColumns(n[0], n[1]).includes(true),
  'sub2-borrow': (n, o) => n.length === 2 && o[0] === '-' && within(n[1], 10, 99) &&
      n[1] < n[0] && n[0] <= 99 && borrowColumns(n[0], n[1])[0],
  'add3': (n, o) => n.length === 3 && o.every((x) => x === '+') &&
      n.every((x) => within(x, 1, 99)) && n.filter((x) => x >= 10).length >= 2 &&
      n[0] + n[1] + n[2] <= 100,
  'sub3': (n, o) => n.length === 3 && o.every((x) => x === '-') && within(n[0], 10, 99) &&
      within(n[1], 1, 99) && within(n[2], 1, 99) && running(n, o).every((v) => v >= 0),
  'addsub3': (n, o) => n.length === 3 && oneOfEach(o) && n.every((x) => within(x, 1, 99)) &&
      running(n, o).every((v) => within(v, 0, 100)),
  'addsub-vertical': (n, o) => n.length === 2 && n.every((x) => within(x, 10, 99)) &&
      (o[0] === '+' ? n[0] + n[1] <= 100 : o[0] === '-' && n[0] >= n[1]),
  'mix10': (n, o) => n.length === 3 && oneOfEach(o) && n.every((x) => within(x, 1, 9)) &&
      running(n, o).every((v) => within(v, 0, 10)) && !undoes(n, o),
};
rules['add3-vertical'] = rules['add3'];
// 十几加几、十几减几: 10 to 19 and 1 to 9, no column carries or borrows, the result 10 to 19.
rules['g1-teen'] = (n, o) => n.length === 2 && within(n[0], 10, 19) && within(n[1], 1, 9) &&
    (o[0] === '+' ? !carryColumns(n[0], n[1]).includes(true)
                  : o[0] === '-' && !borrowColumns(n[0], n[1]).includes(true)) &&
    within(running(n, o).pop(), 10, 19);

// 20以内进位加法: 2 to 9 plus 2 to 9, at least 11. Its choice, by the first addend: 9加几,
// 8、7、6加几, 5、4、3、2加几, any.
const firstAddends = [[9], [6, 7, 8], [2, 3, 4, 5], [2, 3, 4, 5, 6, 7, 8, 9]];
rules['g1-add20'] = (n, o, c) => n.length === 2 && o[0] === '+' && within(n[1], 2, 9) &&
    firstAddends[c[0]].includes(n[0]) && n[0] + n[1] >= 11 && carryColumns(n[0], n[1])[0];
// 20以内退位减法: 11 to 18 take away 2 to 9, the ones borrow, the result 2 to 9. Its choice, by
// the number taken away: 9, 8/7/6, 5/4/3/2, any.
const subtrahends = [[9], [6, 7, 8], [2, 3, 4, 5], [2, 3, 4, 5, 6, 7, 8, 9]];
rules['g1-sub20'] = (n, o, c) => n.length === 2 && o[0] === '-' && within(n[0], 11, 18) &&
    subtrahends[c[0]].includes(n[1]) && borrowColumns(n[0], n[1])[0] &&
    within(n[0] - n[1], 2, 9);
// 整十数加减: multiples of ten 10 to 90, the result 0 to 100.
const tens = (x) => within(x, 10, 90) && x % 10 === 0;
rules['g1-tens'] = (n, o) => n.length === 2 && (o[0] === '+' || o[0] === '-') && tens(n[0]) &&
    tens(n[1]) && within(running(n, o).pop(), 0, 100);
// 两位数加减一位数和整十数: 10 to 99 and 1 to 9 or a multiple of ten, the result 0 to 100. Its
// choice: any, no column carries or borrows, some column does.
rules['g1-2d1d'] = (n, o, c) => {
  if (n.length !== 2 || !within(n[0], 10, 99) || !(within(n[1], 1, 9) || tens(n[1]))) return false;
  if (!(o[0] === '+' || o[0] === '-') || !within(running(n, o).pop(), 0, 100)) return false;
  const regroup = (o[0] === '+' ? carryColumns(n[0], n[1]) : borrowColumns(n[0], n[1])).includes(true);
  return c[0] === 0 || regroup === (c[0] === 2);
};

const regroups = (n, o) => o[0] === '+' ? carryColumns(n[0], n[1]).includes(true)
                                        : borrowColumns(n[0], n[1]).includes(true);

// Every question a rule allows, as its expression text. Only the operator shapes a type can have
// are walked through, to keep the walk short; a question of another shape breaks its rule anyway.
const shapes = {
  'add2': [['+']], 'add2-carry': [['+']], 'sub2': [['-']], 'sub2-borrow': [['-']],
  'add3': [['+', '+']], 'add3-vertical': [['+', '+']], 'sub3': [['-', '-']],
  'addsub3': [['+', '-'], ['-', '+']], 'addsub-vertical': [['+'], ['-']],
  'mix10': [['+', '-'], ['-', '+']], 'g1-teen': [['+'], ['-']],
  'g1-add20': [['+']], 'g1-sub20': [['-']], 'g1-tens': [['+'], ['-']], 'g1-2d1d': [['+'], ['-']],
};
function allowed(type, choices) {
  const set = new Set();
  const rule = (n, o) => rules[type](n, o, choices);
  const hi = type === 'mix10' ? 9 : 99;
  for (const ops of shapes[type]) {
    for (let a = 0; a <= hi; a++) {
      for (let b = 0; b <= hi; b++) {
        if (ops.length === 1) {
          if (rule([a, b], ops)) set.add(text([a, b], ops));
          continue;
        }
        for (let c = 0; c <= hi; c++)
          if (rule([a, b, c], ops)) set.add(text([a, b, c], ops));
      }
    }
  }
  return set;
}

function text(n, ops) {
  let s = String(n[0]);
  for (let i = 1; i < n.length; i++) s += ops[i - 1] + n[i];
  return s;
}

const faults = [];
const fault = (r, why) => { if (faults.length < 20) faults.push(`${r.type} sheet ${r.sheet}: ${r.expression}: ${why}`); };
const seen = {};
const sheets = {};
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.length > 0);
for (const line of lines) {
  const r = JSON.parse(line);
  const m = /^(\d+)(?:([+-])(\d+))(?:([+-])(\d+))?$/.exec(r.expression);
  if (!m) { fault(r, 'not two or three numbers joined by + and -'); continue; }
  const n = [m[1], m[3], m[5]].filter((x) => x !== undefined).map(Number);
  const o = [m[2], m[4]].filter((x) => x !== undefined);
  if (!rules[r.type]) { fault(r, 'unknown type'); continue; }
  const choices = r.choices || [];
  if (!rules[r.type](n, o, choices)) fault(r, 'breaks the rule of its type');
  const value = running(n, o).pop();
  if (r.answer !== String(value)) fault(r, `answer ${r.answer}, should be ${value}`);
  if (r.prompt !== r.expression + '=') fault(r, `prompt ${r.prompt}`);
  if (r.fullText !== r.prompt + r.answer) fault(r, `fullText ${r.fullText}`);
  // Coverage is counted for each type and choice: "g1-add20/0".
  const variant = [r.type, ...choices].join('/');
  (seen[variant] = seen[variant] || new Set()).add(r.expression);
  const key = variant + '/' + r.sheet;
  const sheet = sheets[key] = sheets[key] || {type: r.type, unique: r.unique, prompts: [], regroup: 0};
  sheet.prompts.push(r.prompt);
  if (r.type === 'addsub-vertical' && regroups(n, o)) sheet.regroup++;
}
for (const [key, sheet] of Object.entries(sheets)) {
  if (sheet.unique && new Set(sheet.prompts).size !== sheet.prompts.length)
    fault({type: key, sheet: '', expression: ''}, 'a question repeats on a sheet without repeats');
  if (sheet.type === 'addsub-vertical' && sheet.regroup !== Math.floor(sheet.prompts.length / 2))
    fault({type: key, sheet: '', expression: ''},
          `${sheet.regroup} of ${sheet.prompts.length} questions regroup, not half`);
}
const coverage = {};
for (const variant of Object.keys(seen)) {
  const [type, ...choices] = variant.split('/');
  const all = allowed(type, choices.map(Number));
  coverage[variant] = {seen: seen[variant].size, allowed: all.size};
}
for (const line of faults) console.log(line);
console.log(JSON.stringify({faults: faults.length, questions: lines.length, coverage}));
