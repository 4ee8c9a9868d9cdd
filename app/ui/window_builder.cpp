#include "window_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace sumwick::ui {
namespace {

ControlRow Row(ControlKind kind, const QString& name, ParentRef parent, QRect geometry,
                const QString& caption) {
  ControlRow row;
  row.kind = kind;
  row.name = name;
  row.parent = std::move(parent);
  row.geometry = geometry;
  row.caption = caption;
  return row;
}

QWidget* MakeWidget(const ControlRow& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::GroupBox:
      return new GroupBoxFrame(row.caption, parent);
    case ControlKind::Label: {
      QLabel* label = row.wrap ? new WrappedLabel(parent) : new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(row.caption);
      if (row.wrap) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
      return label;
    }
    case ControlKind::EditBox: {
      auto* edit = new EditBox(row.input, parent);
      edit->setText(row.caption);
      return edit;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(row.caption, parent);
      box->setChecked(row.checked);
      return box;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(row.caption, parent);
      radio->setChecked(row.checked);
      return radio;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      for (const QString& item : row.items) combo->addItem(item, 0);
      combo->setCurrentIndex(row.selected);
      combo->setMaxVisibleItems(20);
      return combo;
    }
    case ControlKind::Button:
      return new PushButton(row.caption, parent);
    case ControlKind::TabControl: {
      auto* tabs = new TabControl(parent);
      tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
      for (const QString& caption : row.items) tabs->addTab(new QWidget, caption);
      tabs->setCurrentIndex(0);
      return tabs;
    }
    case ControlKind::ListView: {
      auto* list = new ListView(parent);
      list->setColumnCount(static_cast<int>(row.columns.size()));
      QStringList captions;
      for (const ListColumn& column : row.columns) captions << column.caption;
      list->setHeaderLabels(captions);
      for (int i = 0; i < row.columns.size(); ++i) list->setColumnWidth(i, row.columns[i].width);
      list->SetPictureRows(row.pictureRows);
      return list;
    }
    case ControlKind::HyperlinkLabel:
      return new HyperlinkLabel(row.caption, QUrl(row.url), parent);
    case ControlKind::PictureBox: {
      auto* picture = new QLabel(parent);
      picture->setScaledContents(true);
      if (!row.pictures.isEmpty()) picture->setPixmap(QPixmap(row.pictures.front()));
      if (row.border) {
        picture->setFrameShape(QFrame::Box);
        picture->setLineWidth(1);
      }
      return picture;
    }
    case ControlKind::ShapeBox: {
      auto* shape = new QFrame(parent);
      shape->setFrameShape(QFrame::Box);
      shape->setLineWidth(1);
      return shape;
    }
  }
  return nullptr;
}

// Fixed outer size, centred opening, Esc closes.
//
// Under a window manager the frame is known only once the window is mapped. The first window
// takes the frame of the last one shown in this process as its guess (none at first); when the
// window shows its first content with the real frame known and differing, it is refitted and
// centred again at once, so no window stays too large or off centre until it is moved. The frame
// can also arrive after the first content without any event, and the window manager may place the
// window again after framing it: until the window stands centred, it is looked at every 50 ms for
// up to three seconds.
//
// On a screen whose free area is smaller than the window, the window is made as large as the area
// allows and its controls, keeping their places, go into a scroll area (see FitScreen).
class FixedFrame : public QObject {
 public:
  FixedFrame(QWidget* window, QSize outerSize)
      : QObject(window), window_(window), specified_(outerSize), outer_(outerSize) {
    window->setFixedSize(outerSize);
    window->installEventFilter(this);
    framePoll_.setInterval(50);
    connect(&framePoll_, &QTimer::timeout, this, [this] {
      if (!Settle() && ++framePolls_ < kMaxFramePolls) return;
      framePoll_.stop();
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
      Settle();
      return false;
    }
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (QWindow* handle = window_->windowHandle(); handle && !handleWatched_) {
          handle->installEventFilter(this);
          handleWatched_ = true;
        }
        if (!centred_) FitScreen();
        // Centred when it opens, not again when it comes back from the taskbar.
        Fit(/*centre=*/!centred_);
        if (!settled_ && !framePoll_.isActive()) {
          framePolls_ = 0;
          framePoll_.start();
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Fit(/*centre=*/false);
        break;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
          window_->close();
          return true;
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  static QMargins& LastFrame() {
    static QMargins frame;
    return frame;
  }

  // Once the window system knows the frame: remembered for the next window, and the window
  // refitted and centred again while it is not where it was meant to open (the guess was wrong, or
  // the window manager placed it again after framing it). True once it stands there.
  bool Settle() {
    if (settled_) return true;
    const QMargins frame = KnownFrame();
    if (frame.isNull()) return false;
    LastFrame() = frame;
    // A window manager that keeps the window elsewhere (a screen smaller than the window) has the
    // last word after a few tries, so the window never jumps about.
    if (!centred_ || window_->geometry().marginsAdded(frame) == QRect(centredAt_, outer_) ||
        ++refits_ > kMaxRefits)
      return settled_ = true;
    Fit(/*centre=*/true);
    return false;
  }

  // The window system's frame, null while unknown. Qt's X11 plugin can work the margins out while
  // the window manager is still reparenting the window and report a frame as wide as the window
  // itself: a frame that would leave less than half the window is taken as not known yet.
  QMargins KnownFrame() const {
    const QWindow* handle = window_->windowHandle();
    if (!handle) return {};
    const QMargins frame = handle->frameMargins();
    const bool plausible = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
                           frame.bottom() >= 0 &&
                           frame.left() + frame.right() < outer_.width() / 2 &&
                           frame.top() + frame.bottom() < outer_.height() / 2;
    return plausible ? frame : QMargins();
  }

  // The outer size on the window's screen: the specified one where it fits the free area; else as
  // much of it as fits, with room for the scroll bars, and the controls in a scroll area.
  void FitScreen() {
    const QScreen* screen = window_->screen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size();
    const bool tooWide = specified_.width() > room.width();
    const bool tooHigh = specified_.height() > room.height();
    if (!tooWide && !tooHigh) {
      outer_ = specified_;
      return;
    }
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    outer_ = QSize(std::min(room.width(), specified_.width() + (tooHigh ? bar : 0)),
                   std::min(room.height(), specified_.height() + (tooWide ? bar : 0)));
    MoveContentIntoScrollArea();
  }

  // The window's controls go, at their places, onto a page of the specified client size inside a
  // scroll area filling the window. The focus order stays; the control that takes the focus is
  // scrolled into view.
  void MoveContentIntoScrollArea() {
    if (scroll_) return;
    auto* content = new QWidget;
    const QList<QWidget*> children = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
      if (child->isWindow()) continue;  // a dialog over the window, not a control of it
      const bool hidden = child->isHidden();
      child->setParent(content);
      if (!hidden) child->show();
    }
    scroll_ = new QScrollArea(window_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(content);
    scroll_->show();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && scroll_->widget()->isAncestorOf(now)) scroll_->ensureWidgetVisible(now, 8, 8);
    });
  }

  // The client size is the outer size less the frame (the window system's when it has reported
  // one, else the guess; nothing without a window manager).
  void Fit(bool centre) {
    if (fitting_) return;
    fitting_ = true;
    QMargins frame = KnownFrame();
    if (frame.isNull()) frame = LastFrame();
    const QSize client(outer_.width() - frame.left() - frame.right(),
                       outer_.height() - frame.top() - frame.bottom());
    if (client != window_->size()) window_->setFixedSize(client);
    if (scroll_) {
      scroll_->setGeometry(QRect(QPoint(0, 0), client));
      scroll_->widget()->setFixedSize(specified_.width() - frame.left() - frame.right(),
                                      specified_.height() - frame.top() - frame.bottom());
    }
    if (centre) {
      if (const QScreen* screen = window_->screen()) {
        const QPoint corner = OpeningCorner(screen->availableGeometry(), outer_);
        // Client coordinates: the frame's corner lands on `corner` whatever the window system's
        // idea of a top-level position.
        window_->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), client));
        centredAt_ = corner;
      }
      centred_ = true;
    }
    fitting_ = false;
  }

  static constexpr int kMaxFramePolls = 60;
  static constexpr int kMaxRefits = 3;

  QWidget* window_;
  QSize specified_;  // the outer size the layout gives
  QSize outer_;      // the outer size on this screen
  QScrollArea* scroll_ = nullptr;  // holds the controls on a screen too small for the window
  QTimer framePoll_;
  int framePolls_ = 0;
  int refits_ = 0;
  QPoint centredAt_;
  bool centred_ = false;
  bool settled_ = false;
  bool handleWatched_ = false;
  bool fitting_ = false;
};

}  // namespace

QPoint OpeningCorner(const QRect& area, QSize outer) {
  return {std::max(area.left(), area.left() + (area.width() - outer.width()) / 2),
          std::max(area.top(), area.top() + (area.height() - outer.height()) / 2)};
}

ControlRow GroupBox(const QString& name, ParentRef parent, QRect geometry, const QString& caption) {
  return Row(ControlKind::GroupBox, name, std::move(parent), geometry, caption);
}

ControlRow Label(const QString& name, ParentRef parent, QRect geometry, const QString& caption) {
  return Row(ControlKind::Label, name, std::move(parent), geometry, caption);
}

ControlRow Edit(const QString& name, ParentRef parent, QRect geometry, InputRule input,
                 const QString& text) {
  ControlRow row = Row(ControlKind::EditBox, name, std::move(parent), geometry, text);
  row.input = input;
  return row;
}

ControlRow CheckBox(const QString& name, ParentRef parent, QRect geometry, const QString& caption,
                     bool checked) {
  ControlRow row = Row(ControlKind::CheckBox, name, std::move(parent), geometry, caption);
  row.checked = checked;
  return row;
}

ControlRow Radio(const QString& name, ParentRef parent, QRect geometry, const QString& caption,
                  bool selected) {
  ControlRow row = Row(ControlKind::RadioButton, name, std::move(parent), geometry, caption);
  row.checked = selected;
  return row;
}

ControlRow Combo(const QString& name, ParentRef parent, QRect geometry, const QStringList& items,
                  int selected) {
  ControlRow row = Row(ControlKind::ComboBox, name, std::move(parent), geometry, {});
  row.items = items;
  row.selected = selected;
  return row;
}

ControlRow Button(const QString& name, ParentRef parent, QRect geometry, const QString& caption) {
  return Row(ControlKind::Button, name, std::move(parent), geometry, caption);
}

ControlRow Tabs(const QString& name, ParentRef parent, QRect geometry, const QStringList& pages) {
  ControlRow row = Row(ControlKind::TabControl, name, std::move(parent), geometry, {});
  row.items = pages;
  return row;
}

ControlRow List(const QString& name, ParentRef parent, QRect geometry,
                 const QList<ListColumn>& columns) {
  ControlRow row = Row(ControlKind::ListView, name, std::move(parent), geometry, {});
  row.columns = columns;
  return row;
}

ControlRow Hyperlink(const QString& name, ParentRef parent, QRect geometry,
                      const QString& caption, const QString& url) {
  ControlRow row = Row(ControlKind::HyperlinkLabel, name, std::move(parent), geometry, caption);
  row.url = url;
  return row;
}

ControlRow PictureBox(const QString& name, ParentRef parent, QRect geometry,
                       const QString& resourcePath) {
  ControlRow row = Row(ControlKind::PictureBox, name, std::move(parent), geometry, {});
  row.pictures = QStringList{resourcePath};
  return row;
}

ControlRow ShapeBox(const QString& name, ParentRef parent, QRect geometry) {
  return Row(ControlKind::ShapeBox, name, std::move(parent), geometry, {});
}

QStringList NumberItems(int first, int last, int step) {
  QStringList items;
  for (int n = first; n <= last; n += step) items << QString::number(n);
  return items;
}

Controls BuildWindow(QWidget* window, const WindowLayout& layout) {
  window->setWindowTitle(layout.title);
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
  if (!layout.iconFiles.isEmpty()) {
    QIcon icon;
    for (const QString& file : layout.iconFiles) icon.addFile(file);
    window->setWindowIcon(icon);
  }
  window->setFont(DefaultGuiFont());
  ApplyFixedFrame(window, layout.outerSize);

  Controls controls;
  for (const ControlRow& row : layout.controls) {
    QWidget* parent = window;
    QPoint offset;
    if (!row.parent.name.isEmpty()) {
      parent = controls.Find(row.parent.name);
      Q_ASSERT_X(parent, "BuildWindow", "a parent's row must come before its children's rows");
      if (!parent) continue;
      if (row.parent.page >= 0) {
        auto* tabs = qobject_cast<TabControl*>(parent);
        Q_ASSERT(tabs);
        if (!tabs) continue;
        offset = tabs->PageOffset();
        parent = tabs->widget(row.parent.page);
      }
    }
    QWidget* widget = MakeWidget(row, parent);
    widget->setObjectName(row.name);
    if (row.pointSize > 0 || row.bold) {
      widget->setFont(GuiFont(row.pointSize > 0 ? row.pointSize : 9, row.bold));
    }
    widget->setGeometry(row.geometry.translated(-offset));
    if (auto* edit = qobject_cast<EditBox*>(widget); edit && row.hasSpinner) {
      edit->AttachSpinner(row.spinMin, row.spinMax);
    }
    if (row.into) row.into(widget);
    controls.Add(row.name, widget);
  }
  return controls;
}

void ApplyFixedFrame(QWidget* window, QSize outerSize) { new FixedFrame(window, outerSize); }

}  // namespace sumwick::ui
