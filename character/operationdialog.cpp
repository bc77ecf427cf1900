// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/operationdialog.h"

#include <QLocale>
#include <QPushButton>

#include "savefile/characterdocument.h"
#include "savefile/gamerules.h"
#include "ui_operationdialog.h"

namespace tallowby {

namespace {

// The values as a change list names them.
QString ValueName(layout::Stat stat) {
    using S = layout::Stat;
    // The switch has no default, so a compiler can warn when a stat is added without a name here.
    // A stat with no case gets an empty name, and its line in the change list then starts at the
    // colon.
    switch (stat) {
    case S::Strength: return OperationDialog::tr("Strength");
    case S::Energy: return OperationDialog::tr("Energy");
    case S::Dexterity: return OperationDialog::tr("Dexterity");
    case S::Vitality: return OperationDialog::tr("Vitality");
    case S::StatPoints: return OperationDialog::tr("Unspent stat points");
    case S::SkillPoints: return OperationDialog::tr("Unspent skill points");
    case S::Life: return OperationDialog::tr("Life");
    case S::MaxLife: return OperationDialog::tr("Maximum life");
    case S::Mana: return OperationDialog::tr("Mana");
    case S::MaxMana: return OperationDialog::tr("Maximum mana");
    case S::Stamina: return OperationDialog::tr("Stamina");
    case S::MaxStamina: return OperationDialog::tr("Maximum stamina");
    case S::Level: return OperationDialog::tr("Level");
    case S::Experience: return OperationDialog::tr("Experience");
    case S::Gold: return OperationDialog::tr("Gold on person");
    case S::StashGold: return OperationDialog::tr("Gold in stash");
    }
    return {};
}

// The user's locale sets the digit grouping, so 2500000 reads "2,500,000" in US English.
QString Number(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

}  // namespace

// The document is held by reference and read again at each preview, so it must outlive the dialog.
// The request is copied: request_ keeps what the caller asked for, and Request() puts the chosen
// level over it.
OperationDialog::OperationDialog(const CharacterDocument& document, OperationRequest request, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OperationDialog>()), document_(document), request_(request) {
    ui_->setupUi(this);
    const bool levelUp = request.operation == CharacterOperation::LevelUp;
    ui_->LevelLabel->setVisible(levelUp);
    ui_->LevelSpinBox->setVisible(levelUp);
    if (levelUp) {
        // From the next level to the highest.
        const std::uint32_t next = std::min<std::uint32_t>(document.GetLevel(), GameRules::kMaxLevel - 1) + 1;
        // With a highest level of 99, a character at level 40 gets the range 41 to 99. One at 99
        // or above gets 99 to 99, as the min above keeps the lower bound from passing the upper
        // one.
        ui_->LevelSpinBox->setRange(static_cast<int>(next), static_cast<int>(GameRules::kMaxLevel));
        ui_->LevelSpinBox->setValue(static_cast<int>(std::clamp(request.level, next, GameRules::kMaxLevel)));
        // Connected after the range and the value are set, so that setting them does not run a
        // preview each time; the call at the end of the constructor does it once.
        connect(ui_->LevelSpinBox, &QSpinBox::valueChanged, this, [this] { ShowChanges(); });
        ui_->LevelSpinBox->setFocus();
    }
    connect(ui_->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs the spin box filled first, since the level shown and previewed is read back from it.
    ShowChanges();
}

// Defined here, where the form class is complete: the header only declares it, and the unique_ptr
// needs the whole type to delete it.
OperationDialog::~OperationDialog() = default;

QSpinBox* OperationDialog::LevelSpinBox() const { return ui_->LevelSpinBox; }
QLabel* OperationDialog::ChangesLabel() const { return ui_->ChangesLabel; }

// Operations other than a level up keep the caller's level, because their hidden spin box was
// never given a range or a value.
OperationRequest OperationDialog::Request() const {
    OperationRequest r = request_;
    if (r.operation == CharacterOperation::LevelUp) r.level = static_cast<std::uint32_t>(ui_->LevelSpinBox->value());
    return r;
}

QString OperationDialog::StepName(const OperationRequest& request) {
    switch (request.operation) {
    case CharacterOperation::LevelUp: return tr("Level Up To %1").arg(request.level);
    case CharacterOperation::ResetAttributes: return tr("Reset Attributes");
    case CharacterOperation::ResetSkills: return tr("Reset Skills");
    case CharacterOperation::MaxCharacter: return tr("Max Character");
    case CharacterOperation::MaxSkills: return tr("Max Skills");
    case CharacterOperation::RecomputeVitals: return tr("Recompute Life, Mana and Stamina");
    }
    return {};
}

// A change without a stat is a skill. Skills are summed and put last, wherever they stood in the
// list: 0 to 20 and 5 to 20 become one line, 5 → 40 with 2 skills changed.
QStringList OperationDialog::ChangeLines(const std::vector<ValueChange>& changes) {
    QStringList lines;
    int skills = 0;
    std::int64_t skillsBefore = 0;
    std::int64_t skillsAfter = 0;
    for (const ValueChange& c : changes) {
        if (!c.stat) {
            ++skills;
            skillsBefore += c.before;
            skillsAfter += c.after;
            continue;
        }
        QString line = tr("%1: %2 → %3").arg(ValueName(*c.stat), Number(c.before), Number(c.after));
        // Points say how many they gain or lose.
        if (*c.stat == layout::Stat::StatPoints || *c.stat == layout::Stat::SkillPoints) {
            // Only a gain needs its sign added, as a negative number brings its own: 0 to 5 gives
            // "(+5)" and 5 to 0 gives "(-5)".
            const std::int64_t by = c.after - c.before;
            line += QLatin1Char(' ') + tr("(%1)").arg((by > 0 ? QStringLiteral("+") : QString()) + Number(by));
        }
        lines << line;
    }
    if (skills > 0)
        lines << tr("Skill levels in all: %1 → %2 (skills changed: %3)")
                     .arg(Number(skillsBefore), Number(skillsAfter), Number(skills));
    return lines;
}

// Caption, intro, list and OK button all follow from one request and one preview, so they agree
// with each other after every change of the level.
void OperationDialog::ShowChanges() {
    const OperationRequest request = Request();
    setWindowTitle(StepName(request));
    const std::vector<ValueChange> changes = CharacterOperations::Preview(document_, request);
    if (changes.empty()) {
        ui_->IntroLabel->setText(
            tr("%1 changes nothing: the character has these values already.").arg(StepName(request)));
        ui_->ChangesLabel->clear();
        ui_->ChangesLabel->hide();
    } else {
        ui_->IntroLabel->setText(tr("%1 changes the character so:").arg(StepName(request)));
        ui_->ChangesLabel->setText(ChangeLines(changes).join(QLatin1Char('\n')));
        ui_->ChangesLabel->show();
    }
    // An operation that would change nothing cannot be confirmed with OK.
    ui_->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(!changes.empty());
}

}  // namespace tallowby
