// The rule of grade four's mixed operations (四则运算): three operations on four numbers, without
// brackets, with round brackets, or with square brackets around round ones, worked line by line.
#include <array>
#include <vector>

#include "rule_records.h"

namespace sumwick::rules {
namespace {

constexpr int kMostValue = 10000;  // every step's result and the answer, from 0
constexpr int kMostWritten = 999;  // a number as written, from 1
constexpr int kMostSmallFactor = 99;  // a divisor, and the smaller factor of a product

// Four numbers (nodes 0 to 3, in reading order) joined by three operations (nodes 4 to 6, the
// root last). A node that has been worked out is a number again.
struct Node {
  char op = 0;  // 0 for a number
  int left = -1, right = -1;
  int value = 0;
  char bracket = 0;  // 0, '(' or '['
};
using Tree = std::array<Node, 7>;

// The five ways of joining four numbers by three operations: the two children of nodes 4, 5, 6.
constexpr std::array<std::array<std::array<int, 2>, 3>, 5> kJoins{{
    {{{0, 1}, {4, 2}, {5, 3}}},  // ((a b) c) d
    {{{1, 2}, {0, 4}, {5, 3}}},  // (a (b c)) d
    {{{0, 1}, {2, 3}, {4, 5}}},  // (a b) (c d)
    {{{1, 2}, {4, 3}, {0, 5}}},  // a ((b c) d)
    {{{2, 3}, {1, 4}, {0, 5}}},  // a (b (c d))
}};
constexpr char kOps[] = {'+', '-', '*', '/'};

int Level(char op) { return op == '*' || op == '/' ? 2 : 1; }

// Marks the brackets the order of operations needs: around a lower-level operation, and around
// a right-hand operation of the same level under "-" or "÷". False for a tree that would need a
// bracket that changes nothing (a+(b+c), a×(b÷c)); those are written without it instead.
bool MarkBrackets(Tree& t) {
  for (int i = 4; i < 7; ++i) {
    for (int side = 0; side < 2; ++side) {
      Node& child = t[static_cast<size_t>(side == 0 ? t[static_cast<size_t>(i)].left
                                                    : t[static_cast<size_t>(i)].right)];
      if (child.op == 0) continue;
      const char op = t[static_cast<size_t>(i)].op;
      const bool lower = Level(child.op) < Level(op);
      const bool sameOnRight = side == 1 && Level(child.op) == Level(op);
      if (sameOnRight && (op == '+' || op == '*')) return false;
      child.bracket = lower || sameOnRight ? '(' : 0;
    }
  }
  return true;
}

// 0 without brackets, 1 with round brackets only, 2 with a bracket inside another (written as
// square brackets around round ones).
int FormOf(Tree& t) {
  int form = 0;
  for (int i = 4; i < 7; ++i) {
    Node& n = t[static_cast<size_t>(i)];
    if (n.bracket == 0) continue;
    form = std::max(form, 1);
    for (int child : {n.left, n.right}) {
      if (t[static_cast<size_t>(child)].bracket != 0) {
        n.bracket = '[';
        form = 2;
      }
    }
  }
  return form;
}

struct Shape {
  int join;
  std::array<char, 3> ops;
};

// The shapes of each form whose operations are of both levels, once.
const std::array<std::vector<Shape>, 3>& ShapesByForm() {
  static const std::array<std::vector<Shape>, 3> shapes = [] {
    std::array<std::vector<Shape>, 3> byForm;
    for (int join = 0; join < 5; ++join)
      for (char a : kOps)
        for (char b : kOps)
          for (char c : kOps) {
            const Shape s{join, {a, b, c}};
            Tree t{};
            for (int i = 0; i < 3; ++i) {
              const auto& kids = kJoins[static_cast<size_t>(join)][static_cast<size_t>(i)];
              t[static_cast<size_t>(4 + i)] = {s.ops[static_cast<size_t>(i)], kids[0], kids[1]};
            }
            const bool bothLevels = (Level(a) == 2 || Level(b) == 2 || Level(c) == 2) &&
                                    (Level(a) == 1 || Level(b) == 1 || Level(c) == 1);
            if (bothLevels && MarkBrackets(t)) byForm[static_cast<size_t>(FormOf(t))].push_back(s);
          }
    return byForm;
  }();
  return shapes;
}

Tree TreeOf(const Shape& s) {
  Tree t{};
  for (int i = 0; i < 3; ++i) {
    const auto& kids = kJoins[static_cast<size_t>(s.join)][static_cast<size_t>(i)];
    t[static_cast<size_t>(4 + i)] = {s.ops[static_cast<size_t>(i)], kids[0], kids[1]};
  }
  MarkBrackets(t);
  FormOf(t);
  return t;
}

// One step in range: sums to 10,000, differences from 0, products of two factors from 2 with
// one of them at most 99 and at most 10,000, exact divisions by 2 to 99 with a quotient from 1.
std::optional<int> Step(char op, int x, int y) {
  switch (op) {
    case '+':
      if (x + y <= kMostValue) return x + y;
      break;
    case '-':
      if (x >= y) return x - y;
      break;
    case '*':
      if (x >= 2 && y >= 2 && std::min(x, y) <= kMostSmallFactor && x * y <= kMostValue)
        return x * y;
      break;
    case '/':
      if (y >= 2 && y <= kMostSmallFactor && x >= y && x % y == 0) return x / y;
      break;
  }
  return std::nullopt;
}

// The largest factor that can multiply `other` within the ranges.
int MostFactor(int other, int most) {
  return std::min(other <= kMostSmallFactor ? most : kMostSmallFactor, kMostValue / other);
}

// A written number on the right of `op`, whose left side is worth `x`; nothing when none fits.
std::optional<int> DrawRight(RandomSource& random, char op, int x) {
  int lo = 1, hi = kMostWritten;
  switch (op) {
    case '+':
      hi = std::min(hi, kMostValue - x);
      break;
    case '-':
      hi = std::min(hi, x);
      break;
    case '*':
      if (x < 2) return std::nullopt;
      lo = 2;
      hi = MostFactor(x, hi);
      break;
    case '/': {
      std::array<int, kMostSmallFactor> divisors{};
      int count = 0;
      for (int d = 2; d <= std::min(x, kMostSmallFactor); ++d)
        if (x % d == 0) divisors[static_cast<size_t>(count++)] = d;
      if (count == 0) return std::nullopt;
      return divisors[static_cast<size_t>(random.RandomInRange(0, count - 1))];
    }
  }
  if (hi < lo) return std::nullopt;
  return random.RandomInRange(lo, hi);
}

// A written number on the left of `op`, whose right side is worth `y`.
std::optional<int> DrawLeft(RandomSource& random, char op, int y) {
  int lo = 1, hi = kMostWritten;
  switch (op) {
    case '+':
      hi = std::min(hi, kMostValue - y);
      break;
    case '-':
      lo = std::max(lo, y);
      break;
    case '*':
      if (y < 2) return std::nullopt;
      lo = 2;
      hi = MostFactor(y, hi);
      break;
    case '/':
      if (y < 2 || y > kMostSmallFactor || y > kMostWritten) return std::nullopt;
      return y * random.RandomInRange(1, kMostWritten / y);
  }
  if (hi < lo) return std::nullopt;
  return random.RandomInRange(lo, hi);
}

// Draws the numbers under node `i` and works it out; nothing when a step leaves its range.
std::optional<int> Build(RandomSource& random, Tree& t, int i) {
  Node& n = t[static_cast<size_t>(i)];
  Node& l = t[static_cast<size_t>(n.left)];
  Node& r = t[static_cast<size_t>(n.right)];
  if (l.op != 0) {
    const std::optional<int> v = Build(random, t, n.left);
    if (!v) return std::nullopt;
  }
  if (r.op != 0) {
    const std::optional<int> v = Build(random, t, n.right);
    if (!v) return std::nullopt;
  }
  if (l.op == 0 && r.op != 0) {
    const std::optional<int> v = DrawLeft(random, n.op, r.value);
    if (!v) return std::nullopt;
    l.value = *v;
  } else if (r.op == 0) {
    if (l.op == 0) l.value = random.RandomInRange(n.op == '*' ? 2 : 1, kMostWritten);
    const std::optional<int> v = DrawRight(random, n.op, l.value);
    if (!v) return std::nullopt;
    r.value = *v;
  }
  const std::optional<int> v = Step(n.op, l.value, r.value);
  if (v) n.value = *v;
  return v;
}

QString Text(const Tree& t, int i) {
  const Node& n = t[static_cast<size_t>(i)];
  if (n.op == 0) return QString::number(n.value);
  const QString inner = Text(t, n.left) + QChar::fromLatin1(n.op) + Text(t, n.right);
  if (n.bracket == '(') return u'(' + inner + u')';
  if (n.bracket == '[') return u'[' + inner + u']';
  return inner;
}

// How many brackets hold node `i` (its own included).
int BracketDepth(const Tree& t, int i) {
  int depth = 0;
  for (int k = i; k >= 0;) {
    if (t[static_cast<size_t>(k)].bracket != 0) ++depth;
    int parent = -1;
    for (int p = 4; p < 7; ++p)
      if (t[static_cast<size_t>(p)].op != 0 &&
          (t[static_cast<size_t>(p)].left == k || t[static_cast<size_t>(p)].right == k))
        parent = p;
    k = parent;
  }
  return depth;
}

// The operations whose two sides are numbers, in reading order.
void ReadyOperations(const Tree& t, int i, std::vector<int>& out) {
  const Node& n = t[static_cast<size_t>(i)];
  if (n.op == 0) return;
  if (t[static_cast<size_t>(n.left)].op == 0 && t[static_cast<size_t>(n.right)].op == 0) {
    out.push_back(i);
    return;
  }
  ReadyOperations(t, n.left, out);
  ReadyOperations(t, n.right, out);
}

// The working, one operation a line: the innermost brackets first, within them multiplication
// and division before addition and subtraction, each from left to right. A bracket goes when
// what it holds is one number.
QStringList Working(Tree t) {
  QStringList lines;
  while (t[6].op != 0) {
    std::vector<int> ready;
    ReadyOperations(t, 6, ready);
    int next = ready.front();
    for (int i : ready) {
      const int depth = BracketDepth(t, i), best = BracketDepth(t, next);
      if (depth > best || (depth == best && Level(t[static_cast<size_t>(i)].op) >
                                                Level(t[static_cast<size_t>(next)].op)))
        next = i;
    }
    Node& n = t[static_cast<size_t>(next)];
    n = Node{0, -1, -1, n.value, 0};
    lines.append(PrintedExpression(Text(t, 6)));
  }
  return lines;
}

}  // namespace

// Three operations of both levels on four numbers written 1 to 999, every step's result and the
// answer whole numbers 0 to 10,000, of the chosen form: without brackets, with round brackets,
// with square brackets around round ones, or any of them (choice 3). The bracket forms hold only
// brackets that the order of operations needs.
std::optional<QuestionRecord> ThreeStepMixed(RuleDraw& d) {
  const auto& byForm = ShapesByForm();
  int form = ChoiceOf(d, 0, 4);
  if (form == 3) form = d.random.RandomInRange(0, 2);
  const std::vector<Shape>& shapes = byForm[static_cast<size_t>(form)];
  const Shape& shape = shapes[static_cast<size_t>(
      d.random.RandomInRange(0, static_cast<int>(shapes.size()) - 1))];
  Tree t = TreeOf(shape);
  if (!Build(d.random, t, 6)) return std::nullopt;
  QuestionRecord record;
  record.expression = Text(t, 6);
  record.prompt = PrintedExpression(record.expression) + u'=';
  record.answer = QString::number(t[6].value);
  for (int i = 0; i < 4; ++i) record.parts.numbers.push_back(t[static_cast<size_t>(i)].value);
  for (const QChar c : record.expression)
    if (c == u'+' || c == u'-' || c == u'*' || c == u'/') record.parts.operators += c;
  record.parts.answer = qint64{t[6].value};
  record.parts.steps = Working(t);
  return record;
}

}  // namespace sumwick::rules
