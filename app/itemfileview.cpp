// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/itemfileview.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "itemeditor/itemhint.h"
#include "itemeditor/titemeditform.h"
#include "platform/filenames.h"

namespace tallowby {

namespace {

// Shows one item read-only, from the hint and properties its getters give, and turns Copy and a
// pick in the load menu into signals. The constructor builds the fields once, while the menu is
// refilled from targets_ at each opening, because character windows come and go while the view
// stays up. Both signals pass a reference to the item the view holds, so a receiver that needs it
// after the view is gone must take a copy.
QString Hex(std::uint32_t value) { return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// The item must not be null, as it is dereferenced here and in both signals. An empty targets
// function is allowed and counts as no open character.
ItemFileView::ItemFileView(const std::string& fileName, ItemPtr item, std::function<std::vector<Target>()> targets,
                           QWidget* parent)
    : QDialog(parent), fileName_(fileName), item_(std::move(item)), targets_(std::move(targets)) {
    // Needs a view made with new; a pointer kept elsewhere dangles once the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString shownName = FileNameToDisplay(fileName_);
    setWindowTitle(tr("Item File - %1").arg(shownName));
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    // The hint as the item editor words it, without a place: the file's item lies nowhere.
    const ItemHintWords words = TItemEditForm::TranslatedHintWords();
    const ItemHint hint(*item_, std::nullopt, words);
    auto* hintLabel = new QLabel(tr("&Item:"), this);
    auto* hintBox = new QPlainTextEdit(this);
    hintBox->setReadOnly(true);
    hintBox->setPlainText(QString::fromStdString(hint.Description())
                              .replace(QString::fromStdString(words.lineSeparator), QStringLiteral("\n")));
    hintBox->setAccessibleName(tr("Item"));
    hintBox->setTabChangesFocus(true);
    // Seven line spacings include the frame and margins; a longer hint scrolls instead of
    // stretching the dialog.
    hintBox->setFixedHeight(hintBox->fontMetrics().lineSpacing() * 7);
    hintLabel->setBuddy(hintBox);
    layout->addWidget(hintLabel);
    layout->addWidget(hintBox);

    auto* form = new QFormLayout;
    auto addRow = [this, form](const QString& label, const QString& value) {
        auto* box = new QLineEdit(value, this);
        box->setReadOnly(true);
        // Strips the shortcut mark and colon for screen readers: "Type code:" is announced as
        // "Type code".
        box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        form->addRow(label, box);
    };
    addRow(tr("File:"), shownName);
    const QString yes = tr("Yes");
    const QString no = tr("No");
    if (item_->IsEar()) {
        addRow(tr("Ear of:"), QString::fromStdString(FileTextToUtf8(item_->GetEarName())));
    } else {
        addRow(tr("Type code:"), QString::fromStdString(FileTextToUtf8(item_->GetBaseCode())));
        addRow(tr("Identified:"), item_->IsIdentified() ? yes : no);
        addRow(tr("Socketed:"), item_->IsSocketed() ? yes : no);
        addRow(tr("Newbie item:"), item_->IsNewbie() ? yes : no);
        // Each field is tested on its own, so one row can appear without the other. Values are
        // padded to eight digits: 255 shows as 000000FF.
        if (item_->Has(&RecordLayout::magicDWORD1)) addRow(tr("Magic value 1:"), Hex(item_->GetMagicDWORD1()));
        if (item_->Has(&RecordLayout::magicDWORD2)) addRow(tr("Magic value 2:"), Hex(item_->GetMagicDWORD2()));
    }
    addRow(tr("Description:"), QString::fromStdString(FileTextToUtf8(item_->GetDescription())));
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    copyButton_ = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copyButton_->setToolTip(tr("Put the item on the item clipboard"));
    loadButton_ = buttons->addButton(tr("&Load into..."), QDialogButtonBox::ActionRole);
    loadButton_->setToolTip(tr("Put the item into one of the open characters"));
    // Push buttons in a dialog are auto-default, so Return in a text field could press one. The
    // loop comes after the last addButton so that it reaches them all.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    loadMenu_ = new QMenu(loadButton_);
    loadButton_->setMenu(loadMenu_);
    connect(loadMenu_, &QMenu::aboutToShow, this, &ItemFileView::RefreshLoadMenu);
    connect(copyButton_, &QPushButton::clicked, this, [this] { emit copyRequested(*item_); });
    // Close has the reject role, so the button box reports it as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    RefreshLoadMenu();
    copyButton_->setFocus();
}

QMenu* ItemFileView::RefreshLoadMenu() {
    // Also deletes the menu's old actions and with them their connections, so refilling does not
    // pile them up.
    loadMenu_->clear();
    const std::vector<Target> open = targets_ ? targets_() : std::vector<Target>{};
    for (const Target& target : open) {
        QAction* action = loadMenu_->addAction(target.caption);
        // The captured QPointer turns null if the window is destroyed after the menu was filled;
        // picking its entry then does nothing.
        connect(action, &QAction::triggered, this, [this, window = target.window] {
            if (window) emit loadRequested(window, *item_);
        });
    }
    if (open.empty()) loadMenu_->addAction(tr("No character is open"))->setEnabled(false);
    return loadMenu_;
}

}  // namespace tallowby
