/*
 * Implements the custom widgets that the windows are built from, including the font they share,
 * and how each one paints and handles keys and the mouse. EditBox::AttachSpinner creates a
 * SpinnerArrows beside the box, and the arrows' clicks come back through EditBox::Step. ListView
 * installs a PictureDelegate, which reads the pictures SetCellPicture stores under kPictureRole
 * and asks the list whether its rows are picture rows. TabControl hides its header strip by
 * installing itself as the tab bar's event filter only while SetHeadersShown(false) is in force.
 * HyperlinkLabel keeps hover and visited flags, and each change to them recolours the label
 * through its palette.
 */
#include "controls.h"

#include <algorithm>

#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTextLayout>

#include "integer_reading.h"

namespace sumwick::ui {
namespace {

// The list lives in a function-local static, built on the first call and shared by every font made
// afterwards.
const QStringList& GuiFamilies() {
  // 宋体 first (Windows, or where installed); then CJK faces whose Latin letters, digits and spaces
  // are half the width of an ideograph, as in 宋体.
  static const QStringList families = {
      QStringLiteral("SimSun"),
      QStringLiteral("宋体"),
      QStringLiteral("NSimSun"),
      QStringLiteral("Noto Sans Mono CJK SC"),
      QStringLiteral("WenQuanYi Micro Hei Mono"),
      QStringLiteral("Noto Sans CJK SC"),
  };
  return families;
}

}  // namespace

// Not bold, matching the default of GuiFont.
QFont DefaultGuiFont() { return GuiFont(9); }

QFont GuiFont(int pointSize, bool bold) {
  QFont font;
  // Qt tries the families in list order and uses the first one that is installed.
  font.setFamilies(GuiFamilies());
  font.setPointSize(pointSize);
  font.setBold(bold);
  // Where none of the families is installed, a fixed-pitch face keeps spaces as wide as digits.
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// ---------------------------------------------------------------------------------------------
// GroupBoxFrame

void GroupBoxFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // Half the font height puts the frame's top line through the middle of the caption: with a
  // 12-pixel font height the line runs at y = 6.
  const int lineY = metrics.height() / 2;
  const QRect frame = rect().adjusted(0, lineY, -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  // The Mid outline, with a Light outline one pixel down and right of it, gives the frame its
  // etched look.
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  if (title().isEmpty()) return;
  // The caption box starts 6 pixels in and is 4 pixels wider than the text, and is filled with the
  // window brush so the frame line is broken behind the title.
  const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(caption, palette().brush(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

// ---------------------------------------------------------------------------------------------
// EditBox

QValidator::State DigitsValidator::validate(QString& input, int&) const {
  // Only the characters are checked, not where "-" stands or how often it appears, so "1-2" passes
  // and an empty text is Acceptable.
  for (const QChar c : input) {
    if (!(c >= u'0' && c <= u'9') && c != u'-') return Invalid;
  }
  return Acceptable;
}

EditBox::EditBox(InputRule rule, QWidget* parent) : QLineEdit(parent), rule_(rule) {
  // A typed or pasted character other than a digit or "-" is refused; text set by the program
  // (the restored settings) is taken as it is.
  if (rule == InputRule::Digits) setValidator(new DigitsValidator(this));
  // No style frame; paintEvent draws the one-pixel border instead.
  setFrame(false);
  setTextMargins(2, 1, 2, 1);
  setAlignment(Qt::AlignCenter);
  setReadOnly(rule == InputRule::ReadOnly);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
}

void EditBox::AttachSpinner(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  // A second call reuses the existing arrows and only updates the range and position. The geometry
  // is read from the box, so the box must be placed first, as BuildWindow does before it calls
  // this.
  if (!spinner_) spinner_ = new SpinnerArrows(this);
  spinner_->setGeometry(geometry().right() + 1, geometry().top(), SpinnerArrows::kWidth,
                        geometry().height());
}

void EditBox::Step(int delta) {
  // The text read as every number of the settings is read (0 when it does not start with one).
  const long long value = static_cast<long long>(ReadIntegerValue(text())) + delta;
  long long result = value;
  // The step wraps: in range 0..10, "10" stepped up gives 11, which becomes 0; "0" stepped down
  // gives -1, which becomes 10; "50" stepped down gives 49, which becomes 10.
  if (value < minimum_ || value > maximum_) result = delta > 0 ? minimum_ : maximum_;
  setText(QString::number(result));
  selectAll();
  setFocus(Qt::OtherFocusReason);
}

void EditBox::StepPage(int delta) {
  const long long value = static_cast<long long>(ReadIntegerValue(text())) + delta;
  // Unlike Step, this clamps and does not take the focus: in range 0..100, "95" plus 10 becomes
  // 100. std::clamp needs minimum_ <= maximum_.
  setText(QString::number(std::clamp<long long>(value, minimum_, maximum_)));
  selectAll();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is masked out so the keypad's arrow and page keys also step; with any
  // other modifier, or without a spinner, the key goes to QLineEdit.
  if (spinner_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Up:
        Step(+1);
        return;
      case Qt::Key_Down:
        Step(-1);
        return;
      case Qt::Key_PageUp:
        StepPage(+kPageStep);
        return;
      case Qt::Key_PageDown:
        StepPage(-kPageStep);
        return;
      default:
        break;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void EditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor(0x7A, 0x7A, 0x7A));
  // Shrinking by one keeps the right and bottom edges of the one-pixel outline inside the widget.
  // It is drawn after the base paint, so it sits on top of the background.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// SpinnerArrows

SpinnerArrows::SpinnerArrows(EditBox* edit) : QWidget(edit->parentWidget()), edit_(edit) {
  // A click on the arrows leaves the focus where it is; Step then hands it to the edit box.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

void SpinnerArrows::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An odd height gives the extra pixel to the lower half: for a height of 21, the up arrow gets
  // 10 pixels and the down arrow 11.
  const int half = height() / 2;
  const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = halves[i];
    button.state |= QStyle::State_Raised;
    if ((i == 0 && pressed_ > 0) || (i == 1 && pressed_ < 0)) button.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = halves[i].adjusted(3, 2, -3, -2);
    style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
  }
}

void SpinnerArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The press only records the half and draws it sunken; the step happens on release.
  pressed_ = event->position().y() < height() / 2 ? +1 : -1;
  update();
}

void SpinnerArrows::mouseReleaseEvent(QMouseEvent* event) {
  // Ignores a release with no matching left press on this widget.
  if (event->button() != Qt::LeftButton || pressed_ == 0) return;
  const int step = pressed_;
  pressed_ = 0;
  update();
  // Any release inside the widget steps in the pressed direction, even over the other half;
  // releasing outside cancels. pressed_ is cleared before the step.
  if (rect().contains(event->position().toPoint())) edit_->Step(step);
}

// ---------------------------------------------------------------------------------------------
// WrappedLabel

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Neither flag is set, so Enter typed elsewhere in the window never presses this button.
  setAutoDefault(false);
  setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // animateClick shows the press and then emits clicked, as a mouse click would. Space is left
    // to QPushButton.
    animateClick();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void WrappedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  // The pitch is the font's pixel size, not QFontMetrics::height(), so the face's own leading is
  // left out of the line spacing.
  const int pitch = QFontInfo(font()).pixelSize();
  const QFontMetrics metrics(font());
  // Centre the face's ascent and descent in the pitch.
  const int baselineInPitch = (pitch + metrics.ascent() - metrics.descent()) / 2;
  int y = 0;
  QString caption = text();
  // Each paragraph gets its own QTextLayout, and y carries on from one paragraph to the next.
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& paragraph : caption.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width());
      // setPosition takes the line's top, so subtracting the ascent puts the baseline at y +
      // baselineInPitch.
      line.setPosition(QPointF(0, y + baselineInPitch - line.ascent()));
      y += pitch;
    }
    layout.endLayout();
    // The lines already carry absolute y positions, so each layout is drawn at the origin.
    layout.draw(&painter, QPointF(0, 0));
    // A blank line of the caption still takes up one pitch.
    if (paragraph.isEmpty()) y += pitch;
  }
}

// ---------------------------------------------------------------------------------------------
// HyperlinkLabel

HyperlinkLabel::HyperlinkLabel(const QString& caption, const QUrl& url, QWidget* parent)
    : QLabel(caption, parent), url_(url) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  // Sets the starting colour (kNormal) before the label is first painted.
  UpdateColor();
}

QColor HyperlinkLabel::CurrentColor() const {
  // Hover takes precedence over visited.
  if (hovered_) return kHover;
  return visited_ ? kVisited : kNormal;
}

void HyperlinkLabel::UpdateColor() {
  QPalette pal = palette();
  // QLabel draws its text in WindowText, so changing this role recolours the caption.
  pal.setColor(QPalette::WindowText, CurrentColor());
  setPalette(pal);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  UpdateColor();
  QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event) {
  hovered_ = false;
  UpdateColor();
  QLabel::leaveEvent(event);
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A label without an address opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      !url_.isEmpty()) {
    // The visited flag and the opened signal follow every click that gets this far.
    QDesktopServices::openUrl(url_);
    visited_ = true;
    UpdateColor();
    emit opened(url_);
  }
  QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TabControl

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) { setFocusPolicy(Qt::NoFocus); }

QPoint TabControl::PageOffset() const {
  QStyleOptionTabWidgetFrame option;
  // initStyleOption fills in the current tab bar size and shape, so the offset tracks the captions
  // and the style. BuildWindow subtracts it from the geometry of controls placed on pages.
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

void TabControl::SetHeadersShown(bool shown) {
  if (shown == headersShown_) return;
  headersShown_ = shown;
  // The bar keeps its place in the layout (hiding it would move the pages up over the strip), it
  // only stops painting and lets the mouse through to the tab control, which does nothing with it.
  QTabBar* bar = tabBar();
  // While hidden, clicks on the strip go to the tab control, which does nothing with them.
  bar->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  if (shown) {
    bar->removeEventFilter(this);
  } else {
    bar->installEventFilter(this);
  }
  // Both are repainted so the strip and the frame appear or disappear at once.
  bar->update();
  update();
}

bool TabControl::eventFilter(QObject* watched, QEvent* event) {
  // Returning true swallows the bar's paint events, so the bar still takes its space but draws
  // nothing.
  if (watched == tabBar() && !headersShown_ && event->type() == QEvent::Paint) return true;
  return QTabWidget::eventFilter(watched, event);
}

void TabControl::paintEvent(QPaintEvent* event) {
  // Nothing is painted when the headers are hidden, so the page frame goes too.
  if (headersShown_) QTabWidget::paintEvent(event);  // the frame around the pages
}

void TabControl::keyPressEvent(QKeyEvent* event) {
  if (!headersShown_) {
    // An ignored event passes on to the parent widget.
    event->ignore();  // no Ctrl+Tab or Ctrl+PageDown to another page
    return;
  }
  QTabWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// ListView

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  // A flat list with whole-row single selection and no in-place editing.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A minimum section size of 0 lets a column be set to zero width.
  header()->setMinimumSectionSize(0);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // The delegate is parented to the list; PictureDelegate::sizeHint casts that parent back to a
  // ListView.
  setItemDelegate(new PictureDelegate(this));
  connect(this, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { emit rowOpened(indexOfTopLevelItem(item)); });
}

void ListView::keyPressEvent(QKeyEvent* event) {
  // Space opens a row as well as Return and Enter.
  const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                     event->key() == Qt::Key_Space;
  QTreeWidgetItem* item = currentItem();
  if (opens && item && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Under single selection this also makes the row the selected one.
    setCurrentItem(item);  // selected, as a double-click leaves it
    emit rowOpened(indexOfTopLevelItem(item));
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

int ListView::AddRow() {
  // An item built with the tree as its parent is appended as the last top-level row.
  auto* item = new QTreeWidgetItem(this);
  return indexOfTopLevelItem(item);
}

void ListView::SetCellText(int row, int column, const QString& text) {
  // A row out of range gives a null item and the call does nothing; CellText returns an empty
  // string in the same case.
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

QString ListView::CellText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void ListView::SetCellPicture(int row, int column, const QPixmap& picture) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(column, kPictureRole, picture);
}

int ListView::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // Returns -1 when nothing is selected; single selection means there is at most one selected
  // item.
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

// ---------------------------------------------------------------------------------------------
// PictureDelegate

void PictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // The base class draws the selection and any text first, and the picture goes on top, unscaled.
  QStyledItemDelegate::paint(painter, option, index);
  const QVariant data = index.data(ListView::kPictureRole);
  // A cell with no picture stored is left as the base class drew it.
  if (!data.isValid()) return;
  const QPixmap picture = data.value<QPixmap>();
  // Saving and restoring the painter keeps the clip from carrying over to the next cell.
  painter->save();
  painter->setClipRect(option.rect);
  painter->drawPixmap(option.rect.topLeft(), picture);
  painter->restore();
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const auto* list = qobject_cast<const ListView*>(parent());
  // Every row gets the fixed height when the list has picture rows, and the width is left as the
  // base hint. If the delegate's parent is not a ListView, the base hint is used.
  if (list && list->HasPictureRows()) size.setHeight(80);
  return size;
}

}  // namespace sumwick::ui
