'use strict';
// An independent check of generated worksheets, written apart from the program's own code.
// Reads one case a line (JSON: settings, options, the questions made, and the number of different
// questions the program counted or refused with); prints one line for every fault it finds.
const BLANK = '(    )';
const SIGNS = {'+': '+', '-': '-', '*': '×', '/': '÷'};

// "12+7*-3" into its numbers (with their signs) and operators.
function parse(expression) {
  const numbers = [], ops = [];
  let rest = expression;
  for (;;) {
    const m = /^-?\d+/.exec(rest);
    if (!m) throw new Error('not an expression: ' + expression);
    numbers.push(m[0]);
    rest = rest.slice(m[0].length);
    if (rest === '') return {numbers, ops};
    ops.push(rest[0]);
    rest = rest.slice(1);
  }
}

const scriptForm = (numbers, ops) =>
    numbers.map((n, k) => '(' + n + ')' + (k < ops.length ? ops[k] : '')).join('');
const value = (numbers, ops) => eval(scriptForm(numbers, ops));
const printed = (numbers, ops) =>
    numbers.map((n, k) => (k > 0 && n.startsWith('-') ? '(' + n + ')' : n) +
                          (k < ops.length ? SIGNS[ops[k]] : '')).join('');

// The sum's terms, each product or quotient worked out, with the sign before it.
function terms(numbers, ops) {
  const out = [];
  let text = '(' + numbers[0] + ')', sign = '';
  for (let k = 0; k < ops.length; k++) {
    if (ops[k] === '+' || ops[k] === '-') {
      out.push({sign, value: eval(text)});
      sign = ops[k];
      text = '(' + numbers[k + 1] + ')';
    } else {
      text += ops[k] + '(' + numbers[k + 1] + ')';
    }
  }
  out.push({sign, value: eval(text)});
  return out;
}

// Column by column, as written on paper, carrying and borrowing from column to column.
function columns(a, b) {
  const n = Math.max(String(a).length, String(b).length);
  return [String(a).padStart(n, '0'), String(b).padStart(n, '0')];
}
function carries(a, b) {
  const [x, y] = columns(a, b);
  let carry = 0;
  for (let i = x.length - 1; i >= 0; i--) {
    carry = Number(x[i]) + Number(y[i]) + carry >= 10 ? 1 : 0;
    if (carry) return true;
  }
  return false;
}
function borrows(a, b) {
  const [x, y] = columns(a, b);
  let borrow = 0;
  for (let i = x.length - 1; i >= 0; i--) {
    borrow = Number(x[i]) - Number(y[i]) - borrow < 0 ? 1 : 0;
    if (borrow) return true;
  }
  return false;
}
const whole = v => Number.isSafeInteger(v) && v >= 0;

function keepsCarryRule(rule, numbers, ops) {
  if (rule === 'any') return true;
  const ts = terms(numbers, ops);
  let total = ts[0].value, steps = 0, carrying = 0;
  if (!whole(total)) return false;
  for (const t of ts.slice(1)) {
    const next = t.sign === '+' ? total + t.value : total - t.value;
    if (!whole(t.value) || !whole(next)) return false;
    steps++;
    if (t.sign === '+' ? carries(total, t.value) : borrows(total, t.value)) carrying++;
    total = next;
  }
  if (rule === 'none') return carrying === 0;
  if (rule === 'some') return carrying > 0;
  return steps > 0 && carrying === steps;  // every
}

const withNumber = (numbers, k, n) => numbers.map((m, j) => (j === k ? n : m));
const promptWithBlank = (numbers, ops, k, result) =>
    printed(withNumber(numbers, k, BLANK), ops) + '=' + result;

// True when number k is the only number that makes the question true: the question's value is
// c·x + a or c/x + a in the blank x, so two other tries tell a c of 0 from any other.
function onlyOneFits(numbers, ops, k, result) {
  const x = Number(numbers[k]);
  if (value(numbers, ops) !== result) return false;
  return [x + 2, x + 3].every(y => value(withNumber(numbers, k, String(y)), ops) !== result);
}

// Every "-" term after the "+" terms, each in its order.
function subtractionsLast(numbers, ops) {
  const groups = [];
  let current = {sign: '', numbers: [numbers[0]], ops: []};
  for (let k = 0; k < ops.length; k++) {
    if (ops[k] === '+' || ops[k] === '-') {
      groups.push(current);
      current = {sign: ops[k], numbers: [numbers[k + 1]], ops: []};
    } else {
      current.ops.push(ops[k]);
      current.numbers.push(numbers[k + 1]);
    }
  }
  groups.push(current);
  const ordered = [groups[0], ...groups.slice(1).filter(g => g.sign === '+'),
                   ...groups.slice(1).filter(g => g.sign === '-')];
  const out = {numbers: [], ops: []};
  ordered.forEach((g, i) => {
    if (i > 0) out.ops.push(g.sign);
    g.numbers.forEach((n, j) => {
      if (j > 0) out.ops.push(g.ops[j - 1]);
      out.numbers.push(n);
    });
  });
  return out;
}

// Every printed question the settings allow, by trying every candidate.
function possiblePrompts(c) {
  const s = c.settings, prompts = new Set();
  const numbers = [], ops = [];
  const visit = () => {
    const v = value(numbers, ops);
    if (!(Number.isInteger(v) && v >= 0 && v <= s.maxAnswer)) return;
    const q = c.subtractionsLast ? subtractionsLast(numbers, ops) : {numbers: [...numbers], ops: [...ops]};
    if (!keepsCarryRule(c.carry, q.numbers, q.ops)) return;
    if (c.missing !== 'number') prompts.add(printed(q.numbers, q.ops) + '=' + v);
    if (c.missing === 'result') return;
    q.numbers.forEach((_, k) => {
      if (onlyOneFits(q.numbers, q.ops, k, v)) prompts.add(promptWithBlank(q.numbers, q.ops, k, v));
    });
  };
  const place = index => {
    if (index === s.operandCount) return visit();
    for (let n = s.minValue; n <= s.maxValue; n++) {
      if (numbers.slice(0, index).includes(String(n))) continue;
      numbers[index] = String(n);
      for (const op of index === 0 ? [''] : [...s.operators]) {
        if (index > 0) ops[index - 1] = op;
        place(index + 1);
      }
    }
    numbers.length = index;
    ops.length = Math.max(0, index - 1);
  };
  place(0);
  return prompts;
}

function checkCase(c, fault) {
  const s = c.settings;
  const seen = new Set();
  for (const [expression, prompt, answer, fullText] of c.questions) {
    const bad = why => fault(expression + ' ' + JSON.stringify(prompt) + ': ' + why);
    const {numbers, ops} = parse(expression);
    const v = value(numbers, ops);
    if (numbers.length !== s.operandCount) bad('wrong count of numbers');
    if (new Set(numbers).size !== numbers.length) bad('a number twice');
    if (numbers.some(n => Number(n) < s.minValue || Number(n) > s.maxValue)) bad('out of range');
    if (ops.some(op => !s.operators.includes(op))) bad('an operator not chosen');
    if (!(Number.isInteger(v) && v >= 0 && v <= s.maxAnswer)) bad('value ' + v);
    if (c.subtractionsLast && /-.*\+/.test(ops.filter(o => o === '+' || o === '-').join(''))) {
      bad('a "+" after a "-"');
    }
    if (!keepsCarryRule(c.carry, numbers, ops)) bad('carrying is not ' + c.carry);
    if (fullText !== printed(numbers, ops) + '=' + v) bad('full text ' + fullText);
    const blanks = prompt.split(BLANK).length - 1;
    if (blanks === 0) {
      if (c.missing === 'number') bad('no blank');
      if (prompt !== printed(numbers, ops) + '=') bad('not the printed question');
      if (answer !== String(v)) bad('answer ' + answer);
    } else {
      if (c.missing === 'result' || blanks !== 1) bad(blanks + ' blanks');
      const k = numbers.findIndex((_, k) => promptWithBlank(numbers, ops, k, v) === prompt);
      if (k < 0) {
        bad('the blank does not stand for a number');
      } else {
        if (answer !== numbers[k]) bad('answer ' + answer + ', missing ' + numbers[k]);
        if (!onlyOneFits(numbers, ops, k, v)) bad('more than one number fits the blank');
      }
    }
    if (c.unique && seen.has(prompt)) bad('printed twice');
    seen.add(prompt);
  }
  if (c.count !== undefined || c.refusedWith !== undefined) {
    const possible = possiblePrompts(c).size;
    if (c.count !== undefined && c.count !== possible) {
      fault(c.name + ': counted ' + c.count + ', possible ' + possible);
    }
    if (c.refusedWith !== undefined && (c.refusedWith !== possible || possible >= s.questionCount)) {
      fault(c.name + ': refused with ' + c.refusedWith + ', possible ' + possible);
    }
  }
}

const input = require('fs').readFileSync(0, 'utf8').split('\n').filter(line => line.length > 0);
const faults = [];
for (const line of input) {
  const c = JSON.parse(line);
  checkCase(c, f => faults.push(c.name + ': ' + f));
}
process.stdout.write(faults.slice(0, 50).join('\n'));
