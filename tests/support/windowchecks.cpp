// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "tests/support/windowchecks.h"

#include "platform/widgettext.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <map>
#include <optional>

namespace tallowby::test {

namespace {

// The widgets' own style options, as they paint themselves.
struct PushButtonOption : QPushButton {
    // Naming the protected member through this derived type is what makes the access legal. The
    // resulting pointer belongs to the base class, so it can be applied to any QPushButton and no
    // PushButtonOption object is ever made. The option structs below work the same way.
    static QStyleOptionButton Of(const QPushButton& b) {
        QStyleOptionButton o;
        (b.*(&PushButtonOption::initStyleOption))(&o);
        return o;
    }
};
struct CheckBoxOption : QCheckBox {
    static QStyleOptionButton Of(const QCheckBox& b) {
        QStyleOptionButton o;
        (b.*(&CheckBoxOption::initStyleOption))(&o);
        return o;
    }
};
struct RadioButtonOption : QRadioButton {
    static QStyleOptionButton Of(const QRadioButton& b) {
        QStyleOptionButton o;
        (b.*(&RadioButtonOption::initStyleOption))(&o);
        return o;
    }
};
struct GroupBoxOption : QGroupBox {
    static QStyleOptionGroupBox Of(const QGroupBox& b) {
        QStyleOptionGroupBox o;
        (b.*(&GroupBoxOption::initStyleOption))(&o);
        return o;
    }
};
struct ComboBoxOption : QComboBox {
    static QStyleOptionComboBox Of(const QComboBox& b) {
        QStyleOptionComboBox o;
        (b.*(&ComboBoxOption::initStyleOption))(&o);
        return o;
    }
};
struct TabBarOption : QTabBar {
    // A tab bar fills one option per tab, so the index goes along with the call.
    static QStyleOptionTab Of(const QTabBar& b, int index) {
        QStyleOptionTab o;
        (b.*(&TabBarOption::initStyleOption))(&o, index);
        return o;
    }
};

// The item editor's own controls: the grids of item places and the slot shapes.
constexpr const char* kCustomControls[] = {"tallowby::LocationGridWidget", "tallowby::SlotShape"};

// toStdString gives UTF-8, so texts outside ASCII reach the fault lines whole.
std::string Text(const QString& s) { return s.toStdString(); }

// A size of 120 by 30 pixels reads "120x30".
std::string SizeText(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// A part of another control (a combo box's or spin box's edit, a scroll bar,
// a header), not a control of its own.
bool IsPartOfAnotherControl(const QWidget& w) {
    // Just the direct parent is looked at, which is enough for the edit inside a combo box or spin
    // box. A widget without a parent is on its own.
    const QWidget* p = w.parentWidget();
    if (!p) return false;
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return true;
    // Scroll bars and headers are told by their own class instead of by their parent, since a
    // scroll area may hold its bars in a container between them.
    if (qobject_cast<const QScrollBar*>(&w) || qobject_cast<const QHeaderView*>(&w)) return true;
    return false;
}

// Parts have to be ruled out first: a header is itself a QAbstractItemView and a spin box's edit
// is a QLineEdit, so both would pass the class tests below. QAbstractButton covers push buttons,
// check boxes, radio buttons and tool buttons at once. Labels and group boxes are not controls
// here; callers that want them ask for them.
bool IsControl(const QWidget& w) {
    if (IsPartOfAnotherControl(w)) return false;
    if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
        qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
        qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
        qobject_cast<const QPlainTextEdit*>(&w))
        return true;
    // inherits() compares class names up the meta-object chain, so these widgets' headers are not
    // needed and subclasses match too. Renaming one of the classes without changing the list would
    // silently drop it from the checks.
    for (const char* name : kCustomControls)
        if (w.inherits(name)) return true;
    return false;
}

// Visible below `root`, in root's own window (popups and other windows are
// checked when they are shown).
std::vector<const QWidget*> VisibleWidgets(const QWidget& root) {
    // The root comes first and is taken without a visibility test.
    std::vector<const QWidget*> out{&root};
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        // isVisibleTo asks about the chain up to `root`, so a widget inside a hidden panel is
        // dropped along with the panel. A child window of a workspace is not a window in the sense
        // of isWindow(), so it and its contents stay in.
        if (w->isWindow() || !w->isVisibleTo(&root)) continue;
        out.push_back(w);
    }
    return out;
}

// The text as drawn: "&&" is one ampersand, a lone "&" marks the mnemonic.
QString WithoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the "&" and lets the next line copy whatever follows: "&Open" gives "Open"
        // and "A && B" gives "A & B". An "&" at the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Collects the fault lines of one run in the order the checks find them. The Check functions below
// share one object by reference and return nothing themselves.
class Faults {
public:
    // A line reads like: QLabel 'CutLabel' in Window: "Some text" needs 200x16, has 100x30.
    void Add(const QWidget& w, const std::string& what, QSize needed, QSize has) {
        lines_.push_back(Describe(w) + ": " + what + " needs " + SizeText(needed) + ", has " + SizeText(has));
    }
    void AddText(const QWidget& w, const QString& text, QSize needed, QSize has) {
        Add(w, "\"" + Text(text) + "\"", needed, has);
    }
    // A text of `needed` size in `room`: the fault when it does not fit.
    void Fit(const QWidget& w, const QString& text, QSize needed, QSize room) {
        // One dimension too small is enough for a fault; a text that fills its room exactly still
        // fits.
        if (needed.width() > room.width() || needed.height() > room.height()) AddText(w, text, needed, room);
    }
    // Moves the list out, so it is meant as the last call on the object.
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Plain text is measured against the room inside the label's frame, margin and indent. Rich text
// is left to the label's own size functions, which already count those, and so is compared with
// the whole label.
void CheckLabel(const QLabel& label, Faults& faults) {
    const QString text = label.text();
    if (text.isEmpty()) return;
    const int m = label.margin();
    QRect room = label.contentsRect().adjusted(m, m, -m, -m);
    // A negative indent, the default, takes nothing away here.
    if (label.indent() > 0) room.adjust(label.indent(), 0, 0, 0);
    // With AutoText the label itself decides by mightBeRichText, so the same question is asked
    // here to measure the text the way it is drawn.
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        if (label.wordWrap()) {
            // Wrapped rich text takes the width it is given, so the height alone decides. The line
            // therefore shows the same width on both sides.
            const int h = label.heightForWidth(label.width());
            if (h > label.height()) faults.AddText(label, text, QSize(label.width(), h), label.size());
        } else {
            faults.Fit(label, text, label.minimumSizeHint(), label.size());
        }
        return;
    }
    const QFontMetrics fm = label.fontMetrics();
    // A label without a buddy draws its "&" as a character, so it must count towards the width.
    // With a buddy the flag leaves it out of the measure.
    int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
    QSize needed;
    if (label.wordWrap()) {
        flags |= Qt::TextWordWrap;
        // The height of 1 << 20 (1048576) pixels is there so that the rectangle limits the width
        // alone. The text wraps at the room's width and the height that comes back is what it
        // truly takes. A single word wider than the room still gives a width above it.
        needed = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text).size();
    } else {
        needed = fm.size(flags, text);
    }
    faults.Fit(label, text, needed, room.size());
}

// Starts from the style's contents rectangle and takes off what the icon and the menu arrow use;
// what remains is the room for the text.
void CheckPushButton(const QPushButton& button, Faults& faults) {
    const QStyleOptionButton o = PushButtonOption::Of(button);
    if (o.text.isEmpty()) return;
    QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &o, &button);
    // Besides the icon's width, 4 pixels are taken for the gap to the text: a 16 pixel icon costs
    // 20.
    if (!o.icon.isNull()) room.adjust(o.iconSize.width() + 4, 0, 0, 0);
    if (o.features & QStyleOptionButton::HasMenu)
        room.adjust(0, 0, -button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, &button), 0);
    faults.Fit(button, o.text, button.fontMetrics().size(Qt::TextShowMnemonic, o.text), room.size());
}

// Shared by check boxes and radio buttons. The caller passes the option and the sub-element that
// fit the class; the contents rectangle the style returns for it lies beside the indicator, so the
// indicator needs no deduction here.
void CheckIndicatorButton(const QAbstractButton& button, const QStyleOptionButton& o, QStyle::SubElement contents,
                          Faults& faults) {
    if (o.text.isEmpty()) return;
    QRect room = button.style()->subElementRect(contents, &o, &button);
    if (!o.icon.isNull()) room.adjust(o.iconSize.width() + 4, 0, 0, 0);
    faults.Fit(button, o.text, button.fontMetrics().size(Qt::TextShowMnemonic, o.text), room.size());
}

void CheckToolButton(const QToolButton& button, Faults& faults) {
    // An icon-only button draws no text, so there is nothing to cut.
    if (button.toolButtonStyle() == Qt::ToolButtonIconOnly || button.text().isEmpty()) return;
    // The hint covers icon, text and frame together, so it is compared with the whole button
    // instead of a text rectangle. The sizes in the fault line are the button's, not the text's.
    const QSize hint = button.sizeHint();
    if (hint.width() > button.width() || hint.height() > button.height())
        faults.AddText(button, WithoutMnemonic(button.text()), hint, button.size());
}

void CheckGroupBox(const QGroupBox& box, Faults& faults) {
    if (box.title().isEmpty()) return;
    const QStyleOptionGroupBox o = GroupBoxOption::Of(box);
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &box);
    // The mnemonic flag keeps the "&" out of the measure. For a title that runs off the right, the
    // fault gives the place where it ends: a label 150 wide starting at x = 8 has right() 157, so
    // it needs 158.
    const QSize needed = box.fontMetrics().size(Qt::TextShowMnemonic, box.title());
    // The style places the title's rectangle by the text's own width; a title
    // wider than the box reaches past its edges.
    if (!box.rect().contains(label) || label.width() < needed.width() || label.height() < needed.height())
        faults.Add(box, "title \"" + Text(box.title()) + "\"",
                   QSize(label.left() < 0 ? label.width() - label.left() : label.right() + 1, needed.height()),
                   QSize(box.width(), label.height()));
}

// Two separate checks: the current text against the edit field of the closed box, then the entries
// against the opened list. One combo box can therefore give several fault lines.
void CheckComboBox(const QComboBox& combo, Faults& faults) {
    const QStyleOptionComboBox o = ComboBoxOption::Of(combo);
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &combo);
    if (!combo.currentText().isEmpty()) {
        int needed = combo.fontMetrics().horizontalAdvance(combo.currentText());
        // The icon's width plus a 4 pixel gap, as for buttons.
        if (!combo.itemIcon(combo.currentIndex()).isNull()) needed += combo.iconSize().width() + 4;
        faults.Fit(combo, combo.currentText(), QSize(needed, combo.fontMetrics().height()), field.size());
    }
    // An empty box has no entries to measure, so its list is not opened.
    if (combo.count() == 0) return;
    // The entries as the open list shows them: open it, measure, close it.
    auto& box = const_cast<QComboBox&>(combo);
    // The list gets its real width when it opens, so measuring it closed would give a stale or
    // default one. Opening is not a const operation, hence the cast. Nothing between here and
    // hidePopup() may return early, or the popup would stay open over the window under test.
    box.showPopup();
    QAbstractItemView* view = box.view();
    // The viewport leaves out the list's frame and a scroll bar, if it has one.
    const int room = view->viewport()->width();
    const QAbstractItemModel* model = combo.model();
    const QFontMetrics fm = view->fontMetrics();
    // A style that shows the list as a menu draws the entries as menu items,
    // whose own size hint says nothing of their text; there an entry needs
    // what the box itself would need to show it, which is also the width the
    // list opens with unless something holds it narrower.
    const bool menuLike = combo.style()->styleHint(QStyle::SH_ComboBox_Popup, &o, &combo) != 0;
    for (int row = 0; row < combo.count(); ++row) {
        // The box may show a column other than the first, or a branch of a larger model, so both
        // come from the box.
        const QModelIndex index = model->index(row, combo.modelColumn(), combo.rootModelIndex());
        QSize needed = view->sizeHintForIndex(index);
        if (menuLike) {
            int text = fm.horizontalAdvance(combo.itemText(row));
            if (!combo.itemIcon(row).isNull()) text += combo.iconSize().width() + 4;
            // sizeFromContents adds the frame and arrow of a combo box to the bare text width. The
            // height passed in is 0 because the width is all that is used.
            needed.setWidth(combo.style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(text, 0), &combo).width());
        }
        // The menu-like width includes the frame, so it is held against the whole popup window;
        // the plain item hint is held against the viewport.
        const int has = menuLike ? view->window()->width() : room;
        // Width alone decides. The heights in the line are there for information.
        if (needed.width() > has)
            faults.Add(combo, "entry \"" + Text(combo.itemText(row)) + "\"", needed,
                       QSize(has, view->visualRect(index).height()));
    }
    box.hidePopup();
}

// Looks for two things: columns that lie beyond the viewport with no way to scroll to them, and
// cells whose contents are larger than their column or row.
void CheckTable(const QTableView& table, Faults& faults) {
    const QAbstractItemModel* model = table.model();
    if (!model) return;
    const int room = table.viewport()->width();
    for (int column = 0; column < model->columnCount(table.rootIndex()); ++column) {
        if (table.isColumnHidden(column)) continue;
        const int width = table.columnWidth(column);
        const int x = table.columnViewportPosition(column);
        // With a scroll bar the user could reach the column, so this counts only when the bar is
        // switched off. A column 80 wide at x = 150 ends at 230 and is a fault in a viewport of
        // 200. The heights play no part and are given as 0.
        if (table.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && x + width > room)
            faults.Add(table, "column " + std::to_string(column), QSize(x + width, 0), QSize(room, 0));
        for (int row = 0; row < model->rowCount(table.rootIndex()); ++row) {
            if (table.isRowHidden(row)) continue;
            const QModelIndex index = model->index(row, column, table.rootIndex());
            // A cell without text has nothing to cut, even if its size hint is larger than the
            // cell.
            if (model->data(index, Qt::DisplayRole).toString().isEmpty()) continue;
            // The hint comes from the item's delegate and so includes its margins and any icon,
            // not just the text.
            const QSize needed = table.sizeHintForIndex(index);
            const QSize has(width, table.rowHeight(row));
            if (needed.width() > has.width() || needed.height() > has.height())
                faults.Add(table, "row " + std::to_string(row) + " \"" + Text(model->data(index).toString()) + "\"",
                           needed, has);
        }
    }
}

// Rows are checked for width alone, and just where the horizontal scroll bar is switched off;
// otherwise a long row can be scrolled into view.
void CheckList(const QListView& list, Faults& faults) {
    const QAbstractItemModel* model = list.model();
    if (!model || list.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return;
    const int room = list.viewport()->width();
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
        // Passing the needed height as the height at hand makes the fault line differ in the width
        // alone.
        const QSize needed = list.sizeHintForIndex(index);
        if (needed.width() > room)
            faults.Add(list, "row " + std::to_string(row) + " \"" + Text(model->data(index).toString()) + "\"", needed,
                       QSize(room, needed.height()));
    }
}

// A direction counts only when its scroll bar is switched off. With the vertical bar off, a
// document 60 high in a viewport of 28 is a fault; with the bar allowed it is not, as the rest can
// be scrolled to.
void CheckTextView(const QAbstractScrollArea& view, QTextDocument* document, Faults& faults) {
    if (!document || document->isEmpty()) return;
    const QSize room = view.viewport()->size();
    // This is the size of the document as laid out now, wrapped to the view's present width if it
    // wraps, so the view must have its final geometry before the check.
    const QSize needed = document->size().toSize();
    const bool noVertical = view.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool noHorizontal = view.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    if ((noVertical && needed.height() > room.height()) || (noHorizontal && needed.width() > room.width()))
        faults.AddText(view, document->toPlainText(), needed, room);
}

void CheckTabBar(const QTabBar& bar, Faults& faults) {
    for (int i = 0; i < bar.count(); ++i) {
        const QStyleOptionTab o = TabBarOption::Of(bar, i);
        // The style tells which part of the tab is left for its text. Just the width is compared
        // with it.
        const QRect room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &o, &bar);
        const QSize needed = bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(i));
        if (needed.width() > room.width()) faults.Add(bar, "tab \"" + Text(bar.tabText(i)) + "\"", needed, room.size());
    }
}

void CheckSubWindowTitle(const QMdiSubWindow& sub, Faults& faults) {
    // The measure below holds for an ordinary framed title bar as wide as the child window, so
    // child windows in other states are passed over.
    if (sub.isMinimized() || sub.isMaximized() || sub.windowFlags() & Qt::FramelessWindowHint) return;
    // QMdiSubWindow has no initStyleOption to borrow as the structs above do, so the option is put
    // together by hand. initFrom must come first: it sets the rectangle and font metrics from the
    // widget, and both are replaced further down.
    QStyleOptionTitleBar o;
    o.initFrom(&sub);
    o.text = ShownCaption(sub);
    o.icon = sub.windowIcon();
    // The flags tell the style which title bar buttons there are, and those take their width from
    // the label.
    o.titleBarFlags = sub.windowFlags();
    o.titleBarState = static_cast<int>(sub.windowState().toInt());
    o.subControls = QStyle::SC_All;
    o.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    // The label's rectangle is worked out from this one, so it must be set before the style is
    // asked.
    o.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, &sub));
    const QRect label = sub.style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, &sub);
    // The title bar cuts its text at the label's width, in the title bar font.
    const QSize needed(o.fontMetrics.horizontalAdvance(o.text), o.fontMetrics.height());
    if (needed.width() > label.width()) faults.Add(sub, "title \"" + Text(o.text) + "\"", needed, label.size());
}

// A control or text that reaches past its parent's edge is partly hidden. The
// widgets inside a scroll area's viewport scroll into view instead.
void CheckInsideParent(const QWidget& w, const QWidget& root, Faults& faults) {
    if (&w == &root) return;
    const QWidget* parent = w.parentWidget();
    if (!parent || IsPartOfAnotherControl(w)) return;
    // Plain containers may overlap their parent without anything being lost, so just controls,
    // labels and group boxes are held to it.
    if (!(IsControl(w) || qobject_cast<const QLabel*>(&w) || qobject_cast<const QGroupBox*>(&w))) return;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        area && area->viewport() == parent)
        return;
    // geometry() is in the parent's coordinates. A 75x25 button at 350,380 in a 400x400 parent
    // needs 425x405. A widget that starts left of or above the parent is a fault as well; there
    // the "place" text shows the reason, since the needed size may look small enough.
    if (!parent->rect().contains(w.geometry()))
        faults.Add(w, "place " + std::to_string(w.x()) + "," + std::to_string(w.y()),
                   QSize(w.geometry().right() + 1, w.geometry().bottom() + 1), parent->size());
}

// Whether a label names the control to a screen reader (a label whose buddy
// the control is).
bool HasLabel(QAccessibleInterface* iface) {
    if (!iface) return false;
    // One label with a text that is not blank is enough; the kind of relation was already chosen
    // by the argument.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

}  // namespace

std::string Describe(const QWidget& widget) {
    std::string out = widget.metaObject()->className();
    out += " '" + Text(widget.objectName()) + "'";
    std::string path;
    // The walk goes from the inside out and puts each name in front, so the outermost parent comes
    // first: a widget in Group in Window ends with "in Window/Group".
    for (const QWidget* p = widget.parentWidget(); p; p = p->parentWidget()) {
        const QString name = p->objectName();
        // Names starting with "qt_" belong to Qt's inner widgets, such as a scroll area's
        // viewport, and would only clutter the path.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (!path.empty()) path.insert(0, "/");
        path.insert(0, Text(name));
    }
    if (!path.empty()) out += " in " + path;
    return out;
}

std::vector<std::string> ControlsWithoutAccessibleName(const QWidget& root) {
    std::vector<std::string> out;
    for (const QWidget* w : VisibleWidgets(root)) {
        if (!IsControl(*w)) continue;
        // The query takes a non-const object. A control without an interface ends up with an empty
        // name and no label, and so is listed.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        // A combo box without a name of its own reads its current entry as
        // its name: that says the value, not what the box is for.
        const bool valueAsName = qobject_cast<const QComboBox*>(w) && w->accessibleName().isEmpty() && iface &&
                                 name == iface->text(QAccessible::Value).trimmed();
        // A label that names the control excuses both cases: no name at all, and a combo box that
        // offers just its value.
        if ((name.isEmpty() || valueAsName) && !HasLabel(iface)) out.push_back(Describe(*w));
    }
    return out;
}

std::vector<std::string> ClippedTexts(const QWidget& root) {
    Faults faults;
    // The list is gathered once before the first check, so widgets that come into being while a
    // combo box opens its list are not visited.
    for (const QWidget* w : VisibleWidgets(root)) {
        CheckInsideParent(*w, root, faults);
        // The place check above makes this test itself; here it keeps, for instance, the header of
        // a table from being measured as a view of its own.
        if (IsPartOfAnotherControl(*w)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(*label, faults);
        else if (const auto* push = qobject_cast<const QPushButton*>(w))
            CheckPushButton(*push, faults);
        else if (const auto* check = qobject_cast<const QCheckBox*>(w))
            CheckIndicatorButton(*check, CheckBoxOption::Of(*check), QStyle::SE_CheckBoxContents, faults);
        else if (const auto* radio = qobject_cast<const QRadioButton*>(w))
            CheckIndicatorButton(*radio, RadioButtonOption::Of(*radio), QStyle::SE_RadioButtonContents, faults);
        else if (const auto* tool = qobject_cast<const QToolButton*>(w))
            CheckToolButton(*tool, faults);
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            CheckGroupBox(*group, faults);
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            CheckComboBox(*combo, faults);
        else if (const auto* table = qobject_cast<const QTableView*>(w))
            CheckTable(*table, faults);
        else if (const auto* list = qobject_cast<const QListView*>(w))
            CheckList(*list, faults);
        else if (const auto* text = qobject_cast<const QTextEdit*>(w))
            CheckTextView(*text, text->document(), faults);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            CheckTabBar(*bar, faults);
        else if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            CheckSubWindowTitle(*sub, faults);
    }
    return faults.Take();
}

namespace {
// The key a text marks with "&" (upper case), or none; "&&" is an ampersand.
std::optional<QChar> MnemonicOf(const QString& text) {
    // Stopping one short of the end means an "&" as last character marks nothing. In "R&&D &save"
    // the pair is skipped as a whole and the result is 'S'. The first marked key wins.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
        ++i;
    }
    return std::nullopt;
}

// Keys taken by more than one of `owners`, and owners whose key is no key.
std::vector<std::string> Clashes(const std::vector<std::pair<std::string, QString>>& owners) {
    // Takes pairs of a description and the raw text with its "&". Owners without a key may be
    // passed in; they simply drop out.
    std::vector<std::string> out;
    std::map<QChar, std::vector<std::string>> byKey;
    for (const auto& [who, text] : owners)
        if (const auto key = MnemonicOf(text)) {
            // A text like "A & B" marks the space, most likely an ampersand that was not doubled,
            // so it is reported by itself and kept out of the clash count.
            if (key->isSpace())
                out.push_back(who + ": \"&\" before a space");
            else
                byKey[*key].push_back(who + " \"" + Text(text) + "\"");
        }
    // The map is sorted by key, so the clash lines come out in the same order whatever the order
    // of the owners.
    for (const auto& [key, whos] : byKey) {
        if (whos.size() < 2) continue;
        std::string line = "Alt+" + Text(QString(key)) + " is taken by";
        for (const std::string& who : whos) line += " " + who + ";";
        out.push_back(line);
    }
    return out;
}
}  // namespace

std::vector<std::string> MnemonicClashes(const QWidget& root) {
    // A key reaches the controls of the child window that has the focus (Qt
    // keeps each child window of a workspace to itself), the menu bar and
    // whatever else the window shows outside its workspace (a docked panel):
    // each child window is a scope of its own, with those.
    auto scopeOf = [&](const QWidget* w) -> const QWidget* {
        // Stops at the nearest child window above the widget, or at the root. When the root is
        // itself a child window, everything in it belongs to the root's scope.
        for (const QWidget* at = w; at && at != &root; at = at->parentWidget())
            if (qobject_cast<const QMdiSubWindow*>(at)) return at;
        return &root;
    };
    std::map<const QWidget*, std::vector<std::pair<std::string, QString>>> scopes;
    std::vector<std::string> out;
    for (const QWidget* w : VisibleWidgets(root)) {
        // The lookup makes the scope even if the widget adds no key, so a child window whose own
        // controls have none is still checked.
        auto& owners = scopes[scopeOf(w)];
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->textFormat() == Qt::RichText || !MnemonicOf(label->text())) continue;
            // A label's key moves the focus to its buddy; without one, the
            // label shows its "&" and no key does anything.
            if (!label->buddy())
                out.push_back(Describe(*w) + ": a key but no buddy");
            else
                owners.emplace_back(Describe(*w), label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            // Texts without a key go in as well, since Clashes ignores them.
            owners.emplace_back(Describe(*w), button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            owners.emplace_back(Describe(*w), group->title());
        }
    }
    std::vector<std::pair<std::string, QString>> menuBar;
    for (const QMenuBar* bar : root.findChildren<QMenuBar*>())
        if (bar->isVisibleTo(&root))
            for (const QAction* a : bar->actions())
                if (a->isVisible()) menuBar.emplace_back("menu " + Text(a->text()), a->text());
    // What lies outside every child window (the panels beside the
    // workspace, the tool bar) is reached from each child window too.
    const std::vector<std::pair<std::string, QString>> windowWide = scopes[&root];
    for (auto& [scope, owners] : scopes) {
        if (scope != &root) owners.insert(owners.end(), windowWide.begin(), windowWide.end());
        owners.insert(owners.end(), menuBar.begin(), menuBar.end());
        // Each scope is judged by itself, so two child windows may use the same key. A clash among
        // the window-wide owners alone shows up in the root's scope and again in each child
        // window's.
        const auto clashes = Clashes(owners);
        out.insert(out.end(), clashes.begin(), clashes.end());
    }
    return out;
}

std::vector<std::string> MenuMnemonicClashes(const QMenu& menu) {
    // Takes the menu's own items; a submenu counts through its title here, and its items need a
    // call of their own.
    std::vector<std::pair<std::string, QString>> owners;
    for (const QAction* a : menu.actions())
        if (a->isVisible() && !a->isSeparator())
            owners.emplace_back("in " + Text(menu.title()) + ", " + Text(a->text()), a->text());
    return Clashes(owners);
}

}  // namespace tallowby::test
