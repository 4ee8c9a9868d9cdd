// The checks of the question types written with decimals, ratios, percentages and equations in
// x (解简易方程, 比, 百分数, 解比例), for question_type_checker.js. Every number is read from its
// digits into an exact fraction of BigInts; nothing is worked in floating point.

'use strict';

const gcd = (a, b) => {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
};
// A fraction in lowest terms {n, d}, d > 0.
const rat = (n, d = 1n) => {
  if (d === 0n) throw new Error('a division by zero');
  if (d < 0n) [n, d] = [-n, -d];
  const g = gcd(n, d) || 1n;
  return {n: n / g, d: d / g};
};
const ZERO = rat(0n), ONE = rat(1n);
const add = (x, y) => rat(x.n * y.d + y.n * x.d, x.d * y.d);
const sub = (x, y) => rat(x.n * y.d - y.n * x.d, x.d * y.d);
const mul = (x, y) => rat(x.n * y.n, x.d * y.d);
const div = (x, y) => rat(x.n * y.d, x.d * y.n);
const same = (x, y) => x.n === y.n && x.d === y.d;
const isWhole = (x) => x.d === 1n;

// A whole number or a decimal as the sheets write them: no leading zeros, no trailing zeros
// after the point. Null for anything else.
function readNumber(t) {
  const m = /^(0|[1-9]\d*)(?:\.(\d*[1-9]))?$/.exec(t || '');
  if (!m) return null;
  const places = m[2] ? m[2].length : 0;
  return rat(BigInt(m[1] + (m[2] || '')), 10n ** BigInt(places));
}
// The number scaled by 10^places when that is whole, else null: "2.5" in tenths is 25.
function scaled(t, places) {
  const v = readNumber(t);
  if (v === null) return null;
  const s = mul(v, rat(10n ** BigInt(places)));
  return isWhole(s) ? Number(s.n) : null;
}
// The shortest decimal of x, or null when it does not end.
function decimalText(x) {
  let places = 0;
  while (10n ** BigInt(places) % x.d !== 0n)
    if (++places > 40) return null;
  const p = 10n ** BigInt(places);
  const digits = (x.n < 0n ? -x.n : x.n) * (p / x.d);
  let s = digits.toString().padStart(places + 1, '0');
  if (places > 0) s = s.slice(0, s.length - places) + '.' + s.slice(s.length - places);
  return (x.n < 0n ? '-' : '') + s;
}
const fractionText = (x) => isWhole(x) ? String(x.n) : `${x.n}/${x.d}`;

// A side of an equation in x as a·x + b; "3x" and "3(x+2)" multiply, ":" divides as "÷" does.
function parseLinear(text) {
  const tokens = text.match(/\d+(?:\.\d+)?|./g) || [];
  let at = 0;
  const times = (v, w) => {
    if (v.a.n !== 0n && w.a.n !== 0n) throw new Error('x times x');
    return {a: add(mul(v.a, w.b), mul(w.a, v.b)), b: mul(v.b, w.b)};
  };
  const over = (v, w) => {
    if (w.a.n !== 0n || w.b.n === 0n) throw new Error('a division by x or by 0');
    return {a: div(v.a, w.b), b: div(v.b, w.b)};
  };
  const atom = () => {
    const t = tokens[at++];
    if (t === '(') {
      const v = sum();
      if (tokens[at++] !== ')') throw new Error('unclosed bracket');
      return v;
    }
    if (t === 'x') return {a: ONE, b: ZERO};
    const n = readNumber(t);
    if (n === null) throw new Error(`"${t}" is not a number`);
    return {a: ZERO, b: n};
  };
  const factor = () => {
    let v = atom();
    while (tokens[at] === 'x' || tokens[at] === '(') v = times(v, atom());
    return v;
  };
  const product = () => {
    let v = factor();
    while (['×', '÷', ':'].includes(tokens[at])) {
      const op = tokens[at++];
      const w = factor();
      v = op === '×' ? times(v, w) : over(v, w);
    }
    return v;
  };
  const sum = () => {
    let v = product();
    while (tokens[at] === '+' || tokens[at] === '-') {
      const op = tokens[at++];
      const w = product();
      v = op === '+' ? {a: add(v.a, w.a), b: add(v.b, w.b)} : {a: sub(v.a, w.a), b: sub(v.b, w.b)};
    }
    return v;
  };
  const v = sum();
  if (at !== tokens.length) throw new Error(`"${tokens[at]}" left over`);
  return v;
}
// The one x that makes the equation true; null when it is not an equation with one solution.
// "a:x=b:c" (x a divisor) is x = a ÷ (b:c).
function solve(line) {
  const sides = line.split('=');
  if (sides.length !== 2 || sides[0] === '' || sides[1] === '') return null;
  const divisor = /^([\d.]+)[:÷]x$/.exec(sides[0]);
  try {
    if (divisor) {
      const a = readNumber(divisor[1]), r = parseLinear(sides[1]);
      if (a === null || r.a.n !== 0n || r.b.n === 0n) return null;
      return div(a, r.b);
    }
    const l = parseLinear(sides[0]), r = parseLinear(sides[1]);
    const a = sub(l.a, r.a), b = sub(r.b, l.b);
    return a.n === 0n ? null : div(b, a);
  } catch (e) {
    return null;
  }
}

// A number of the equations: one-place decimals (a whole number's written without a point).
const N = '((?:0|[1-9]\\d*)(?:\\.[1-9])?)';
const equationForms = [
  ['Plus', new RegExp(`^x\\+${N}=${N}$`)],
  ['Minus', new RegExp(`^x-${N}=${N}$`)],
  ['Times', new RegExp(`^${N}x=${N}$`)],
  ['Divided', new RegExp(`^x÷${N}=${N}$`)],
  ['TimesPlus', new RegExp(`^${N}x\\+${N}=${N}$`)],
  ['TimesMinus', new RegExp(`^${N}x-${N}=${N}$`)],
  ['Bracket', new RegExp(`^${N}\\(x\\+${N}\\)=${N}$`)],
];
const oneStep = ['Plus', 'Minus', 'Times', 'Divided'];
const inRange = (x, lo, hi) => Number.isInteger(x) && x >= lo && x <= hi;
// In tenths: numbers added or taken away 1 to 99, factors 2 to 9, x and a bracket's addend 1 to
// 20; with decimals 0.1 to 20, 0.2 to 5 (never 1) and 0.1 to 10.
const ranges = (decimals) => decimals
  ? {addend: (t) => inRange(t, 1, 200), factor: (t) => inRange(t, 2, 50) && t !== 10,
     small: (t) => inRange(t, 1, 100)}
  : {addend: (t) => inRange(t, 10, 990) && t % 10 === 0,
     factor: (t) => inRange(t, 20, 90) && t % 10 === 0, small: (t) => inRange(t, 10, 200) && t % 10 === 0};
// Whether the numbers (tenths, x's included) fit the form's ranges.
function equationFits(form, v, decimals) {
  const r = ranges(decimals);
  const [p, q, s] = v;  // the printed numbers in order
  switch (form) {
    case 'Plus': return r.addend(v.x) && r.addend(p);
    case 'Minus': return r.addend(p) && r.addend(q);
    case 'Times': return r.factor(p) && r.small(v.x);
    case 'Divided': return r.factor(p) && r.small(q);
    case 'TimesPlus': case 'TimesMinus': return r.factor(p) && r.small(v.x) && r.addend(q) && s > 0;
    default: return r.factor(p) && r.small(v.x) && r.small(q);
  }
}

// Each step an equation of its own (never a line beginning with "="), with the question's x, no
// line the same as the one before; the last one the answer.
function checkSteps(r, x, count, fault) {
  const steps = r.steps || [];
  if (steps.length !== count) fault(`${steps.length} steps, should be ${count}`);
  let before = r.prompt;
  for (const step of steps) {
    const y = solve(step);
    if (y === null) fault(`step ${step} is not an equation in x`);
    else if (!same(x, y)) fault(`step ${step} is not equivalent: its x is ${decimalText(y)}`);
    if (step === before) fault(`step ${step} repeats the line before`);
    before = step;
  }
  if (steps.length > 0 && steps[steps.length - 1] !== r.answer) fault('the last step is not the answer');
}

function judgeEquation(r, c, fault) {
  const found = equationForms.find(([, re]) => re.test(r.prompt));
  if (!found) return fault('not an equation of its type') || null;
  const [form, re] = found;
  const numbers = re.exec(r.prompt).slice(1);
  const tenths = numbers.map((t) => scaled(t, 1));
  const x = solve(r.prompt);
  if (x === null) return fault('no single x') || null;
  const xTenths = isWhole(mul(x, rat(10n))) ? Number(mul(x, rat(10n)).n) : null;
  if (xTenths === null || xTenths <= 0) fault(`x is ${decimalText(x) || fractionText(x)}`);
  const all = [...tenths, xTenths];
  const decimals = all.some((t) => t % 10 !== 0);
  const v = Object.assign([...tenths], {x: xTenths});
  if (!equationFits(form, v, decimals)) fault(`numbers outside the ranges of ${form}`);
  if (c[0] !== 2 && oneStep.includes(form) !== (c[0] === 0)) fault('not of the chosen steps');
  if (c[1] !== 2 && decimals !== (c[1] === 1)) fault('not of the chosen numbers');
  const answer = `x=${decimalText(x)}`;
  if (r.answer !== answer) fault(`answer ${r.answer}, should be ${answer}`);
  if (r.fullText !== `${r.prompt}，${answer}`) fault(`fullText ${r.fullText}`);
  if (r.expression !== r.prompt.replace(/×/g, '*').replace(/÷/g, '/')) fault(`expression ${r.expression}`);
  if (JSON.stringify(r.terms) !== JSON.stringify(numbers)) fault(`terms ${JSON.stringify(r.terms)}`);
  checkSteps(r, x, oneStep.includes(form) ? 2 : 3, fault);
  return `${form}-${decimals ? 'decimal' : 'whole'}`;
}

// x:a=b:c or a:x=b:c, a, b and c 1 to 50, b and c different, the product with x at least 2x, x at
// most 100, none of the three, with at most two decimal places.
function judgeProportion(r, c, fault) {
  const m = /^(?:x:(\d+)|(\d+):x)=(\d+):(\d+)$/.exec(r.prompt);
  if (!m) return fault('not a proportion') || null;
  const xFirst = m[1] !== undefined;
  const n = [m[1] || m[2], m[3], m[4]].map(Number);
  if (!n.every((k) => inRange(k, 1, 50)) || (xFirst ? n[2] : n[1]) < 2 ||
      [m[1] || m[2], m[3], m[4]].some((t) => readNumber(t) === null)) fault('numbers outside 1 to 50');
  if (n[1] === n[2]) fault('a ratio of equal terms given');
  const x = solve(r.prompt);
  if (x === null) return fault('no single x') || null;
  if (!isWhole(mul(x, rat(100n)))) fault(`x is ${fractionText(x)}, more than two places`);
  if (x.n > 100n * x.d) fault('x beyond 100');
  if (n.some((k) => same(x, rat(BigInt(k))))) fault('x is one of the numbers given');
  const answer = `x=${decimalText(x)}`;
  if (r.answer !== answer) fault(`answer ${r.answer}, should be ${answer}`);
  if (r.fullText !== `${r.prompt}，${answer}`) fault(`fullText ${r.fullText}`);
  if (r.expression !== r.prompt) fault(`expression ${r.expression}`);
  if (JSON.stringify(r.terms) !== JSON.stringify(n.map(String))) fault(`terms ${JSON.stringify(r.terms)}`);
  checkSteps(r, x, 3, fault);
  return xFirst ? 'x-first' : 'x-second';
}

// A term of a ratio: a whole number, a decimal or a fraction n/m; its kind and value.
function readTerm(t) {
  const f = /^([1-9]\d*)\/([1-9]\d*)$/.exec(t);
  if (f) return {kind: 'fraction', n: Number(f[1]), m: Number(f[2]), value: rat(BigInt(f[1]), BigInt(f[2]))};
  const v = readNumber(t);
  if (v === null) return null;
  return {kind: t.includes('.') ? 'decimal' : 'whole', value: v};
}
const ratioKinds = ['whole', 'decimal', 'fraction'];
// Both terms whole 1 to 100; or 0.1 to 9.9 with one place, not both whole; or proper fractions
// in lowest terms with denominators 2 to 12 (these two kinds simplifying to terms of at most 20,
// checked apart). Null when the pair is none of them.
function ratioKind(p, q) {
  if (p.kind === 'fraction' || q.kind === 'fraction') {
    const ok = (t) => t.kind === 'fraction' && t.n < t.m && inRange(t.m, 2, 12) && gcd(BigInt(t.n), BigInt(t.m)) === 1n;
    return ok(p) && ok(q) ? 'fraction' : null;
  }
  if (p.kind === 'whole' && q.kind === 'whole') {
    const ok = (t) => isWhole(t.value) && inRange(Number(t.value.n), 1, 100);
    return ok(p) && ok(q) ? 'whole' : null;
  }
  const tenths = (t) => { const s = mul(t.value, rat(10n)); return isWhole(s) ? Number(s.n) : null; };
  return [p, q].every((t) => inRange(tenths(t), 1, 99)) ? 'decimal' : null;
}

function judgeRatio(r, c, fault) {
  const m = /^([^:=]+):([^:=]+)=$/.exec(r.prompt);
  const p = m && readTerm(m[1]), q = m && readTerm(m[2]);
  if (!p || !q) return fault('not a ratio') || null;
  const kind = ratioKind(p, q);
  if (kind === null) return fault('terms outside the ranges') || null;
  if (c[1] !== 3 && kind !== ratioKinds[c[1]]) fault('not of the chosen terms');
  if (same(p.value, q.value)) fault('equal terms');
  const v = div(p.value, q.value);
  if (kind !== 'whole' && (v.n > 20n || v.d > 20n)) fault(`${v.n}:${v.d}: terms beyond 20`);
  let answer;
  if (c[0] === 0) {
    if (kind === 'whole' && gcd(p.value.n, q.value.n) === 1n) fault('already in its simplest form');
    answer = `${v.n}:${v.d}`;
    const a = /^([1-9]\d*):([1-9]\d*)$/.exec(r.answer);
    if (!a || gcd(BigInt(a[1]), BigInt(a[2])) !== 1n) fault(`${r.answer} is not a simplest ratio`);
  } else {
    answer = fractionText(v);
  }
  if (r.answer !== answer) fault(`answer ${r.answer}, should be ${answer}`);
  if (r.fullText !== r.prompt + r.answer) fault(`fullText ${r.fullText}`);
  if (r.expression !== `${m[1]}:${m[2]}`) fault(`expression ${r.expression}`);
  if (JSON.stringify(r.terms) !== JSON.stringify([m[1], m[2]])) fault(`terms ${JSON.stringify(r.terms)}`);
  return kind;
}

// The denominators whose fractions are percentages of at most one decimal place, up to 100.
const percentDenominators = [2, 4, 5, 8, 10, 20, 25, 40, 50, 100];
function judgePercent(r, c, fault) {
  let m, direction, answer, full;
  if ((m = /^([^=]+)=\(    \)%$/.exec(r.prompt)) && m[1].includes('/')) {
    direction = 1;
    const f = /^([1-9]\d*)\/([1-9]\d*)$/.exec(m[1]);
    if (!f) return fault('not a fraction') || null;
    const [n, d] = [Number(f[1]), Number(f[2])];
    if (!(n < d) || !percentDenominators.includes(d) || gcd(BigInt(n), BigInt(d)) !== 1n)
      fault('not a proper fraction in lowest terms of its denominators');
    const pct = mul(rat(BigInt(n), BigInt(d)), rat(100n));
    answer = decimalText(pct);
    full = `${m[1]}=${answer}%`;
  } else if (m) {
    direction = 0;
    const thousandths = scaled(m[1], 3);
    if (!inRange(thousandths, 1, 2999) || thousandths % 1000 === 0 || (thousandths > 1000 && thousandths % 10 !== 0))
      fault('not a decimal 0.01 to 2.99, or of three places below 1');
    const v = readNumber(m[1]);
    answer = v && decimalText(mul(v, rat(100n)));
    full = `${m[1]}=${answer}%`;
  } else if ((m = /^([^=]+)%=\(    \)$/.exec(r.prompt))) {
    direction = 2;
    const t = scaled(m[1], 1);
    if (!inRange(t, 1, 999)) return fault('not a percentage 0.1% to 99.9%') || null;
    const v = div(readNumber(m[1]), rat(100n));
    if (v.d > 100n) fault(`${fractionText(v)}: a denominator beyond 100`);
    answer = fractionText(v);
    full = `${m[1]}%=${answer}`;
  } else {
    return fault('not a percentage question') || null;
  }
  if (answer !== null && /\.\d\d/.test(answer)) fault(`${answer}%: more than one decimal place`);
  if (c[0] !== 3 && c[0] !== direction) fault('not of the chosen direction');
  if (r.answer !== answer) fault(`answer ${r.answer}, should be ${answer}`);
  if (r.fullText !== full) fault(`fullText ${r.fullText}`);
  if (r.expression !== r.prompt) fault(`expression ${r.expression}`);
  const given = r.prompt.split('=')[0];
  if (JSON.stringify(r.terms) !== JSON.stringify([given, full.slice(given.length + 1)]))
    fault(`terms ${JSON.stringify(r.terms)}`);
  return String(direction);
}

const judges = {
  'g5-equation': judgeEquation, 'g6-proportion': judgeProportion,
  'g6-ratio': judgeRatio, 'g6-percent': judgePercent,
};

// Judges one question: the sort of question its rule draws alike, or null after a fault that
// leaves it unsorted.
function judge(r, choices, fault) {
  return judges[r.type](r, choices, fault);
}

// How many questions of a sort the rule allows, counted afresh from the ranges.
const counted = {};
function allowedCount(type, choices, cls) {
  // Only the task of 比 changes what a sort allows; the other choices only pick the sorts.
  const key = [type, type === 'g6-ratio' ? choices[0] : '', cls].join('/');
  if (counted[key] === undefined) counted[key] = count(type, choices, cls);
  return counted[key];
}
function count(type, choices, cls) {
  const loop = (lo, hi, f) => { let k = 0; for (let i = lo; i <= hi; i++) k += f(i); return k; };
  if (type === 'g5-equation') {
    const [form, kind] = cls.split('-');
    const decimals = kind === 'decimal';
    const step = decimals ? 1 : 10;
    const sizes = decimals ? {addend: [1, 200], factor: [2, 50], small: [1, 100]}
                           : {addend: [10, 990], factor: [20, 90], small: [10, 200]};
    const over = (name, f) => loop(0, Math.floor((sizes[name][1] - sizes[name][0]) / step),
        (i) => f(sizes[name][0] + i * step));
    const factors = (f) => over('factor', (a) => a === 10 ? 0 : f(a));
    // The product of two numbers in tenths, in tenths; null when it has two decimal places.
    const product = (u, v) => (u * v) % 10 === 0 ? (u * v) / 10 : null;
    const fits = (...t) => t.every((x) => Number.isInteger(x) && x > 0) &&
        t.some((x) => x % 10 !== 0) === decimals ? 1 : 0;
    switch (form) {
      case 'Plus': return over('addend', (x) => over('addend', (a) => fits(x, a, x + a)));
      case 'Minus': return over('addend', (a) => over('addend', (b) => fits(a, b, a + b)));
      case 'Times': return factors((a) => over('small', (x) => fits(a, x, product(a, x))));
      case 'Divided': return factors((a) => over('small', (b) => fits(a, b, product(a, b))));
      case 'TimesPlus': case 'TimesMinus': {
        const sign = form === 'TimesPlus' ? 1 : -1;
        return factors((a) => over('small', (x) => {
          const ax = product(a, x);
          if (ax === null) return 0;
          return over('addend', (b) => fits(a, x, b, ax + sign * b));
        }));
      }
      default: return factors((a) => over('small', (x) => over('small', (b) => fits(a, x, b, product(a, x + b)))));
    }
  }
  if (type === 'g6-proportion') {
    const xFirst = cls === 'x-first';
    return loop(1, 50, (a) => loop(1, 50, (b) => loop(1, 50, (c) => {
      const k = xFirst ? c : b, p = xFirst ? a * b : a * c;
      if (b === c || k < 2 || (100 * p) % k !== 0) return 0;
      const x = (100 * p) / k;  // hundredths, divisible
      return x <= 10000 && ![a, b, c].some((given) => 100 * given === x) ? 1 : 0;
    })));
  }
  if (type === 'g6-ratio') {
    if (cls === 'whole')
      return loop(1, 100, (p) => loop(1, 100, (q) => p !== q && (choices[0] === 1 || gcd(BigInt(p), BigInt(q)) > 1n) ? 1 : 0));
    const small = (x, y) => { const g = gcd(x, y); return x / g <= 20n && y / g <= 20n ? 1 : 0; };
    if (cls === 'decimal')
      return loop(1, 99, (p) => loop(1, 99, (q) => p !== q && (p % 10 !== 0 || q % 10 !== 0) ? small(BigInt(p), BigInt(q)) : 0));
    const fractions = [];
    for (let m = 2; m <= 12; m++) for (let n = 1; n < m; n++) if (gcd(BigInt(n), BigInt(m)) === 1n) fractions.push([BigInt(n), BigInt(m)]);
    let k = 0;
    for (const [a, b] of fractions) for (const [c, d] of fractions) if (a * d !== b * c) k += small(a * d, b * c);
    return k;
  }
  // g6-percent
  if (cls === '0') return loop(1, 2999, (t) => t % 1000 !== 0 && (t < 1000 || t % 10 === 0) ? 1 : 0);
  if (cls === '1')
    return percentDenominators.reduce((k, m) => k + loop(1, m - 1, (n) => gcd(BigInt(n), BigInt(m)) === 1n ? 1 : 0), 0);
  return loop(1, 999, (t) => gcd(BigInt(t), 1000n) >= 10n ? 1 : 0);
}

module.exports = {types: new Set(Object.keys(judges)), judge, allowedCount};
