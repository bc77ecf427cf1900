// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/settingsdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"
#include "platform/filenames.h"
#include "platform/screenfit.h"

namespace tallowby {

// Shows a ProgramSettings value as a form and reads the controls back into a new one. The
// constructor fills the controls and keeps a reference to the Dialogs object, which must therefore
// outlive the dialog. OK and Cancel only set the dialog's result: Values() reads the controls
// either way, so the caller checks for an accepted result before using it. Browse changes nothing
// but the folder box, so Cancel drops a chosen folder just as it drops a typed one.
SettingsDialog::SettingsDialog(const ProgramSettings& values, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(tr("Settings"));
    auto* layout = new QVBoxLayout(this);

    auto* files = new QGroupBox(tr("Files"), this);
    auto* filesLayout = new QFormLayout(files);
    auto* folderRow = new QHBoxLayout;
    SaveFolderEdit = new QLineEdit(FileNameToDisplay(values.saveFolder), files);
    SaveFolderEdit->setObjectName(QStringLiteral("SaveFolderEdit"));
    // Room for about 40 average characters in the box's own font, so the width follows the font
    // and its scale.
    SaveFolderEdit->setMinimumWidth(SaveFolderEdit->fontMetrics().averageCharWidth() * 40);
    BrowseButton = new QPushButton(tr("&Browse..."), files);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    BrowseButton->setAccessibleName(tr("Browse for the save folder"));
    folderRow->addWidget(SaveFolderEdit, 1);
    folderRow->addWidget(BrowseButton);
    auto* folderLabel = new QLabel(tr("&Save folder:"), files);
    // The row gets a ready-made label and a layout, so the form layout sets no buddy itself;
    // without this the label's Alt key would not reach the box.
    folderLabel->setBuddy(SaveFolderEdit);
    filesLayout->addRow(folderLabel, folderRow);
    layout->addWidget(files);

    auto* backups = new QGroupBox(tr("Backups"), this);
    auto* backupsLayout = new QFormLayout(backups);
    BackupsCheckBox = new QCheckBox(tr("&Keep a backup of the file a save replaces"), backups);
    BackupsCheckBox->setObjectName(QStringLiteral("BackupsCheckBox"));
    BackupsCheckBox->setChecked(values.backups);
    backupsLayout->addRow(BackupsCheckBox);
    BackupsKeptSpinBox = new QSpinBox(backups);
    BackupsKeptSpinBox->setObjectName(QStringLiteral("BackupsKeptSpinBox"));
    BackupsKeptSpinBox->setRange(1, kMostBackupsKept);
    // A count outside the range moves to its nearest end: 0 shows as 1, 20000 as 9999.
    BackupsKeptSpinBox->setValue(std::clamp(values.backupsKept, 1, kMostBackupsKept));
    // The toggled signal reports changes only, and the box was checked before the connection
    // below, so the first state is set here.
    BackupsKeptSpinBox->setEnabled(values.backups);
    auto* keptLabel = new QLabel(tr("Co&pies kept of each file, beside the first:"), backups);
    keptLabel->setBuddy(BackupsKeptSpinBox);
    backupsLayout->addRow(keptLabel, BackupsKeptSpinBox);
    connect(BackupsCheckBox, &QCheckBox::toggled, BackupsKeptSpinBox, &QWidget::setEnabled);
    layout->addWidget(backups);

    auto* items = new QGroupBox(tr("Item editor"), this);
    auto* itemsLayout = new QVBoxLayout(items);
    OneSquareCheckBox = new QCheckBox(tr("Show items as one s&quare each"), items);
    OneSquareCheckBox->setObjectName(QStringLiteral("OneSquareCheckBox"));
    OneSquareCheckBox->setChecked(values.oneSquareItems);
    itemsLayout->addWidget(OneSquareCheckBox);
    layout->addWidget(items);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(BrowseButton, &QPushButton::clicked, this, &SettingsDialog::BrowseButtonClick);
}

ProgramSettings SettingsDialog::Values() const {
    ProgramSettings v;
    // Spaces around a typed or pasted path are dropped; whether the folder exists is not checked
    // here.
    v.saveFolder = FileNameToCore(SaveFolderEdit->text().trimmed());
    v.backups = BackupsCheckBox->isChecked();
    // Read even while the box is greyed, so switching backups off does not lose the count.
    v.backupsKept = BackupsKeptSpinBox->value();
    v.oneSquareItems = OneSquareCheckBox->isChecked();
    return v;
}

void SettingsDialog::BrowseButtonClick() {
    FileDialogOptions o;
    o.title = tr("Choose the save folder").toStdString();
    o.initialFolder = FileNameToCore(SaveFolderEdit->text().trimmed());
    // Without a choice the text in the box stays as it was.
    if (const auto chosen = dialogs_.FolderName(o)) SaveFolderEdit->setText(FileNameToDisplay(*chosen));
}

void SettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitToScreen(*this);
}

}  // namespace tallowby
