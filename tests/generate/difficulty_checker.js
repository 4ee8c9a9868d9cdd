// An independent check of follow-up sheets and fair class sets, run by node. It reads the JSON of
// sumwick-sheet and works out each question's difficulty itself, from the question's own numbers
// (exact integers, BigInt, column by column with the carry passed on), never from what the program
// says about it.
//
//   node difficulty_checker.js retry < cases   one JSON object a line:
//       {"original": <a sheet's JSON>, "followUp": <its follow-up's JSON>, "wrong": [3, 7], "per": 3}
//     Each wrong question gets exactly `per` questions, in order, of its type and difficulty, none
//     equal to it, none printed twice on the follow-up; the follow-up holds nothing else.
//   node difficulty_checker.js fair < set      the JSON of a class set: every sheet has as many
//     questions of each type and difficulty as the first, and repeats no question more often.
// Prints one line per fault and a summary line last; exits 1 on any fault.

'use strict';

const faults = [];
const fault = (text) => faults.push(text);

// The digits of a whole number, ones first.
const digits = (n) => n.toString().split('').reverse().map((d) => BigInt(d));

function additionCarries(a, b) {
  const da = digits(a), db = digits(b);
  let carry = 0n;
  for (let i = 0; i < Math.max(da.length, db.length); i++) {
    carry = ((da[i] || 0n) + (db[i] || 0n) + carry) / 10n;
    if (carry > 0n) return true;
  }
  return false;
}

// Which columns borrow, and whether a borrow passes through a 0 of the top number.
function subtraction(a, b) {
  const da = digits(a), db = digits(b);
  let borrow = 0n, borrows = false, acrossZero = false;
  for (let i = 0; i < da.length; i++) {
    if (borrow === 1n && da[i] === 0n && i < da.length - 1) acrossZero = true;
    borrow = da[i] - borrow < (db[i] || 0n) ? 1n : 0n;
    if (borrow === 1n) borrows = true;
  }
  return { borrows, acrossZero };
}

// Each digit of b times a, the carry passed on: does any step reach ten?
function multiplicationCarries(a, b) {
  for (const d of digits(b)) {
    let carry = 0n;
    for (const x of digits(a)) {
      carry = (x * d + carry) / 10n;
      if (carry > 0n) return true;
    }
  }
  return false;
}

// Digits between the first and the last.
const innerZero = (q) => q.toString().slice(1, -1).includes('0');

// A decimal as written, in units of 10^-places.
function scaled(text, places) {
  const [whole, fraction = ''] = text.split('.');
  return BigInt(whole + fraction.padEnd(places, '0'));
}

// What makes a question hard, as one text: its operators as printed, where its blank is, its
// brackets, and for two numbers what happens column by column.
function difficulty(q) {
  const p = q.prompt;
  if (p.includes('○')) return 'compare';
  if (/^x=/.test(q.answer)) return 'equation';
  if (!q.expression) return 'other';
  const ops = [...p].filter((c) => '+-×÷'.includes(c)).join('');
  const parts = [ops];
  if (p.includes('(    )')) parts.push(p.startsWith('(    )') ? 'blank first' : 'blank inside');
  if (/[([]/.test(q.expression)) parts.push('brackets');
  if (q.terms) {
    if (q.terms.join('').includes('/')) return parts.concat('fractions').join(' ');
    parts.push('decimals');
    if (q.terms.length === 2 && (ops === '+' || ops === '-')) {
      const places = Math.max(...q.terms.map((t) => (t.split('.')[1] || '').length));
      const a = scaled(q.terms[0], places), b = scaled(q.terms[1], places);
      if (ops === '+' && additionCarries(a, b)) parts.push('carry');
      if (ops === '-' && a >= b && subtraction(a, b).borrows) parts.push('borrow');
    }
    return parts.join(' ');
  }
  const two = /^(\d+)([-+*/])(\d+)$/.exec(q.expression);
  if (two) {
    const a = BigInt(two[1]), b = BigInt(two[3]);
    switch (two[2]) {
      case '+':
        parts.push(additionCarries(a, b) ? 'carry' : 'no carry');
        break;
      case '-':
        if (a >= b) {
          const s = subtraction(a, b);
          parts.push(s.borrows ? 'borrow' : 'no borrow');
          if (s.acrossZero) parts.push('across zero');
        }
        break;
      case '*':
        if (multiplicationCarries(a, b)) parts.push('carry');
        break;
      case '/':
        if (b > 0n) {
          const quotient = a / b;
          parts.push(a % b === 0n ? 'exact' : 'remainder');
          if (quotient >= 10n && quotient % 10n === 0n) parts.push('zero ending the quotient');
          else if (innerZero(quotient)) parts.push('zero inside the quotient');
        }
        break;
    }
  } else if (ops.length >= 2) {
    const high = [...ops].filter((c) => c === '×' || c === '÷').length;
    parts.push(high > 0 && high < ops.length ? 'mixed' : 'same level');
  }
  return parts.join(' ');
}

// A sheet's questions in print order, each with its type (a paper's through its sections).
function questionsOf(sheet) {
  if (sheet.sections) return sheet.sections.flatMap((s) => s.questions.map((q) => ({ ...q, type: s.type })));
  return sheet.questions;
}

// The one sheet of a tool's JSON: a plain sheet or the single sheet of a set.
const onlySheet = (json) => (json.sheets ? json.sheets[0] : json);

function checkRetry(c, where) {
  const original = questionsOf(onlySheet(c.original));
  const followUp = questionsOf(onlySheet(c.followUp));
  if (followUp.length !== c.wrong.length * c.per)
    fault(`${where}: ${followUp.length} questions, expected ${c.wrong.length} × ${c.per}`);
  const seen = new Set();
  c.wrong.forEach((number, i) => {
    const wrong = original[number - 1];
    if (!wrong) return fault(`${where}: the original has no question ${number}`);
    for (let k = i * c.per; k < (i + 1) * c.per && k < followUp.length; k++) {
      const q = followUp[k];
      const at = `${where}: question ${k + 1} (for ${number} ${wrong.prompt})`;
      if (q.type !== wrong.type) fault(`${at}: type ${q.type}, expected ${wrong.type}`);
      if (difficulty(q) !== difficulty(wrong))
        fault(`${at}: ${q.prompt} is "${difficulty(q)}", expected "${difficulty(wrong)}"`);
      if (q.prompt === wrong.prompt) fault(`${at}: the wrong question itself`);
      if (seen.has(q.prompt)) fault(`${at}: ${q.prompt} printed twice`);
      seen.add(q.prompt);
    }
  });
}

// Each type and difficulty with its count, and the most times one question is printed.
function profile(sheet) {
  const counts = new Map(), repeats = new Map();
  for (const q of questionsOf(sheet)) {
    const key = `${q.type}: ${difficulty(q)}`;
    counts.set(key, (counts.get(key) || 0) + 1);
    repeats.set(q.prompt, (repeats.get(q.prompt) || 0) + 1);
  }
  const lines = [...counts].map(([k, n]) => `${k} ×${n}`).sort();
  return { text: lines.join('; '), most: Math.max(...repeats.values()) };
}

function checkFair(set) {
  const first = profile(set.sheets[0]);
  set.sheets.forEach((sheet, i) => {
    const p = profile(sheet);
    if (p.text !== first.text) fault(`sheet ${i + 1} (${sheet.code}): ${p.text} ≠ ${first.text}`);
    if (p.most > first.most) fault(`sheet ${i + 1} (${sheet.code}): a question printed ${p.most} times`);
  });
  if (new Set(set.sheets.map((s) => JSON.stringify(questionsOf(s).map((q) => q.prompt)))).size !==
      set.sheets.length)
    fault('two sheets of the set are the same');
}

const input = require('fs').readFileSync(0, 'utf8');
const mode = process.argv[2];
let checked = 0;
if (mode === 'retry') {
  input.split('\n').filter((l) => l.length > 0).forEach((line, i) => {
    checkRetry(JSON.parse(line), `case ${i + 1}`);
    checked++;
  });
} else if (mode === 'fair') {
  const set = JSON.parse(input);
  checkFair(set);
  checked = set.sheets.length;
} else {
  fault('usage: node difficulty_checker.js retry|fair < input');
}
for (const f of faults) console.log(f);
console.log(`${checked} checked, ${faults.length} faults`);
process.exit(faults.length > 0 || checked === 0 ? 1 : 0);
