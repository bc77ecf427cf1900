// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/coretexts.h"
#include "platform/filenames.h"

namespace tallowby {

namespace {

// Decodes the text as UTF-8 without translating it, which suits filter patterns, extensions and
// file names.
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A message box sizes itself by its text alone; the window manager then cuts
// a longer caption ("Error savin... e character"). The box is made at least
// as wide as its caption needs in a bold title font, with room for the title
// bar's icon and buttons.
void FitCaption(QMessageBox& box) {
    // In pixels, added to the measured caption: a caption 200 pixels wide asks for a box at least
    // 340 wide.
    constexpr int kTitleBarReserve = 140;
    QFont title = QApplication::font();
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarReserve;
    // QMessageBox works out its own size from its layout, so a plain resize would not last. A
    // spacer of zero height in a new last row, spanning all columns, forces the width without
    // adding a visible line. If the layout is not a grid, the box keeps its usual width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A text the user reads, in the user's language (paths and patterns stay as they are).
QString Shown(const Text& text) { return CoreTexts::Translate(text); }

}  // namespace

// The parent is held through a QPointer, so it turns null when that window is destroyed and later
// dialogs open without a parent.
QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}

void QtDialogs::Message(const Text& text, const Text& caption) {
    QMessageBox box(QMessageBox::NoIcon, Shown(caption), Shown(text), QMessageBox::Ok, parent_);
    // Must follow the constructor, which sets the caption measured here, and precede exec, which
    // shows the box.
    FitCaption(box);
    box.exec();
}

Answer QtDialogs::Question(const Text& text, const Text& caption) {
    QMessageBox box(QMessageBox::Question, Shown(caption), Shown(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    FitCaption(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;  // Cancel, Escape and closing the box
    }
}

Answer QtDialogs::YesNo(const Text& text, const Text& caption, Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, Shown(caption), Shown(text), QMessageBox::Yes | QMessageBox::No, parent_);
    // Any default other than Yes, Cancel included, puts the focus on No.
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape and closing the box count as No, so this method never returns Cancel.
    box.setEscapeButton(QMessageBox::No);
    FitCaption(box);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::RetryCancel(const Text& text, const Text& caption) {
    QMessageBox box(QMessageBox::Warning, Shown(caption), Shown(text), QMessageBox::Retry | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);
    FitCaption(box);
    // Retry is reported as Yes and everything else as Cancel; callers never get No from here.
    return box.exec() == QMessageBox::Retry ? Answer::Yes : Answer::Cancel;
}

void QtDialogs::ConversionError(const Text& text) {
    QMessageBox box(QMessageBox::Critical, Shown(kApplicationTitle), Shown(text), QMessageBox::Ok, parent_);
    FitCaption(box);
    box.exec();
}

// The three file choosers differ only in the kind they pass on; an empty result means the user
// chose nothing.
std::optional<std::string> QtDialogs::OpenFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, FileDialogKind::Open);
}

std::optional<std::string> QtDialogs::SaveFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, FileDialogKind::Save);
}

std::optional<std::string> QtDialogs::FolderName(const FileDialogOptions& options) {
    return RunFileDialog(options, FileDialogKind::Folder);
}

QStringList QtDialogs::NameFilters(const std::vector<FileFilter>& filters) {
    QStringList out;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        // Patterns arrive separated by semicolons, while Qt wants spaces: "*.item; *.ite" becomes
        // "*.item *.ite" inside the parentheses.
        for (const QString& pattern : ToQt(filter.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // SkipEmptyParts drops only parts of zero length, so a part made of blanks is caught
            // here after trimming.
            if (!trimmed.isEmpty()) patterns << trimmed;
        }
        // A filter without usable patterns, such as "" or ";", matches every file.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        out << Shown(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

void QtDialogs::Configure(QFileDialog& dialog, const FileDialogOptions& options, FileDialogKind kind) {
    dialog.setWindowTitle(Shown(options.title));
    // Without an initial folder the dialog keeps the starting folder Qt picks.
    if (!options.initialFolder.empty()) dialog.setDirectory(FileNameToDisplay(options.initialFolder));
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (kind == FileDialogKind::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Only the Open kind looks at mustExist; when it is off, the user may type the name of a
        // file that does not exist yet.
        dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // Qt's option is the negative one, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!options.filters.empty()) dialog.setNameFilters(NameFilters(options.filters));
    dialog.setDefaultSuffix(ToQt(options.defaultExtension));
    // Comes after setDirectory, because a bare file name is taken relative to the dialog's current
    // folder.
    if (!options.initialFileName.empty()) dialog.selectFile(ToQt(options.initialFileName));
    // The read-only box has no counterpart here; its state is not used anyway.
}

std::optional<std::string> QtDialogs::RunFileDialog(const FileDialogOptions& options, FileDialogKind kind) {
    QFileDialog dialog(parent_);
    Configure(dialog, options, kind);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // Each file mode set in Configure allows a single choice, so the first entry is the whole
    // result. Qt reports paths with forward slashes; on Windows "C:/save/a.d2s" becomes
    // "C:\save\a.d2s" before the conversion, elsewhere the separators stay.
    return FileNameToCore(QDir::toNativeSeparators(chosen.first()));
}

}  // namespace tallowby
