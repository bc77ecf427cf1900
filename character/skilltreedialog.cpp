// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/skilltreedialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <array>

#include "character/characterhistory.h"
#include "character/skilltreepage.h"
#include "character/typinglimit.h"
#include "platform/widgettext.h"
#include "savefile/classtables.h"
#include "savefile/gamerules.h"
#include "savefile/skilltables.h"
#include "ui_skilltreedialog.h"

namespace tallowby {

namespace {

// The three tabs of each class, in the game's order.
// clang-format off
constexpr std::array<std::array<const char*, ClassTables::kTreeCount>, ClassTables::kClassCount> kTreeNames{{
    {QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Bow and Crossbow"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Passive and Magic"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Javelin and Spear")},
    {QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Fire"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Lightning"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Cold")},
    {QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Curses"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Poison and Bone"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Summoning")},
    {QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Combat"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Offensive Auras"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Defensive Auras")},
    {QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Combat"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Masteries"),
     QT_TRANSLATE_NOOP("tallowby::SkillTreeDialog", "Warcries")},
}};
// clang-format on

// The skill box of the skill row takes at most two characters; so does each box here.
constexpr int kLevelBoxLength = 2;

// A slot outside the class's list gives an empty name instead of reading past the end.
QString SkillName(int charClass, int slot) {
    const auto names = SkillTables::SkillNames(charClass);
    return slot >= 0 && static_cast<std::size_t>(slot) < names.size()
               ? QString::fromLatin1(names[static_cast<std::size_t>(slot)])
               : QString();
}

// A class number outside the list is shown as the number itself, so the caption still says what
// the file holds.
QString ClassName(int charClass) {
    const auto names = SkillTables::ClassNames();
    if (charClass < 0 || static_cast<std::size_t>(charClass) >= names.size()) return QString::number(charClass);
    // The class list's own translation.
    return QCoreApplication::translate("TMDIChild", names[static_cast<std::size_t>(charClass)]);
}

}  // namespace

// The document, the history and the dialogs are held by reference and must outlive this view.
// Edits go in through CommitEdit, which stores them as changes of the history; the history's
// signals bring ShowDocument, which fills every box and label from the document again. The pages
// themselves come from the form and are given their contents by BuildTrees.
SkillTreeDialog::SkillTreeDialog(CharacterDocument& document, CharacterHistory& history, Dialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::SkillTreeDialog>()),
      document_(document),
      history_(history),
      dialogs_(dialogs),
      sheet_(document, dialogs) {
    ui_->setupUi(this);
    // An auto-default Close button would answer Return in a level box by closing the view, where
    // Return is meant to store the level.
    ui_->ButtonBox->button(QDialogButtonBox::Close)->setAutoDefault(false);
    // Close has the reject role, so the button takes the same way out as Escape, through reject(),
    // which stores typed levels first.
    connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &SkillTreeDialog::reject);
    // Undo and redo reach the character's history from here too.
    auto* undo = new QAction(tr("Undo"), this);
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { history_.Undo(); });
    auto* redo = new QAction(tr("Redo"), this);
    redo->setShortcuts(CharacterHistory::RedoKeys());
    connect(redo, &QAction::triggered, this, [this] { history_.Redo(); });
    // An action's shortcuts work only once it belongs to a widget; these have no menu or button to
    // belong to.
    addActions({undo, redo});
    // The next and the previous tree. The tab widget takes these keys only
    // when they reach it; the main window's child windows take Ctrl+Tab
    // before, so the view claims them as its own shortcuts.
    auto* nextTree = new QAction(tr("Next Tree"), this);
    nextTree->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(nextTree, &QAction::triggered, this, [this] { TurnTree(1); });
    auto* previousTree = new QAction(tr("Previous Tree"), this);
    previousTree->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(previousTree, &QAction::triggered, this, [this] { TurnTree(-1); });
    addActions({nextTree, previousTree});

    // Lets the history have levels still being typed stored. The answer is false when a box holds
    // text that was refused.
    history_.AddTypingCommit(this, [this] { return CommitTyping(); });
    connect(&history_, &CharacterHistory::documentChanged, this, [this] { ShowDocument(); });
    // A load or a restored backup starts the history afresh.
    connect(&history_, &CharacterHistory::changed, this, [this] { ShowDocument(); });
    // Builds the trees as well as filling them, so built_ and the cells can be relied on only
    // after this call.
    ShowDocument();
    // The keyboard starts at the first skill of the first tree.
    if (built_ && !Page(0)->TabOrder().empty()) Page(0)->TabOrder().front()->LevelEdit->setFocus();
}

SkillTreeDialog::~SkillTreeDialog() = default;

// Both indexes are checked before the table is read, and a bad one gives an empty name. The table
// holds untranslated texts, so the translation is looked up at each call.
QString SkillTreeDialog::TreeName(int charClass, int tree) {
    if (charClass < 0 || charClass >= ClassTables::kClassCount || tree < 0 || tree >= ClassTables::kTreeCount)
        return {};
    return tr(kTreeNames[static_cast<std::size_t>(charClass)][static_cast<std::size_t>(tree)]);
}

QTabWidget* SkillTreeDialog::TreeTabs() const { return ui_->TreeTabs; }

void SkillTreeDialog::TurnTree(int by) {
    if (!built_) return;
    QTabWidget* tabs = ui_->TreeTabs;
    const int count = tabs->count();
    // Adding the count keeps the left side of % from going negative, which would give a negative
    // index. With three tabs, forward from the last is (2 + 1 + 3) % 3 = 0, and back from the
    // first is (0 - 1 + 3) % 3 = 2.
    tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
    // The keyboard goes on at the tree's first skill.
    if (SkillTreePage* page = Page(tabs->currentIndex()); page && !page->TabOrder().empty())
        page->TabOrder().front()->LevelEdit->setFocus(Qt::TabFocusReason);
}
QLabel* SkillTreeDialog::PointsLabel() const { return ui_->PointsLabel; }
QLabel* SkillTreeDialog::PointsNoteLabel() const { return ui_->PointsNoteLabel; }
QLabel* SkillTreeDialog::CharacterLabel() const { return ui_->CharacterLabel; }

// The loops over kTreeCount use the result without a null test, so these cases must cover each
// tree from 0 up to that count.
SkillTreePage* SkillTreeDialog::Page(int tree) const {
    switch (tree) {
    case 0: return ui_->TreePage1;
    case 1: return ui_->TreePage2;
    case 2: return ui_->TreePage3;
    default: return nullptr;
    }
}

// Null when the class has no trees or when no page has a cell for the slot; the caller has to test
// for it.
SkillCell* SkillTreeDialog::CellOfSlot(int slot) const {
    if (!built_) return nullptr;
    for (int tree = 0; tree < ClassTables::kTreeCount; ++tree)
        if (SkillCell* cell = Page(tree)->CellOfSlot(slot)) return cell;
    return nullptr;
}

// The three flags give eight texts. A learnt skill whose requirements are not met still counts as
// learnt and says what is wrong, rather than turning unavailable. FitCells measures all eight, so
// a text added here is given room only if it comes from these same flags.
QString SkillTreeDialog::StateText(bool learnt, bool levelTooLow, bool missingPoints) {
    if (learnt) {
        if (levelTooLow && missingPoints)
            return tr("Learnt, but the level is too low and a required skill has no points");
        if (levelTooLow) return tr("Learnt, but the level is too low");
        if (missingPoints) return tr("Learnt, but a required skill has no points");
        return tr("Learnt");
    }
    if (levelTooLow && missingPoints) return tr("Unavailable: the level is too low and a required skill has no points");
    if (levelTooLow) return tr("Unavailable: the level is too low");
    if (missingPoints) return tr("Unavailable: a required skill has no points");
    return tr("Available");
}

void SkillTreeDialog::BuildTrees(int charClass) {
    // Remembered even for a class without tables, so that ShowDocument does not come back here at
    // each change of such a character.
    shownClass_ = charClass;
    // A class without stats in the tables has no trees: the tabs give way to a label, and the
    // other methods test built_ before they touch a page.
    built_ = ClassTables::Stats(charClass) != nullptr;
    ui_->TreeTabs->setVisible(built_);
    ui_->NoTreesLabel->setVisible(!built_);
    if (!built_) return;
    std::vector<QString> names;
    names.reserve(ClassTables::kSlotCount);
    for (int slot = 0; slot < ClassTables::kSlotCount; ++slot) names.push_back(SkillName(charClass, slot));
    for (int tree = 0; tree < ClassTables::kTreeCount; ++tree) {
        SkillTreePage* page = Page(tree);
        // The page gets its tree before the loop below reads the slots and names of its cells.
        page->SetTree(charClass, tree, names);
        ui_->TreeTabs->setTabText(tree, TreeName(charClass, tree));
        for (SkillCell* cell : page->Cells()) {
            QLineEdit* edit = cell->LevelEdit;
            // The box owns its limit as a child object: it is deleted with the box, and ShowText
            // finds it again through findChild.
            edit->setValidator(new TypingLimit(kLevelBoxLength, nullptr, edit));
            edit->setAccessibleName(tr("%1 level").arg(cell->NameLabel->text()));
            // The filter is how this dialog learns that the focus has left the box.
            edit->installEventFilter(this);
            history_.LetBoxKeepItsUndo(edit);
            connect(edit, &QLineEdit::returnPressed, this, [this, edit] { CommitEdit(edit); });
            const SkillPlace& place = ClassTables::Skills(charClass)[static_cast<std::size_t>(cell->Slot())];
            QString requirement = tr("Required level: %1").arg(place.requiredLevel);
            QStringList needed;
            // A skill that needs level 6 and one other skill gets two lines, "Required level: 6"
            // and "Needs: ..."; one without required skills gets only the first.
            for (const int slot : place.Required()) needed << SkillName(charClass, slot);
            if (!needed.isEmpty()) requirement += QLatin1Char('\n') + tr("Needs: %1").arg(needed.join(tr(", ")));
            cell->RequirementLabel->setText(requirement);
        }
    }
    // Tab goes from the last box of one tree to the tab bar, and Ctrl+Tab
    // (or Ctrl+Page Down) turns to the next tree.
    FitCells();
}

void SkillTreeDialog::FitCells() {
    if (!built_) return;
    // Every cell of the class is as wide as its widest name with the level
    // box, and its state line has the room of the longest state, so that no
    // cell grows or shrinks as the character changes.
    std::vector<SkillCell*> all;
    for (int tree = 0; tree < ClassTables::kTreeCount; ++tree)
        for (SkillCell* cell : Page(tree)->Cells()) all.push_back(cell);
    if (all.empty()) return;
    // The fonts and the caption of the first cell stand for those of all cells, so the cells must
    // share them.
    const SkillCell& first = *all.front();
    const QFontMetrics plain(first.StateLabel->font());
    QFont boldFont = first.StateLabel->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // Room for three digits, one more than the user may type, because a level from the document is
    // shown in full.
    const int box = first.LevelEdit->fontMetrics().horizontalAdvance(QStringLiteral("255")) + 2 * 2 + 1 + 10;
    const int caption = plain.horizontalAdvance(first.LevelCaption->text()) + 2 * 6;
    // The lower bound for the width: a class with short names still gets lines of about 26 average
    // characters for its state and requirement texts.
    int inner = plain.averageCharWidth() * 26;
    for (const SkillCell* cell : all)
        inner = std::max(inner, bold.horizontalAdvance(cell->NameLabel->text()) + caption + box);
    // Only the outer width adds the margins; the heights below are measured against the inner
    // width, where the text wraps.
    const int width = inner + 2 * SkillCell::kMargin + 4;
    int stateHeight = 0;
    // Each bit of the mask is one flag of StateText. Mask 5, for example, is learnt with missing
    // points, measured in bold because learnt states are measured that way.
    for (int mask = 0; mask < 8; ++mask) {
        const bool learnt = (mask & 1) != 0;
        const QString text = StateText(learnt, (mask & 2) != 0, (mask & 4) != 0);
        const QFontMetrics& metrics = learnt ? bold : plain;
        // The height of 10000 is only a bound the text does not reach. What counts is the height
        // that the text needs once wrapped at the inner width.
        stateHeight =
            std::max(stateHeight, metrics.boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, text).height());
    }
    for (SkillCell* cell : all) {
        cell->setFixedWidth(width);
        cell->LevelEdit->setFixedWidth(box);
        cell->StateLabel->setMinimumHeight(stateHeight);
        const QString requirement = cell->RequirementLabel->text();
        // The state's height is shared by all cells, but the requirement never changes with the
        // character, so each cell reserves just what its own text needs.
        cell->RequirementLabel->setMinimumHeight(
            plain.boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, requirement).height());
    }
}

void SkillTreeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing sets the size, so a size the user has chosen since is kept.
    if (sized_) return;
    sized_ = true;
    // As large as the trees ask, within the screen: a tree that does not fit
    // (a small screen, a large scale) scrolls up and down, never sideways.
    if (!built_) return;
    int pageWidth = 0;
    int pageHeight = 0;
    for (int tree = 0; tree < ClassTables::kTreeCount; ++tree) {
        // Brings the page's layout up to date with the widths FitCells has set, before its size
        // hint is read.
        Page(tree)->layout()->activate();
        pageWidth = std::max(pageWidth, Page(tree)->sizeHint().width());
        pageHeight = std::max(pageHeight, Page(tree)->sizeHint().height());
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The scroll bar's width is reserved from the start: when it appears, it takes nothing from
    // the page, which would otherwise have to scroll sideways.
    for (QScrollArea* area : {ui_->TreeScroll1, ui_->TreeScroll2, ui_->TreeScroll3})
        area->setMinimumWidth(pageWidth + scrollBar + 2 * area->frameWidth());
    layout()->activate();
    const QSize natural = sizeHint();
    // The scroll area's own hint is taken out and the tallest page put in. With a natural height
    // of 500, a hint of 200 and a page of 420 the view wants 720; a screen 768 high leaves 688, so
    // it opens at 688 and the trees scroll.
    const int wanted = natural.height() - ui_->TreeScroll1->sizeHint().height() + pageHeight;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame's title bar and borders come on top.
    const int room = screen.height() - 80;
    resize(std::max(natural.width(), minimumSizeHint().width()), std::min(wanted, room));
}

void SkillTreeDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) {
        // Queued, so the cells are measured after this change has been handled, not halfway
        // through it.
        QMetaObject::invokeMethod(
            this, [this] { FitCells(); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

void SkillTreeDialog::ShowText(QLineEdit* edit, const QString& text) {
    // A box holding typing not yet stored, or a text that did not convert,
    // keeps it until it is committed.
    if (boxTexts_.Keeps(edit, true)) return;
    // The shown text is recorded and its length given to the typing limit before it goes into the
    // box.
    boxTexts_.Showing(edit, text);
    if (auto* limit = edit->findChild<TypingLimit*>()) limit->Shown(text.size());
    // Setting a text moves the cursor to the end and clears the box's own undo, so an equal text
    // is left alone.
    if (edit->text() != text) edit->setText(text);
    // Needed for the case where setText was skipped: CommitEdit goes by this flag and would
    // otherwise take the shown level for typing.
    edit->setModified(false);
}

void SkillTreeDialog::ShowDocument() {
    const int charClass = document_.GetCharClass();
    // The trees are rebuilt only for another class, or once tables exist for a class that had
    // none; other changes just refill the cells.
    if (charClass != shownClass_ || (!built_ && ClassTables::Stats(charClass))) BuildTrees(charClass);
    const QString file = QFileInfo(QString::fromStdString(document_.FileName())).fileName();
    setWindowTitle(tr("Skill Tree: %1").arg(file));
    ui_->CharacterLabel->setText(tr("%1, level %2").arg(ClassName(charClass)).arg(document_.GetLevel()));

    if (built_) {
        for (int tree = 0; tree < ClassTables::kTreeCount; ++tree) {
            for (SkillCell* cell : Page(tree)->Cells()) {
                const int slot = cell->Slot();
                const GameRules::SkillStanding standing = GameRules::Standing(document_, slot);
                const bool learnt = standing.state == GameRules::SkillState::Learnt;
                const SkillCell::Look look = learnt ? SkillCell::Look::Learnt
                                             : standing.state == GameRules::SkillState::Available
                                                 ? SkillCell::Look::Available
                                                 : SkillCell::Look::Unavailable;
                // The second argument marks a learnt skill that the rules would not allow, for
                // instance one whose required skill has no points.
                cell->SetLook(look, learnt && !standing.Allowed());
                const QString state = StateText(learnt, standing.levelTooLow, !standing.missing.empty());
                cell->StateLabel->setText(state);
                ShowText(cell->LevelEdit, QString::number(document_.GetSkillLevel(slot)));
                // A screen reader on the box hears what the labels around it show, such as
                // "Learnt. Required level: 6". The replace works on a copy, so the label keeps its
                // line break.
                cell->LevelEdit->setAccessibleDescription(state + QLatin1String(". ") +
                                                          cell->RequirementLabel->text().replace('\n', ". "));
            }
            Page(tree)->update();
        }
    }
    boxTexts_.Shown();

    const std::int64_t spent = GameRules::SkillPointsSpent(document_);
    const std::int64_t unspent = document_.GetSkillPoints();
    const std::int64_t earned = GameRules::SkillPointsEarned(document_);
    ui_->PointsLabel->setText(tr("Skill points: %1 spent, %2 unspent, %3 earned").arg(spent).arg(unspent).arg(earned));
    // Only a surplus is noted: 60 spent and 5 unspent against 62 earned gives 3 too many. A
    // character with fewer points than earned gets no note.
    const bool over = spent + unspent > earned;
    ui_->PointsNoteLabel->setVisible(over);
    if (over)
        ui_->PointsNoteLabel->setText(
            tr("The character has %1 more skill points, spent and unspent, than its level and quests give.")
                .arg(spent + unspent - earned));
}

// The event is only observed here: after the commit it goes on to the box, which still handles its
// own loss of focus.
bool SkillTreeDialog::eventFilter(QObject* watched, QEvent* event) {
    // A level box commits when the focus leaves it for another control.
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && event->type() == QEvent::FocusOut && FocusLossCommitsEdit(*static_cast<QFocusEvent*>(event)))
        CommitEdit(edit);
    return QDialog::eventFilter(watched, event);
}

// True means there is nothing left to store, either because the level was stored or because the
// box was untouched; false means the text was refused. Return, a loss of focus and CommitTyping
// all come through here.
bool SkillTreeDialog::CommitEdit(QLineEdit* edit) {
    // An error message opened during the commit takes the focus from the box, and that FocusOut
    // would start a second commit of the same text.
    if (committing_ || !edit->isModified()) return true;
    const SkillCell* cell = nullptr;
    // The box need not be a direct child of its cell, so the search climbs through the parents
    // until it meets one.
    for (QObject* o = edit->parent(); o && !cell; o = o->parent()) cell = qobject_cast<const SkillCell*>(o);
    if (!cell) return true;
    committing_ = true;
    bool stored = false;
    history_.Change(tr("Skill Level"), [&] {
        if (sheet_.SetSkillLevel(cell->Slot(), ToFileText(edit->text()))) {
            // Noted within the change itself, so that a redraw after it can replace the typed text
            // with the level the document holds.
            boxTexts_.Stored(edit);
            stored = true;
        }
    });
    committing_ = false;
    if (stored) return true;
    // Not a number: the box takes the focus back once the error has closed.
    QPointer<QLineEdit> refused(edit);
    // By the time this runs the box may have been deleted, which the QPointer shows as null, or
    // hidden by a turn to another tree; then the focus stays where it is. Selecting the text lets
    // the next typing replace it.
    QMetaObject::invokeMethod(
        this,
        [refused] {
            if (!refused || !refused->isVisible()) return;
            refused->setFocus(Qt::OtherFocusReason);
            refused->selectAll();
        },
        Qt::QueuedConnection);
    return false;
}

bool SkillTreeDialog::CommitTyping() {
    if (!built_) return true;
    // Stops at the first refusal, so the user meets one error at a time. Levels committed before
    // it stay stored.
    for (int tree = 0; tree < ClassTables::kTreeCount; ++tree)
        for (SkillCell* cell : Page(tree)->Cells())
            if (!CommitEdit(cell->LevelEdit)) return false;
    return true;
}

void SkillTreeDialog::closeEvent(QCloseEvent* event) {
    // A level that was refused keeps the window open, so that the user can correct it instead of
    // losing it.
    if (!CommitTyping()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void SkillTreeDialog::reject() {
    // Escape and the Close button arrive here without a close event, so typed levels have to be
    // stored on this way out too.
    if (!CommitTyping()) return;
    QDialog::reject();
}

}  // namespace tallowby
