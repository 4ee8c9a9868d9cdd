// An independent check of the typed question generators, run by node.
// Reads one JSON record a line: {type, choices, sheet, unique, expression, prompt, answer,
// fullText, steps}, choices being the positions of the type's own choices (an empty list for
// none), steps the working lines of a step-by-step question. Checks every question against its
// type's rule (ranges, carrying and borrowing worked out digit by digit with the carry passed on,
// running results, each step of the working, remainders, relations, the answer worked out again
// from the question's text), every sheet as a whole (no repeats when asked, the planned half),
// and that the questions seen cover the questions the rule allows. Prints one line per fault and
// a summary line last.

'use strict';

const written = require('./written_form_checks.js');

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
  const numbers = candidates[type] || upTo(99);
  // A type whose first and second numbers lie in different ranges gives the two apart.
  const [firsts, seconds] = numbers.first ? [numbers.first, numbers.second] : [numbers, numbers];
  for (const ops of shapes[type]) {
    for (const a of firsts) {
      for (const b of seconds) {
        if (ops.length === 1) {
          if (rule([a, b], ops)) set.add(text([a, b], ops));
          continue;
        }
        for (const c of numbers)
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

// 学龄前 and the rest of grades one and two.
// 5以内加减: a+b up to 5, or a-b, the numbers 0 to 5.
rules['pre-within5'] = (n, o) => n.length === 2 && n.every((x) => within(x, 0, 5)) &&
    (o[0] === '+' ? n[0] + n[1] <= 5 : o[0] === '-' && n[0] >= n[1]);
// 表内乘法: both factors in the chosen range: 2-5, 2-9 or 1-9.
const tables = [[2, 5], [2, 9], [1, 9]];
rules['g2-times'] = (n, o, c) => n.length === 2 && o[0] === '*' &&
    n.every((x) => within(x, tables[c[0]][0], tables[c[0]][1]));
// 乘加、乘减: a×b±c, a and b 2 to 9, c 1 to 20, the result 0 to 100.
rules['g2-muladd'] = (n, o) => n.length === 3 && o[0] === '*' && (o[1] === '+' || o[1] === '-') &&
    within(n[0], 2, 9) && within(n[1], 2, 9) && within(n[2], 1, 20) &&
    within(o[1] === '+' ? n[0] * n[1] + n[2] : n[0] * n[1] - n[2], 0, 100);
// 表内除法: a÷b=c exactly, the divisor 2 to 6 or 2 to 9 as chosen, the quotient 1 to 9.
rules['g2-div'] = (n, o, c) => n.length === 2 && o[0] === '/' &&
    within(n[1], 2, c[0] === 0 ? 6 : 9) && n[0] % n[1] === 0 && within(n[0] / n[1], 1, 9);
// 有余数的除法: the divisor 2 to 9, the quotient 1 to 9, the remainder 1 to the divisor - 1.
rules['g2-divrem'] = (n, o) => n.length === 2 && o[0] === '/' && within(n[1], 2, 9) &&
    within(Math.floor(n[0] / n[1]), 1, 9) && within(n[0] % n[1], 1, n[1] - 1);
rules['g2-divrem-vertical'] = rules['g2-divrem'];
// 整百、整千数加减: multiples of 100 from 100 to 9,900, the result 0 to 10,000.
const hundreds = (x) => within(x, 100, 9900) && x % 100 === 0;
rules['g2-hundreds'] = (n, o) => n.length === 2 && (o[0] === '+' || o[0] === '-') &&
    hundreds(n[0]) && hundreds(n[1]) && within(running(n, o).pop(), 0, 10000);
Object.assign(shapes, {
  'pre-within5': [['+'], ['-']], 'g2-times': [['*']], 'g2-muladd': [['*', '+'], ['*', '-']],
  'g2-div': [['/']], 'g2-divrem': [['/']], 'g2-divrem-vertical': [['/']],
  'g2-hundreds': [['+'], ['-']],
});
// The numbers the walk through a type's questions tries (0 to 99 unless said here).
const upTo = (hi, step = 1) => Array.from({length: Math.floor(hi / step) + 1}, (_, i) => i * step);
const candidates = {'mix10': upTo(9), 'g2-hundreds': upTo(10000, 100)};

// 三年级.
const plusOrMinus = (n, o) => n.length === 2 && (o[0] === '+' || o[0] === '-') &&
    running(n, o).pop() >= 0;
// 两位数加减两位数（口算）: 10 to 99 each, the difference at least 0; its choice: any, no column
// carries or borrows, some column does.
rules['g3-2d'] = (n, o, c) => plusOrMinus(n, o) && n.every((x) => within(x, 10, 99)) &&
    (c[0] === 0 || regroups(n, o) === (c[0] === 2));
// 几百几十加减几百几十: 110 to 990 in tens, no multiple of a hundred.
const hundredsAndTens = (x) => within(x, 110, 990) && x % 10 === 0 && x % 100 !== 0;
rules['g3-tens'] = (n, o) => plusOrMinus(n, o) && n.every(hundredsAndTens);
// 三位数加减三位数（竖式）: 100 to 999 each. Its choice, by the columns that carry or borrow
// with the carry passed on: none; exactly one; two neighbouring ones; a subtraction whose first
// number has 0 tens, its ones borrowing across that 0 (so the tens borrow as well); any.
const tensDigit = (x) => Math.floor(x / 10) % 10;
const columnKinds = [
  (cols) => !cols.includes(true),
  (cols) => cols.filter((x) => x).length === 1,
  (cols) => cols.some((x, i) => x && cols[i + 1] === true),
  (cols, n, o) => o[0] === '-' && tensDigit(n[0]) === 0 && cols[0] && cols[1],
  () => true,
];
rules['g3-3d-vertical'] = (n, o, c) => plusOrMinus(n, o) && n.every((x) => within(x, 100, 999)) &&
    columnKinds[c[0]](o[0] === '+' ? carryColumns(n[0], n[1]) : borrowColumns(n[0], n[1]), n, o);
// x is a whole number of `unit`s, 1 to 9 of them.
const units = (x, unit) => x % unit === 0 && within(x / unit, 1, 9);
const digits = (x) => String(x).split('').map(Number);
// 多位数乘一位数（口算）: 整十数 or 整百数 times 2 to 9, or a two-digit number (not 整十) times 2
// to 9 with no digit's product reaching ten.
rules['g3-mul1'] = (n, o) => n.length === 2 && o[0] === '*' && within(n[1], 2, 9) &&
    (units(n[0], 10) || units(n[0], 100) ||
     (within(n[0], 11, 99) && n[0] % 10 !== 0 && digits(n[0]).every((d) => d * n[1] < 10)));
// 除数是一位数的除法（口算）: exact divisions by 2 to 9, the quotient 整十 or 整百 (1 to 9 tens
// or hundreds), or a two-digit dividend (not 整十) every digit of which the divisor divides.
rules['g3-div1'] = (n, o) => n.length === 2 && o[0] === '/' && within(n[1], 2, 9) &&
    n[0] % n[1] === 0 && (units(n[0] / n[1], 10) || units(n[0] / n[1], 100) ||
     (within(n[0], 11, 99) && n[0] % 10 !== 0 && digits(n[0]).every((d) => d % n[1] === 0)));
Object.assign(shapes, {
  'g3-2d': [['+'], ['-']], 'g3-tens': [['+'], ['-']], 'g3-3d-vertical': [['+'], ['-']],
  'g3-mul1': [['*']], 'g3-div1': [['/']],
});
const between = (lo, hi, step = 1) => upTo(hi - lo, step).map((x) => x + lo);
Object.assign(candidates, {
  'g3-tens': between(110, 990, 10), 'g3-3d-vertical': between(100, 999),
  'g3-mul1': {first: upTo(900), second: upTo(9)}, 'g3-div1': {first: upTo(8100), second: upTo(9)},
});
// 两位数乘两位数（口算）: 整十数 × 整十数, or a two-digit number (not 整十) × 整十数.
const tensUnder100 = (x) => units(x, 10);
rules['g3-mul2'] = (n, o) => n.length === 2 && o[0] === '*' && tensUnder100(n[1]) &&
    (tensUnder100(n[0]) || (within(n[0], 11, 99) && n[0] % 10 !== 0)) && n[0] * n[1] <= 10000;

// Long division worked digit by digit as a child writes it: the quotient's digits from the first
// step on (where what is taken reaches the divisor), and whether some step's trial quotient, from
// the divisor rounded to tens and tried as 9 at most, differs from the right digit.
function longDivision(a, b) {
  const rounded = Math.round(b / 10) * 10;
  let partial = 0, quotient = '', adjusted = false;
  for (const d of digits(a)) {
    partial = partial * 10 + d;
    let digit = 0;
    if (partial >= b) {
      while ((digit + 1) * b <= partial) digit++;
      if (Math.min(Math.floor(partial / rounded), 9) !== digit) adjusted = true;
      partial -= digit * b;
    }
    if (quotient !== '' || digit !== 0) quotient += String(digit);
  }
  return {quotient, remainder: partial, adjusted};
}
const remainderKinds = [(r) => r === 0, (r) => r > 0, () => true];
// 除数是一位数的除法（竖式）: 10 to 999 ÷ 2 to 9, a quotient of 1 or more; the remainder as
// chosen; zeros of the quotient: none, one between its first and last digits, a last one, any.
const zeroKinds = [
  (q) => !q.includes('0'),
  (q) => q.slice(1, -1).includes('0'),
  (q) => q.length > 1 && q.endsWith('0'),
  () => true,
];
rules['g3-div1-vertical'] = (n, o, c) => {
  if (n.length !== 2 || o[0] !== '/' || !within(n[0], 10, 999) || !within(n[1], 2, 9)) return false;
  const w = longDivision(n[0], n[1]);
  return w.quotient !== '' && remainderKinds[c[0]](w.remainder) && zeroKinds[c[1]](w.quotient);
};
// 除数是两位数的除法（竖式）: 100 to 9,999 ÷ 11 to 99; the quotient one digit, two, or any
// (at least 1); the remainder as chosen; the trial quotient adjusted at some step, never, or any.
rules['g4-div2-vertical'] = (n, o, c) => {
  if (n.length !== 2 || o[0] !== '/' || !within(n[0], 100, 9999) || !within(n[1], 11, 99)) return false;
  const w = longDivision(n[0], n[1]);
  return w.quotient !== '' && (c[0] === 2 || w.quotient.length === c[0] + 1) &&
      remainderKinds[c[1]](w.remainder) && (c[2] === 2 || w.adjusted === (c[2] === 0));
};

// 四年级.
// 口算乘法: a two-digit number (not 整十) × 整十数 20 to 90, 几百几十 × 2 to 9, 整百数 × 整十数;
// the first two with a two-digit × one-digit product of at most 100 before the zero.
rules['g4-mul'] = (n, o) => n.length === 2 && o[0] === '*' && (
  (within(n[0], 11, 99) && n[0] % 10 !== 0 && units(n[1], 10) && n[1] >= 20 &&
   n[0] * n[1] / 10 <= 100) ||
  (hundredsAndTens(n[0]) && within(n[1], 2, 9) && n[0] * n[1] / 10 <= 100) ||
  (units(n[0], 100) && tensUnder100(n[1])));
// 口算除法: the divisor 整十 10 to 90. Without a remainder a quotient 1 to 9, or 整百 ÷ 整十
// with a quotient 整十; with one, a quotient 1 to 9 and a remainder 1 to the divisor - 1.
rules['g4-div'] = (n, o, c) => {
  if (n.length !== 2 || o[0] !== '/' || !tensUnder100(n[1])) return false;
  const q = Math.floor(n[0] / n[1]), r = n[0] % n[1];
  return c[0] === 1 ? within(q, 1, 9) && r > 0
                    : r === 0 && (within(q, 1, 9) || (units(q, 10) && n[0] % 100 === 0));
};
Object.assign(shapes, {
  'g3-div1-vertical': [['/']], 'g3-mul2': [['*']], 'g4-mul': [['*']], 'g4-div': [['/']],
  'g4-div2-vertical': [['/']],
});
Object.assign(candidates, {
  'g3-div1-vertical': {first: between(10, 999), second: between(2, 9)},
  'g3-mul2': {first: between(10, 99), second: upTo(90, 10)},
  'g4-mul': {first: between(10, 990), second: between(2, 90)},
  'g4-div': {first: upTo(9000), second: upTo(90, 10)},
  'g4-div2-vertical': {first: between(100, 9999), second: between(11, 99)},
});
// Multiplication worked in columns as a child writes it, in BigInt: each factor's trailing zeros
// set aside; one partial product for each nonzero digit of the second factor, written digit by
// digit from the ones with the carry passed on; the partial products added column by column with
// the carry passed on; the zeros put back. Whether any digit's product or any column's sum
// reached ten on the way (carries).
function columnMultiplication(a, b) {
  const strip = (x) => {
    let s = String(x), zeros = 0;
    while (s.length > 1 && s.endsWith('0')) { s = s.slice(0, -1); zeros++; }
    return {s, zeros};
  };
  const f = strip(a), g = strip(b);
  const fromOnes = (s) => s.split('').reverse().map(Number);
  let carries = false;
  const partials = [];
  fromOnes(g.s).forEach((d, place) => {
    if (d === 0) return;
    const out = [];
    let carry = 0;
    for (const x of fromOnes(f.s)) {
      const v = x * d + carry;
      if (v >= 10) carries = true;
      out.push(v % 10);
      carry = Math.floor(v / 10);
    }
    if (carry > 0) out.push(carry);
    partials.push({out, place});
  });
  const width = Math.max(1, ...partials.map((p) => p.out.length + p.place));
  const sum = [];
  let carry = 0;
  for (let c = 0; c < width || carry > 0; c++) {
    let v = carry;
    for (const p of partials) v += p.out[c - p.place] || 0;
    if (v >= 10) carries = true;
    sum.push(v % 10);
    carry = Math.floor(v / 10);
  }
  const product = BigInt(sum.reverse().join('')) * 10n ** BigInt(f.zeros + g.zeros);
  return {product, carries};
}
const noZero = (x) => !String(x).includes('0');
// A three-digit number with 0 tens and ones not 0.
const zeroInMiddle = (x) => within(x, 100, 999) && tensDigit(x) === 0 && x % 10 !== 0;
// 多位数乘一位数（竖式）: 12 to 999 × 2 to 9; the first factor without 0, with 0 in the middle,
// ending in 0, or any.
const oneDigitFactorZeros = [noZero, zeroInMiddle, (a) => a % 10 === 0, () => true];
rules['g3-mul1-vertical'] = (n, o, c) => n.length === 2 && o[0] === '*' &&
    within(n[0], 12, 999) && within(n[1], 2, 9) && oneDigitFactorZeros[c[0]](n[0]);
// 两位数乘两位数（竖式）: 11 to 99 × 11 to 99, the second no multiple of ten; no carrying in
// any partial product nor in their sum, some carrying, or any.
rules['g3-mul2-vertical'] = (n, o, c) => n.length === 2 && o[0] === '*' &&
    within(n[0], 11, 99) && within(n[1], 11, 99) && n[1] % 10 !== 0 &&
    (c[0] === 2 || columnMultiplication(n[0], n[1]).carries === (c[0] === 1));
// 三位数乘两位数（竖式）: 100 to 999 × 11 to 99; no 0 in either factor; 0 in the middle of the
// first and none in the second; a factor ending in 0 and no 0 in the middle of the first; any.
const factorZeros = [
  (a, b) => noZero(a) && noZero(b),
  (a, b) => zeroInMiddle(a) && noZero(b),
  (a, b) => (a % 10 === 0 || b % 10 === 0) && !zeroInMiddle(a),
  () => true,
];
rules['g4-mul3x2-vertical'] = (n, o, c) => n.length === 2 && o[0] === '*' &&
    within(n[0], 100, 999) && within(n[1], 11, 99) && factorZeros[c[0]](n[0], n[1]);
const columnProducts = new Set(['g3-mul1-vertical', 'g3-mul2-vertical', 'g4-mul3x2-vertical']);
for (const type of columnProducts) shapes[type] = [['*']];
Object.assign(candidates, {
  'g3-mul1-vertical': {first: between(12, 999), second: between(2, 9)},
  'g3-mul2-vertical': {first: between(11, 99), second: between(11, 99)},
  'g4-mul3x2-vertical': {first: between(100, 999), second: between(11, 99)},
});

// A quotient and a remainder, or a whole number when nothing is left.
const mayRemain = new Set(['g3-div1-vertical', 'g4-div', 'g4-div2-vertical']);
const divisions = new Set(['g2-div', 'g2-divrem', 'g2-divrem-vertical']);
const remainders = new Set(['g2-divrem', 'g2-divrem-vertical']);

// Decimals, exact: a written number as its units and places (BigInt), "12.5" as {u: 125n, p: 1}.
// Only the written forms a sheet prints are read: no leading zeros, no trailing zeros after a point.
function readDecimal(t) {
  const m = /^(0|[1-9]\d*)(?:\.(\d*[1-9]))?$/.exec(t);
  if (!m) return null;
  const frac = m[2] || '';
  return {u: BigInt(m[1] + frac), p: frac.length};
}
const pow10 = (n) => 10n ** BigInt(n);
// The decimal text of num/den (den > 0), without trailing zeros; null when it has more than
// `most` places.
function decimalText(num, den, most = 12) {
  for (let p = 0; p <= most; p++) {
    if ((num * pow10(p)) % den !== 0n) continue;
    return placesText(num * pow10(p) / den, p);
  }
  return null;
}
function placesText(units, p) {
  let digits = units.toString().padStart(p + 1, '0');
  return p === 0 ? digits : digits.slice(0, -p) + '.' + digits.slice(-p);
}
// The exact value of a op b as a fraction {num, den}.
function decimalValue(a, op, b) {
  const x = a.u * pow10(b.p), y = b.u * pow10(a.p), den = pow10(a.p + b.p);
  switch (op) {
    case '+': return {num: x + y, den};
    case '-': return {num: x - y, den};
    case '*': return {num: a.u * b.u, den};
    default: return {num: x, den: y};
  }
}
const below = (d, n) => d.u < BigInt(n) * pow10(d.p);
const unitsIn = (d, p, lo, hi) => d.p === p && d.u >= BigInt(lo) && d.u <= BigInt(hi);
const quotientPlaces = (v) => { for (let p = 0; p <= 12; p++) if ((v.num * pow10(p)) % v.den === 0n) return p; return 99; };
// The rules of the decimal types: numbers a and b, the operator, the choices.
const decimalRules = {
  // 一位小数加减: one place each, 0.1 to 99.9, the sum at most 99.9, the difference at least 0.
  'g3-dec1': (a, o, b) => unitsIn(a, 1, 1, 999) && unitsIn(b, 1, 1, 999) &&
      (o === '+' ? a.u + b.u <= 999n : o === '-' && a.u >= b.u),
  // 小数加减: one number of one place and one of two, each below 100, the difference at least 0.
  'g4-dec2': (a, o, b) => a.p + b.p === 3 && a.p >= 1 && b.p >= 1 && below(a, 100) &&
      below(b, 100) && (o === '+' || (o === '-' && decimalValue(a, o, b).num >= 0n)),
  // 小数点移动: a whole 1 to 999 or with 1 to 3 places below 1,000 (at most 4 digits), times or
  // divided by 10, 100 or 1000.
  'g4-dec-shift': (a, o, b) => (o === '*' || o === '/') && b.p === 0 &&
      [10n, 100n, 1000n].includes(b.u) && (a.p === 0 ? unitsIn(a, 0, 1, 999) : a.p <= 3 && a.u <= 9999n),
  // 小数乘法（口算）: a 0.1 to 9.9 of one place × 2 to 9, 20 to 90 (整十) or 0.2 to 0.9 (×10 and
  // ×0.1 move the point, another type); a's digits times b's digit at most 100.
  'g5-decmul': (a, o, b) => {
    if (o !== '*' || !unitsIn(a, 1, 1, 99)) return false;
    let digit = null;
    if (unitsIn(b, 0, 2, 9) || unitsIn(b, 1, 2, 9)) digit = b.u;
    else if (b.p === 0 && b.u % 10n === 0n && b.u >= 20n && b.u <= 90n) digit = b.u / 10n;
    return digit !== null && a.u * digit <= 100n;
  },
  // 小数乘法（竖式）: a of one or two places and two or three digits from its first not 0 (10 to
  // 999 without its point), × b of one or two places, 2 to 99 without its point.
  'g5-decmul-vertical': (a, o, b) => o === '*' && (a.p === 1 || a.p === 2) && a.u >= 10n &&
      a.u <= 999n && (b.p === 1 || b.p === 2) && b.u >= 2n && b.u <= 99n,
  // 小数除法（竖式）: a of one or two places below 100 ÷ b, a whole number 2 to 99 or one of one or
  // two places whose point moved makes 2 to 99; the quotient below 100; 除得尽 at most three
  // places and three digits, 保留两位小数 below 10 with more than two places (and at least 0.005,
  // so that it rounds to 0.01 or more).
  'g5-decdiv-vertical': (a, o, b, c) => {
    if (o !== '/' || a.p < 1 || a.p > 2 || !below(a, 100) || b.p > 2 || b.u < 2n || b.u > 99n) return false;
    const v = decimalValue(a, o, b);
    if (v.num >= 100n * v.den) return false;
    const places = quotientPlaces(v);
    return c[0] === 0 ? places <= 3 && v.num * pow10(places) / v.den < 1000n
                      : places > 2 && v.num * 200n >= v.den && v.num < 10n * v.den;
  },
};
// The answer a key prints: exact, or for 保留两位小数 rounded half up to two places, kept to two.
function decimalAnswer(type, v, c) {
  if (type === 'g5-decdiv-vertical' && c[0] === 1)
    return placesText((v.num * 1000n / v.den + 5n) / 10n, 2);
  return v.num < 0n ? null : decimalText(v.num, v.den);
}
// How many questions each decimal type and choice allows, counted over every a and b it names.
const decimalCounts = {};
function decimalsOf(lists) {
  const out = [];
  for (const [p, lo, hi] of lists)
    for (let u = lo; u <= hi; u++) if (p === 0 || u % 10 !== 0) out.push({u: BigInt(u), p});
  return out;
}
// The units of an exact quotient num/den written without trailing zeros (30 for 30, 914 for 9.14).
function quotientDigits(num, den) {
  let p = 0;
  while ((num * 10 ** p) % den !== 0) p++;
  return (num * 10 ** p) / den;
}
function countDecimals(type, c) {
  const key = type + '/' + (type === 'g5-decdiv-vertical' ? c[0] : '');
  if (key in decimalCounts) return decimalCounts[key];
  let firsts, seconds, ops;
  switch (type) {
    case 'g3-dec1': firsts = seconds = decimalsOf([[1, 1, 999]]); ops = ['+', '-']; break;
    case 'g4-dec2': firsts = seconds = decimalsOf([[1, 1, 999], [2, 1, 9999]]); ops = ['+', '-']; break;
    case 'g4-dec-shift':
      firsts = decimalsOf([[0, 1, 999], [1, 1, 9999], [2, 1, 9999], [3, 1, 9999]]);
      seconds = [10n, 100n, 1000n].map((u) => ({u, p: 0})); ops = ['*', '/']; break;
    case 'g5-decmul':
      firsts = decimalsOf([[1, 1, 99]]);
      seconds = decimalsOf([[0, 2, 9], [1, 2, 9]]).concat([2, 3, 4, 5, 6, 7, 8, 9].map((d) => ({u: BigInt(10 * d), p: 0})));
      ops = ['*']; break;
    case 'g5-decmul-vertical':
      firsts = decimalsOf([[1, 10, 999], [2, 10, 999]]);
      seconds = decimalsOf([[1, 2, 99], [2, 2, 99]]); ops = ['*']; break;
    default:
      firsts = decimalsOf([[1, 1, 999], [2, 1, 9999]]);
      seconds = decimalsOf([[0, 2, 99], [1, 2, 99], [2, 2, 99]]); ops = ['/'];
  }
  let count = 0;
  // Every a and b the lists of 小数乘法（竖式） name fits its rule: no need to try each pair.
  if (type === 'g5-decmul-vertical') return decimalCounts[key] = firsts.length * seconds.length;
  // The additions and subtractions: a cheaper count with plain integers, exact below 2^53.
  if (ops[0] === '+') {
    for (const a of firsts) for (const b of seconds) {
      if (type === 'g4-dec2' && a.p + b.p !== 3) continue;
      const p = Math.max(a.p, b.p), x = Number(a.u) * 10 ** (p - a.p), y = Number(b.u) * 10 ** (p - b.p);
      if (type === 'g3-dec1' ? x + y <= 999 : true) count++;
      if (x >= y) count++;
    }
  } else if (ops[0] === '/') {
    // The divisions: the same test as the rule's, with plain integers, exact below 2^53.
    for (const a of firsts) for (const b of seconds) {
      const num = Number(a.u) * 10 ** b.p, den = Number(b.u) * 10 ** a.p;
      if (num >= 100 * den) continue;
      if (c[0] === 0 ? (num * 1000) % den === 0 && quotientDigits(num, den) < 1000
                     : (num * 100) % den !== 0 && num * 200 >= den && num < 10 * den) count++;
    }
  } else {
    for (const a of firsts) for (const b of seconds) for (const o of ops)
      if (decimalRules[type](a, o, b, c)) count++;
  }
  return decimalCounts[key] = count;
}
const decimalTypes = new Set(Object.keys(decimalRules));

// A decimal multiplication's working in columns, as its key writes it: the factors without their
// points multiplied as whole numbers, one partial product for each digit of the second from its
// first that is not 0 when it has two or more, worked digit by digit from the ones with the carry
// passed on; then the product (the partial products added column by column, shifted by their
// places) with its point counted off from the right, the zeros after the point kept.
function decimalColumnWorking(a, b) {
  const times = (digit) => {
    let carry = 0n, out = '';
    for (const x of a.u.toString().split('').reverse()) {
      const v = BigInt(x) * digit + carry;
      out = String(v % 10n) + out;
      carry = v / 10n;
    }
    return (carry > 0n ? carry.toString() : '') + out;
  };
  const digits = b.u.toString().split('').reverse().map(BigInt);
  const partials = digits.length > 1 ? digits.filter((d) => d !== 0n).map(times) : [];
  const shifted = digits.map((d, k) => (d === 0n ? '' : times(d) + '0'.repeat(k)));
  const width = Math.max(...shifted.map((line) => line.length));
  let sum = '', carry = 0;
  for (let c = 0; c < width || carry > 0; c++) {
    let v = carry;
    for (const line of shifted) v += Number(line[line.length - 1 - c] || 0);
    sum = String(v % 10) + sum;
    carry = Math.floor(v / 10);
  }
  return partials.concat([placesText(BigInt(sum), a.p + b.p)]);
}


// Expressions with brackets, as a tree: a number {value} or {op, left, right, bracket}.
function parse(textOf) {
  const tokens = textOf.match(/\d+|[-+*/()[\]]|./g) || [];
  let at = 0;
  const factor = () => {
    const t = tokens[at++];
    if (t === '(' || t === '[') {
      const inner = sum();
      if (tokens[at++] !== (t === '(' ? ')' : ']')) throw new Error('unclosed bracket');
      if (inner.op === undefined) throw new Error('a bracket around a number');
      return {...inner, bracket: t};
    }
    if (!/^\d+$/.test(t || '') || (t.length > 1 && t[0] === '0')) throw new Error(`"${t}" is not a number`);
    return {value: Number(t)};
  };
  const chain = (next, ops) => () => {
    let node = next();
    while (ops.includes(tokens[at])) node = {op: tokens[at++], left: node, right: next()};
    return node;
  };
  const product = chain(factor, ['*', '/']);
  const sum = chain(product, ['+', '-']);
  const tree = sum();
  if (at !== tokens.length) throw new Error(`"${tokens[at]}" left over`);
  return tree;
}
const leaves = (t) => t.op === undefined ? [t.value] : [...leaves(t.left), ...leaves(t.right)];
const operators = (t) => t.op === undefined ? [] : [...operators(t.left), t.op, ...operators(t.right)];
const hasBrackets = (t) => t.op !== undefined && (t.bracket || hasBrackets(t.left) || hasBrackets(t.right));
const printed = (s) => s.replace(/\*/g, '×').replace(/\//g, '÷');
function render(t) {
  if (t.op === undefined) return String(t.value);
  const inner = render(t.left) + t.op + render(t.right);
  return t.bracket === '[' ? `[${inner}]` : t.bracket ? `(${inner})` : inner;
}
// The exact value; null when a division leaves a remainder.
function value(t) {
  if (t.op === undefined) return t.value;
  const l = value(t.left), r = value(t.right);
  if (l === null || r === null) return null;
  switch (t.op) {
    case '+': return l + r;
    case '-': return l - r;
    case '*': return l * r;
    default: return r !== 0 && l % r === 0 ? l / r : null;
  }
}
// One step of working out: the leftmost operation whose two sides are numbers is done (brackets
// and the order of operations leave no other first); the tree with it replaced by its result.
function stepOnce(t) {
  if (t.op === undefined) return {tree: t, done: null};
  if (t.left.op === undefined && t.right.op === undefined)
    return {tree: {value: value(t)}, done: {op: t.op, l: t.left.value, r: t.right.value}};
  const l = stepOnce(t.left);
  if (l.done) return {tree: {...t, left: l.tree}, done: l.done};
  const r = stepOnce(t.right);
  return {tree: {...t, right: r.tree}, done: r.done};
}

// 混合运算: every step a whole number 0 to 100 within the tables (factors 1 to 9, divisors 2 to
// 9 with a quotient 1 to 9); numbers as written 1 to 99, a factor or divisor 2 to 9, the numbers
// in a bracket whose result is a factor or divisor 1 to 9.
const stepFits = ({op, l, r}) => op === '+' ? l + r <= 100 : op === '-' ? l >= r
    : op === '*' ? within(l, 1, 9) && within(r, 1, 9)
    : within(r, 2, 9) && l % r === 0 && within(l / r, 1, 9);
const multiplies = (op, side) => op === '*' || (op === '/' && side === 'right');
// [lo, hi] of each written number, in reading order.
function writtenRanges(t, inFactor = false, parent = null, side = null) {
  if (t.op === undefined)
    return [parent && multiplies(parent, side) ? [2, 9] : inFactor ? [1, 9] : [1, 99]];
  const feeds = t.bracket && parent !== null && multiplies(parent, side);
  return [...writtenRanges(t.left, inFactor || feeds, t.op, 'left'),
          ...writtenRanges(t.right, inFactor || feeds, t.op, 'right')];
}
const level = (op) => op === '*' || op === '/' ? 2 : 1;
// The form of a two-step question: 0 one level (two different operators), 1 two levels without
// brackets, 2 brackets that change which step comes first; -1 none of them.
function formOf(t) {
  const ops = operators(t);
  if (ops.length !== 2) return -1;
  if (!hasBrackets(t)) {
    if (level(ops[0]) !== level(ops[1])) return 1;
    return ops[0] !== ops[1] ? 0 : -1;
  }
  const unbracketed = parse(render(t).replace(/[()]/g, ''));
  const first = (x) => JSON.stringify(stepOnce(x).done);
  return first(t) !== first(unbracketed) ? 2 : -1;
}
// The value when every step fits (whichever order the steps are done in, each operation is done
// once, on the same numbers), else null.
function stepsFit(t) {
  if (t.op === undefined) return t.value;
  const l = stepsFit(t.left), r = stepsFit(t.right);
  if (l === null || r === null || !stepFits({op: t.op, l, r})) return null;
  const v = value({op: t.op, left: {value: l}, right: {value: r}});
  return within(v, 0, 100) ? v : null;
}
const formFits = (form, choice) => form >= 0 && (choice === 3 || form === choice);
function mixedFits(t, choice) {
  if (!formFits(formOf(t), choice)) return false;
  const n = leaves(t), ranges = writtenRanges(t);
  return n.every((x, i) => within(x, ranges[i][0], ranges[i][1])) && stepsFit(t) !== null;
}
const shapeOf = (t) => {
  let k = 0;
  return render(t).replace(/\d+/g, () => 'abc'[k++]);
};
// Every question of a shape ("a-(b+c)") that the rule allows, walking each number through the
// range the checker gives it.
const shapeQuestions = {};
function mixedOfShape(shape, choice) {
  const template = parse(shape.replace(/[abc]/g, '1'));
  if (!formFits(formOf(template), choice)) return new Set();
  if (shapeQuestions[shape]) return shapeQuestions[shape];
  const set = new Set();
  const slots = [];
  const collect = (t) => { if (t.op === undefined) slots.push(t); else { collect(t.left); collect(t.right); } };
  collect(template);
  const [ra, rb, rc] = writtenRanges(template);
  for (let a = ra[0]; a <= ra[1]; a++)
    for (let b = rb[0]; b <= rb[1]; b++)
      for (let c = rc[0]; c <= rc[1]; c++) {
        slots[0].value = a; slots[1].value = b; slots[2].value = c;
        if (stepsFit(template) !== null) set.add(render(template));
      }
  return shapeQuestions[shape] = set;
}

// 四则运算 (grade four): three operations of both levels on four numbers written 1 to 999; each
// step a sum up to 10,000, a difference from 0, a product of two factors from 2 (one of them at
// most 99) up to 10,000, or an exact division by 2 to 99 with a quotient from 1.
const bigStepFits = ({op, l, r}) => op === '+' ? l + r <= 10000 : op === '-' ? l >= r
    : op === '*' ? l >= 2 && r >= 2 && Math.min(l, r) <= 99 && l * r <= 10000
    : within(r, 2, 99) && l >= r && l % r === 0;
function bigStepsValue(t) {
  if (t.op === undefined) return t.value;
  const l = bigStepsValue(t.left), r = bigStepsValue(t.right);
  if (l === null || r === null || !bigStepFits({op: t.op, l, r})) return null;
  return value({op: t.op, left: {value: l}, right: {value: r}});
}
const unbracketed = (t) => t.op === undefined ? {value: t.value}
    : {op: t.op, left: unbracketed(t.left), right: unbracketed(t.right)};
const sameTree = (a, b) => JSON.stringify(unbracketed(a)) === JSON.stringify(unbracketed(b));
// Every bracketed part of the tree, as paths ('l'/'r' from the root).
function bracketPaths(t, path = '') {
  if (t.op === undefined) return [];
  return [...(t.bracket ? [path] : []), ...bracketPaths(t.left, path + 'l'),
          ...bracketPaths(t.right, path + 'r')];
}
const at = (t, path) => [...path].reduce((n, s) => s === 'l' ? n.left : n.right, t);
const replaced = (t, path, node) => path === '' ? node
    : path[0] === 'l' ? {...t, left: replaced(t.left, path.slice(1), node)}
                      : {...t, right: replaced(t.right, path.slice(1), node)};
// The bracket form: 0 none, 1 round brackets holding none, 2 square brackets each holding a round
// one and round ones holding none; -1 for brackets of the wrong kind or a bracket that changes
// nothing (the question reads the same without it).
function bracketForm(t) {
  let form = 0;
  for (const path of bracketPaths(t)) {
    const node = at(t, path);
    const inner = hasBrackets(node.left) || hasBrackets(node.right);
    if (node.bracket === '[' ? !inner : inner) return -1;
    form = Math.max(form, node.bracket === '[' ? 2 : 1);
    const without = replaced(t, path, {...node, bracket: undefined});
    if (sameTree(parse(render(without)), t)) return -1;
  }
  return form;
}
function bigMixedFits(t, choice) {
  const ops = operators(t);
  const form = bracketForm(t);
  return ops.length === 3 && ops.some((op) => level(op) === 1) && ops.some((op) => level(op) === 2) &&
      leaves(t).every((x) => within(x, 1, 999)) && form >= 0 && (choice === 3 || form === choice) &&
      within(bigStepsValue(t), 0, 10000);
}
// The lines that may follow `t` in the working: one operation whose sides are numbers done, the
// deepest inside brackets first, there multiplication and division before addition and
// subtraction; a bracket round a single number goes.
function nextLines(t) {
  const ready = [];
  const walk = (n, path, depth) => {
    if (n.op === undefined) return;
    const d = depth + (n.bracket ? 1 : 0);
    if (n.left.op === undefined && n.right.op === undefined) ready.push({path, depth: d, op: n.op});
    walk(n.left, path + 'l', d);
    walk(n.right, path + 'r', d);
  };
  walk(t, '', 0);
  const deepest = Math.max(...ready.map((x) => x.depth));
  let allowedNow = ready.filter((x) => x.depth === deepest);
  if (allowedNow.some((x) => level(x.op) === 2)) allowedNow = allowedNow.filter((x) => level(x.op) === 2);
  return allowedNow.map((x) => replaced(t, x.path, {value: value(at(t, x.path))}));
}
// Whether `steps` work `t` out line by line to `answer`, each line evaluating to the answer.
function workedLineByLine(t, steps, answer) {
  let tree = t;
  for (const line of steps) {
    const options = nextLines(tree);
    const next = options.find((o) => printed(render(o)) === line);
    if (!next || String(value(next)) !== answer) return false;
    tree = next;
  }
  return tree.op === undefined;
}

// 简便计算: a question made to be simplified by one law, each law tested by its own look at the
// question's shape. Each test gives the round numbers the law makes (nothing when the question is
// not of its kind); the working must pass through one of them.
const wholeHundred = (x) => Number.isInteger(x) && x > 0 && x % 100 === 0;
const isNumber = (t) => t.op === undefined;
// A chain of one operator without brackets: its numbers, or null.
function chainOf(t, op) {
  if (isNumber(t)) return [t.value];
  if (t.op !== op || t.bracket) return null;
  const l = chainOf(t.left, op), r = isNumber(t.right) ? [t.right.value] : null;
  return l && r ? [...l, ...r] : null;
}
// Two numbers of a chain (not the first two, which are worked together anyway), neither a whole
// hundred, whose sum or product is one.
function roundPairs(n, join) {
  const out = [];
  for (let i = 0; i < n.length; i++)
    for (let j = i + 1; j < n.length; j++)
      if ((i !== 0 || j !== 1) && !wholeHundred(n[i]) && !wholeHundred(n[j]) &&
          wholeHundred(join(n[i], n[j])))
        out.push(join(n[i], n[j]));
  return out;
}
const productOfTwo = (t) => !isNumber(t) && t.op === '*' && !t.bracket && isNumber(t.left) &&
    isNumber(t.right) ? [t.left.value, t.right.value] : null;
const smartLaws = [
  // 加法交换律、结合律: 38+56+62 (38+62 is 100).
  (t) => {
    const n = chainOf(t, '+');
    return n && within(n.length, 3, 4) && n.every((x) => within(x, 1, 999))
        ? roundPairs(n, (a, b) => a + b) : [];
  },
  // 乘法交换律、结合律: 25×17×4 (25×4 is 100).
  (t) => {
    const n = chainOf(t, '*');
    return n && n.length === 3 && n.every((x) => x >= 2) ? roundPairs(n, (a, b) => a * b) : [];
  },
  // 乘法分配律: 36×25+64×25 and 99×36+36 (a common factor, the others making a whole hundred),
  // 102×45 (a factor a few from a whole hundred).
  (t) => {
    if (isNumber(t)) return [];
    const pm = t.op === '+' || t.op === '-';
    const [l, r] = [productOfTwo(t.left), productOfTwo(t.right)];
    const join = (x, y) => t.op === '+' ? x + y : x - y;
    if (pm && l && r) {
      const out = [];
      for (let i = 0; i < 2; i++)
        for (let j = 0; j < 2; j++)
          if (l[i] === r[j] && wholeHundred(join(l[1 - i], r[1 - j]))) out.push(join(l[1 - i], r[1 - j]));
      return out;
    }
    if (pm && l && isNumber(t.right))
      return [0, 1].filter((i) => l[i] === t.right.value && wholeHundred(join(l[1 - i], 1)))
          .map((i) => join(l[1 - i], 1));
    const p = productOfTwo(t);
    if (!p) return [];
    return p.filter((h) => !wholeHundred(h) && h >= 91 && Math.abs(h - 100 * Math.round(h / 100)) <= 9)
        .map((h) => 100 * Math.round(h / 100));
  },
  // 减法的性质: 476-76-24 (76+24 is 100), 476-(76+85) (476-76 is 400).
  (t) => {
    const n = chainOf(t, '-');
    if (n && n.length === 3 && !wholeHundred(n[1]) && !wholeHundred(n[2]) && wholeHundred(n[1] + n[2]))
      return [n[1] + n[2]];
    if (!isNumber(t) && t.op === '-' && isNumber(t.left) && t.right.op === '+' && t.right.bracket &&
        isNumber(t.right.left) && isNumber(t.right.right))
      return [t.right.left.value, t.right.right.value].map((b) => t.left.value - b).filter(wholeHundred);
    return [];
  },
  // 除法的性质: 3200÷25÷4 (25×4 is 100), 1600÷(16×25) (1600÷16 is 100).
  (t) => {
    const n = chainOf(t, '/');
    if (n && n.length === 3 && !wholeHundred(n[1]) && !wholeHundred(n[2]) && wholeHundred(n[1] * n[2]))
      return [n[1] * n[2]];
    if (!isNumber(t) && t.op === '/' && isNumber(t.left) && t.right.op === '*' && t.right.bracket &&
        isNumber(t.right.left) && isNumber(t.right.right))
      return [t.right.left.value, t.right.right.value].map((b) => t.left.value / b).filter(wholeHundred);
    return [];
  },
];
const roundNumbersOf = (t, law) => law === 5 ? smartLaws.flatMap((test) => test(t)) : smartLaws[law](t);
// Whether the working, each line worth the answer with every division exact, ends in the answer
// and passes through one of the round numbers the law makes.
function simplifiedBy(steps, rounds, answer) {
  if (steps.length < 2 || steps[steps.length - 1] !== answer) return false;
  const lines = steps.map((line) => line.replace(/×/g, '*').replace(/÷/g, '/'));
  for (const line of lines) {
    let tree;
    try { tree = parse(line); } catch (e) { return false; }
    if (String(value(tree)) !== answer) return false;
  }
  return lines.slice(0, -1).some((line) => (line.match(/\d+/g) || []).some((x) => rounds.includes(Number(x))));
}

// Counting, neighbours and comparisons are read from their prompts.
const ranged = {'pre-count': [5, 10], 'pre-neighbors': [9, 19]};
// A comparison: a number or an addition or subtraction on the left, a number on the right.
function readComparison(prompt) {
  const m = /^(\d+)(?:([+-])(\d+))?○(\d+)$/.exec(prompt);
  if (!m) return null;
  const n = [m[1], m[3], m[4]].filter((x) => x !== undefined).map(Number);
  const left = m[2] === undefined ? n[0] : m[2] === '+' ? n[0] + n[1] : n[0] - n[1];
  return {n, op: m[2], left, right: n[n.length - 1]};
}
const relation = (l, r) => l < r ? '<' : l > r ? '>' : '=';
// 比大小: a○b, 0 to 10. 比大小（100以内）: a○b, 0 to 100, or (the planned half) a two-digit number
// plus or minus 1 to 9 or a multiple of ten, the result 0 to 100, against a number at most 9 away.
function comparisonFits(type, q) {
  if (type === 'pre-compare') return q.op === undefined && q.n.every((x) => within(x, 0, 10));
  if (q.op === undefined) return q.n.every((x) => within(x, 0, 100));
  return within(q.n[0], 10, 99) && (within(q.n[1], 1, 9) || tens(q.n[1])) &&
      within(q.left, 0, 100) && within(q.right, 0, 100) && Math.abs(q.left - q.right) <= 9;
}
const comparisonClass = (q) => (q.op === undefined ? '' : 'expression-') +
    (q.left === q.right ? 'equal' : 'unequal');
function comparisonsOfClass(type, cls) {
  const set = new Set();
  const most = type === 'pre-compare' ? 10 : 100;
  const add = (prompt) => {
    const q = readComparison(prompt);
    if (comparisonFits(type, q) && comparisonClass(q) === cls) set.add(prompt);
  };
  if (!cls.startsWith('expression'))
    for (let a = 0; a <= most; a++) for (let b = 0; b <= most; b++) add(`${a}○${b}`);
  else
    for (const op of ['+', '-'])
      for (let a = 0; a <= 100; a++)
        for (let b = 0; b <= 100; b++) {
          const v = op === '+' ? a + b : a - b;
          for (let r = Math.max(v - 12, 0); r <= Math.min(v + 12, 100); r++) add(`${a}${op}${b}○${r}`);
        }
  return set;
}
const compares = new Set(['pre-compare', 'g1-compare']);

const stepTypes = new Set(['g2-mixed', 'g4-mixed', 'g4-smart']);
// Types whose questions are too many to walk through: their coverage is not counted.
const unwalked = new Set(['g4-mixed', 'g4-smart']);

const faults = [];
const fault = (r, why) => { if (faults.length < 100) faults.push(`${r.type} sheet ${r.sheet}: ${r.prompt}: ${why}`); };
const seen = {};
const sheets = {};
const equalShare = {};
const record = (r, choices, cls, key) => {
  // Coverage is counted for each type and choice, and within them for each sort of question the
  // rule draws alike: "g1-add20/0", "g2-mixed/3#a-(b+c)".
  const variant = [r.type, ...choices].join('/') + (cls ? '#' + cls : '');
  const s = seen[variant] = seen[variant] || {set: new Set(), questions: 0};
  s.set.add(key);
  s.questions++;
};

// Fractions, worked with exact rationals: BigInt numerators and denominators, no floating point.
const gcd = (a, b) => { a = a < 0n ? -a : a; b = b < 0n ? -b : b; while (b) [a, b] = [b, a % b]; return a; };
const lcm = (a, b) => a / gcd(a, b) * b;
const rat = (n, d = 1n) => {
  if (d < 0n) [n, d] = [-n, -d];
  const g = gcd(n, d) || 1n;
  return {n: n / g, d: d / g};
};
const ratOp = {
  '+': (a, b) => rat(a.n * b.d + b.n * a.d, a.d * b.d),
  '-': (a, b) => rat(a.n * b.d - b.n * a.d, a.d * b.d),
  '×': (a, b) => rat(a.n * b.n, a.d * b.d),
  '÷': (a, b) => rat(a.n * b.d, a.d * b.n),
};
// A number as the fraction types write it: whole "3", a fraction "7/4", a mixed number "1 3/4".
const ratText = (r, mixed = false) => {
  if (r.n % r.d === 0n) return String(r.n / r.d);
  if (mixed && r.n > r.d) return `${r.n / r.d} ${r.n % r.d}/${r.d}`;
  return `${r.n}/${r.d}`;
};
// A written number: {r, proper, lowest, whole}, or null.
function readNumber(text) {
  let m = /^(\d+)$/.exec(text);
  if (m) return {r: rat(BigInt(m[1])), whole: true, d: 1n};
  m = /^(\d+)\/(\d+)$/.exec(text);
  if (!m) return null;
  const n = BigInt(m[1]), d = BigInt(m[2]);
  if (d === 0n) return null;
  return {r: rat(n, d), whole: false, n, d, proper: n >= 1n && n < d, lowest: gcd(n, d) === 1n};
}
// "a op b op c" with brackets: tokens of numbers, operators and brackets, or null.
function fractionTokens(text) {
  const tokens = text.match(/\d+\/\d+|\d+|[+\-×÷()]/g);
  return tokens && tokens.join('') === text ? tokens : null;
}
// A tree of a flat or bracketed expression of tokens, precedence as taught.
function fractionTree(tokens) {
  let i = 0;
  const primary = () => {
    const t = tokens[i++];
    if (t === '(') {
      const e = sum();
      if (tokens[i++] !== ')') throw new Error('bracket');
      e.bracketed = true;
      return e;
    }
    const v = readNumber(t);
    if (!v) throw new Error(`number ${t}`);
    return {leaf: v, text: t};
  };
  const product = () => {
    let e = primary();
    while (tokens[i] === '×' || tokens[i] === '÷') e = {op: tokens[i++], l: e, r: primary()};
    return e;
  };
  const sum = () => {
    let e = product();
    while (tokens[i] === '+' || tokens[i] === '-') e = {op: tokens[i++], l: e, r: product()};
    return e;
  };
  const tree = sum();
  if (i !== tokens.length) throw new Error('trailing');
  return tree;
}
const fvalue = (t) => t.leaf ? t.leaf.r : ratOp[t.op](fvalue(t.l), fvalue(t.r));
const fleaves = (t) => t.leaf ? [t.leaf] : [...fleaves(t.l), ...fleaves(t.r)];
const fops = (t) => t.leaf ? [] : [...fops(t.l), t.op, ...fops(t.r)];
function frender(t) {
  if (t.leaf) return t.text;
  const inner = frender(t.l) + t.op + frender(t.r);
  return t.bracketed ? `(${inner})` : inner;
}
// The tree with its first operation (innermost, leftmost of the highest level) worked out.
function fstep(t) {
  if (t.leaf) return t;
  if (t.l.leaf && t.r.leaf) {
    const v = fvalue(t);
    return {leaf: {r: v}, text: ratText(v)};
  }
  // The tree holds the order (brackets, then × ÷ before + -, then left to right): the side
  // still to work goes first, the left one when both are.
  const next = {...t};
  if (!t.l.leaf) next.l = fstep(t.l); else next.r = fstep(t.r);
  return next;
}
const properLowest = (x, most) => x && !x.whole && x.proper && x.lowest && x.d >= 2n && x.d <= BigInt(most);
const wholeIn = (x, lo, hi) => x && x.whole && x.r.n >= BigInt(lo) && x.r.n <= BigInt(hi);

// Each fraction type: reads the prompt, checks the rule, gives the answer the key must print and
// the class its coverage counts in; a string is a fault.
const fractionTypes = {
  'g3-frac': (r) => {
    const m = /^(\d+)\/(\d+)([+\-])(\d+)\/(\d+)=$/.exec(r.prompt);
    if (!m) return 'not a prompt of its type';
    const [a, n, b, n2] = [m[1], m[2], m[4], m[5]].map(BigInt);
    if (n !== n2 || n < 2n || n > 10n || a < 1n || a >= n || b < 1n || b >= n) return 'breaks the rule of its type';
    const v = m[3] === '+' ? a + b : a - b;
    if (v < 0n || v > n) return `result ${v}/${n} outside 0 to 1`;
    // Not reduced: the numerators are added or taken away.
    return {answer: v === 0n || v === n ? String(v / n) : `${v}/${n}`};
  },
  'g5-reduce': (r) => {
    const m = /^(\d+\/\d+)=$/.exec(r.prompt);
    const x = m && readNumber(m[1]);
    if (!x || x.whole || !x.proper || x.lowest || x.d > 100n) return 'breaks the rule of its type';
    return {answer: ratText(x.r)};
  },
  'g5-common': (r) => {
    const m = /^(\d+\/\d+)和(\d+\/\d+)$/.exec(r.prompt);
    const x = m && readNumber(m[1]), y = m && readNumber(m[2]);
    if (!properLowest(x, 20) || !properLowest(y, 20) || x.d === y.d) return 'breaks the rule of its type';
    const l = lcm(x.d, y.d);
    if (l > 100n) return `common denominator ${l} above 100`;
    // The LEAST common denominator.
    return {answer: `${x.n * (l / x.d)}/${l},${y.n * (l / y.d)}/${l}`, full: `${r.prompt}→`};
  },
  'g5-fracadd': (r, c) => {
    const m = /^(\d+\/\d+)([+\-])(\d+\/\d+)=$/.exec(r.prompt);
    const x = m && readNumber(m[1]), y = m && readNumber(m[3]);
    if (!properLowest(x, 12) || !properLowest(y, 12)) return 'breaks the rule of its type';
    if ((c[0] === 0 && x.d !== y.d) || (c[0] === 1 && x.d === y.d)) return 'denominators not as chosen';
    const v = ratOp[m[2]](x.r, y.r);
    if (v.n <= 0n) return 'result not above 0';
    return {answer: ratText(v, c[1] === 1)};
  },
};
for (const [type, op] of [['g6-fracmul', '×'], ['g6-fracdiv', '÷']]) {
  fractionTypes[type] = (r) => {
    const m = new RegExp(`^(\\d+\\/\\d+)${op}(\\d+(?:\\/\\d+)?)=$`).exec(r.prompt);
    const x = m && readNumber(m[1]), y = m && readNumber(m[2]);
    if (!properLowest(x, 12) || !(properLowest(y, 12) || wholeIn(y, 2, 12))) return 'breaks the rule of its type';
    return {answer: ratText(ratOp[op](x.r, y.r)), cls: y.whole ? 'whole' : 'fraction'};
  };
}
fractionTypes['g6-fracmixed'] = (r) => {
  const body = r.prompt.endsWith('=') ? r.prompt.slice(0, -1) : null;
  const tokens = body && fractionTokens(body);
  let tree;
  try {
    tree = tokens && fractionTree(tokens);
  } catch (e) {
    return `expression: ${e.message}`;
  }
  if (!tree) return 'not a prompt of its type';
  const numbers = fleaves(tree), ops = fops(tree);
  if (numbers.length !== 3 || ops.length !== 2) return 'not two steps';
  if (!numbers.every((x) => properLowest(x, 10) || wholeIn(x, 2, 10))) return 'a number outside its range';
  if (numbers.filter((x) => !x.whole).length < 2) return 'fewer than two fractions';
  // Each step line is the one before with its next operation worked out, each result friendly.
  const steps = [];
  for (let t = tree; !t.leaf;) {
    t = fstep(t);
    const v = fvalue(t);
    if (v.n <= 0n || v.d > 60n || v.n > 50n * v.d) return `a step's result ${ratText(v)} out of range`;
    steps.push(t.leaf ? ratText(v) : frender(t));
  }
  if (JSON.stringify(r.steps || []) !== JSON.stringify(steps))
    return `steps ${JSON.stringify(r.steps)}, should be ${JSON.stringify(steps)}`;
  return {answer: ratText(fvalue(tree)), cls: body.replace(/\d+\/\d+|\d+/g, 'n'), expression: body};
};

function judgeFraction(r, choices) {
  if (r.type !== 'g6-fracmixed' && (r.steps || []).length > 0) fault(r, 'steps on a one-line question');
  const verdict = fractionTypes[r.type](r, choices);
  if (typeof verdict === 'string') return fault(r, verdict);
  if (r.answer !== verdict.answer) fault(r, `answer ${r.answer}, should be ${verdict.answer}`);
  const full = (verdict.full || r.prompt) + verdict.answer;
  if (r.fullText !== full) fault(r, `fullText ${r.fullText}, should be ${full}`);
  const expression = verdict.expression || r.prompt.replace(/=$/, '');
  if (r.expression !== expression) fault(r, `expression ${r.expression}`);
  return record(r, choices, verdict.cls || '', r.prompt);
}

// Every question each fraction type and choice allows, for the coverage.
function fractionAllowed(type, choices, cls) {
  const set = new Set();
  const fractions = (most) => {
    const out = [];
    for (let d = 2; d <= most; d++)
      for (let n = 1; n < d; n++) if (gcd(BigInt(n), BigInt(d)) === 1n) out.push(`${n}/${d}`);
    return out;
  };
  const tryAdd = (rec) => {
    const v = fractionTypes[type]({...rec, steps: rec.steps}, choices);
    if (typeof v !== 'string') set.add(rec.prompt);
  };
  if (type === 'g3-frac') {
    for (let n = 2; n <= 10; n++)
      for (let a = 1; a < n; a++)
        for (let b = 1; b < n; b++) for (const op of '+-') tryAdd({prompt: `${a}/${n}${op}${b}/${n}=`});
  } else if (type === 'g5-reduce') {
    for (let d = 2; d <= 100; d++) for (let n = 1; n < d; n++) tryAdd({prompt: `${n}/${d}=`});
  } else if (type === 'g5-common') {
    for (const x of fractions(20)) for (const y of fractions(20)) tryAdd({prompt: `${x}和${y}`});
  } else if (type === 'g5-fracadd') {
    for (const x of fractions(12))
      for (const y of fractions(12)) for (const op of '+-') tryAdd({prompt: `${x}${op}${y}=`});
  } else if (type === 'g6-fracmul' || type === 'g6-fracdiv') {
    const op = type === 'g6-fracmul' ? '×' : '÷';
    const seconds = cls === 'whole' ? upTo(12).slice(2).map(String) : fractions(12);
    for (const x of fractions(12)) for (const y of seconds) tryAdd({prompt: `${x}${op}${y}=`});
  } else if (type === 'g6-fracmixed') {
    // Every question of the shape: the steps are worked out from it, so take them as given.
    const numbers = [...fractions(10), ...upTo(10).slice(2).map(String)];
    let k = 0;
    const shape = cls;
    for (const a of numbers)
      for (const b of numbers)
        for (const c of numbers) {
          const body = shape.replace(/n/g, () => [a, b, c][k++ % 3]);
          const tree = fractionTree(fractionTokens(body));
          const steps = [];
          let ok = true;
          for (let t = tree; !t.leaf && ok;) {
            t = fstep(t);
            const v = fvalue(t);
            if (v.n <= 0n || v.d > 60n || v.n > 50n * v.d) ok = false;
            steps.push(t.leaf ? ratText(v) : frender(t));
          }
          if (ok && [a, b, c].filter((x) => x.includes('/')).length >= 2) set.add(body + '=');
        }
  }
  return set;
}

// Judges one question; returns its sheet's tally ({regroup}) or nothing.
function judge(r, choices) {
  if (r.type in fractionTypes) {
    const key = [r.type, ...choices, r.sheet].join('/');
    const sheet = sheets[key] = sheets[key] || {type: r.type, unique: r.unique, prompts: [], planned: 0};
    sheet.prompts.push(r.prompt);
    return judgeFraction(r, choices);
  }
  const sheetKey = [r.type, ...choices, r.sheet].join('/');
  const sheet = sheets[sheetKey] = sheets[sheetKey] ||
      {type: r.type, unique: r.unique, prompts: [], planned: 0};
  sheet.prompts.push(r.prompt);
  if (written.types.has(r.type)) {
    const cls = written.judge(r, choices, (why) => fault(r, why));
    return cls === null ? undefined : record(r, choices, cls, r.prompt);
  }
  // A decimal multiplication in columns carries its working (checked with its type's rule).
  if ((r.steps || []).length > 0 && !stepTypes.has(r.type) && r.type !== 'g5-decmul-vertical')
    fault(r, 'steps on a one-line question');
  if (/[[\]]/.test(r.expression) && r.type !== 'g4-mixed') fault(r, 'square brackets');

  if (r.type in ranged) {
    const most = ranged[r.type][choices[0]];
    const m = r.type === 'pre-count' ? /^(●+)$/.exec(r.prompt) : /^\(    \),(\d+),\(    \)$/.exec(r.prompt);
    if (!m) return fault(r, 'not a prompt of its type');
    const n = r.type === 'pre-count' ? m[1].length : Number(m[1]);
    if (!within(n, 1, most)) fault(r, `${n} outside 1 to ${most}`);
    const answer = r.type === 'pre-count' ? String(n) : `${n - 1},${n + 1}`;
    const full = r.type === 'pre-count' ? `${r.prompt}=${n}` : `${n - 1},${n},${n + 1}`;
    if (r.answer !== answer) fault(r, `answer ${r.answer}, should be ${answer}`);
    if (r.fullText !== full) fault(r, `fullText ${r.fullText}`);
    if (r.expression !== r.prompt) fault(r, `expression ${r.expression}`);
    return record(r, choices, '', r.prompt);
  }

  if (compares.has(r.type)) {
    const q = readComparison(r.prompt);
    if (!q) return fault(r, 'not a comparison');
    if (!comparisonFits(r.type, q)) fault(r, 'breaks the rule of its type');
    const rel = relation(q.left, q.right);
    if (r.answer !== rel) fault(r, `answer ${r.answer}, should be ${rel}`);
    if (r.fullText !== r.prompt.replace('○', rel)) fault(r, `fullText ${r.fullText}`);
    if (r.expression !== r.prompt) fault(r, `expression ${r.expression}`);
    if (q.op !== undefined) sheet.planned++;
    const share = equalShare[r.type] = equalShare[r.type] || {equal: 0, all: 0};
    share.all++;
    if (q.left === q.right) share.equal++;
    return record(r, choices, comparisonClass(q), r.prompt);
  }

  if (decimalTypes.has(r.type)) {
    const m = /^([\d.]+)([-+*/])([\d.]+)$/.exec(r.expression);
    const a = m && readDecimal(m[1]), b = m && readDecimal(m[3]);
    if (!a || !b) return fault(r, `expression ${r.expression}: not two decimals`);
    const rounded = r.type === 'g5-decdiv-vertical' && choices[0] === 1;
    if (r.prompt !== printed(r.expression) + (rounded ? '≈' : '=')) fault(r, `prompt of ${r.expression}`);
    if (!decimalRules[r.type](a, m[2], b, choices)) fault(r, 'breaks the rule of its type');
    const answer = decimalAnswer(r.type, decimalValue(a, m[2], b), choices);
    if (r.answer !== answer) fault(r, `answer ${r.answer}, should be ${answer}`);
    if (r.fullText !== r.prompt + r.answer) fault(r, `fullText ${r.fullText}`);
    if (r.type === 'g5-decmul-vertical') {
      const working = decimalColumnWorking(a, b);
      if (JSON.stringify(r.steps || []) !== JSON.stringify(working))
        fault(r, `working ${JSON.stringify(r.steps)}, should be ${JSON.stringify(working)}`);
    }
    return record(r, choices, '', r.expression);
  }

  let tree;
  try {
    tree = parse(r.expression);
  } catch (e) {
    return fault(r, `expression ${r.expression}: ${e.message}`);
  }
  if (!rules[r.type] && !stepTypes.has(r.type)) return fault(r, 'unknown type');
  const n = leaves(tree), o = operators(tree);
  if (r.prompt !== printed(r.expression) + '=') fault(r, `prompt of ${r.expression}`);
  let answer;
  if (r.type === 'g2-mixed') {
    if (!mixedFits(tree, choices[0])) fault(r, 'breaks the rule of its type');
    // Each step line is the one before with its first operation worked out.
    const steps = [];
    for (let t = tree; t.op !== undefined;) {
      t = stepOnce(t).tree;
      steps.push(printed(render(t)));
    }
    if (JSON.stringify(r.steps || []) !== JSON.stringify(steps))
      fault(r, `steps ${JSON.stringify(r.steps)}, should be ${JSON.stringify(steps)}`);
    answer = String(value(tree));
  } else if (r.type === 'g4-smart') {
    const v = value(tree);
    answer = String(v);
    const rounds = roundNumbersOf(tree, choices[0]);
    if (rounds.length === 0 || !within(v, 0, 10000)) fault(r, 'breaks the rule of its type');
    if (!simplifiedBy(r.steps || [], rounds, answer))
      fault(r, `steps ${JSON.stringify(r.steps)} do not simplify it`);
  } else if (r.type === 'g4-mixed') {
    if (!bigMixedFits(tree, choices[0])) fault(r, 'breaks the rule of its type');
    answer = String(value(tree));
    if (!workedLineByLine(tree, r.steps || [], answer))
      fault(r, `steps ${JSON.stringify(r.steps)} are not its working`);
  } else {
    if (hasBrackets(tree)) fault(r, 'brackets in a question without them');
    if (!rules[r.type](n, o, choices)) fault(r, 'breaks the rule of its type');
    if (columnProducts.has(r.type)) {
      // The product as the partial products add up, the factors' zeros put back.
      answer = columnMultiplication(n[0], n[1]).product.toString();
    } else if (remainders.has(r.type) || (mayRemain.has(r.type) && n[0] % n[1] !== 0)) {
      answer = `${Math.floor(n[0] / n[1])}……${n[0] % n[1]}`;
    } else {
      const v = value(tree);
      if (v === null) fault(r, 'a division with a remainder');
      answer = String(v);
    }
  }
  if (r.answer !== answer) fault(r, `answer ${r.answer}, should be ${answer}`);
  if (r.fullText !== r.prompt + r.answer) fault(r, `fullText ${r.fullText}`);
  if (r.type === 'addsub-vertical' && regroups(n, o)) sheet.planned++;
  return record(r, choices, r.type === 'g2-mixed' ? shapeOf(tree) : '', r.expression);
}

const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.length > 0);
for (const line of lines) {
  const r = JSON.parse(line);
  judge(r, r.choices || []);
}
// Half of each sheet (rounded down) is planned apart: the regrouping ones of 加减法竖式, the
// comparisons with an expression of 比大小（100以内）.
const halved = new Set(['addsub-vertical', 'g1-compare']);
for (const [key, sheet] of Object.entries(sheets)) {
  const where = {type: key, sheet: '', prompt: ''};
  if (sheet.unique && new Set(sheet.prompts).size !== sheet.prompts.length)
    fault(where, 'a question repeats on a sheet without repeats');
  if (halved.has(sheet.type) && sheet.planned !== Math.floor(sheet.prompts.length / 2))
    fault(where, `${sheet.planned} of ${sheet.prompts.length} questions planned, not half`);
}
// About one comparison in five has equal sides.
for (const [type, share] of Object.entries(equalShare))
  if (share.all >= 500 && !within(Math.round(100 * share.equal / share.all), 15, 25))
    fault({type, sheet: '', prompt: ''}, `${share.equal} of ${share.all} comparisons equal`);

function allowedOf(variant) {
  const [head, cls] = variant.split('#');
  const [type, ...choiceText] = head.split('/');
  const choices = choiceText.map(Number);
  if (type === 'g2-mixed') return mixedOfShape(cls, choices[0]);
  if (decimalTypes.has(type)) return {size: countDecimals(type, choices)};
  if (written.types.has(type)) return {size: written.allowedCount(type, choices, cls)};
  if (unwalked.has(type)) return null;
  if (type in fractionTypes) return fractionAllowed(type, choices, cls || '');
  if (compares.has(type)) return comparisonsOfClass(type, cls || '');
  if (type in ranged) {
    const most = ranged[type][choices[0]];
    return new Set(upTo(most).slice(1).map((n) => type === 'pre-count' ? '●'.repeat(n) : `(    ),${n},(    )`));
  }
  return allowed(type, choices);
}
const coverage = {};
for (const [variant, s] of Object.entries(seen))
  coverage[variant] = {seen: s.set.size, allowed: allowedOf(variant)?.size ?? null, questions: s.questions};
for (const line of faults) console.log(line);
console.log(JSON.stringify({faults: faults.length, questions: lines.length, coverage}));
