// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/characterdialogs.h"

#include <QFileInfo>
#include <QString>

#include "character/tmdichild.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "platform/widgettext.h"

namespace tallowby {

// Forwards dialog calls to another Dialogs object and adds to two of them what the attached window
// knows. A question brings the window forward and gains a line with the character and file; a save
// dialog gets a proposed folder and name, and its answer is checked against the character's name.
// Attach and SetSaveFolder supply the window and the callbacks; until then those additions are
// left out.
CharacterDialogs::CharacterDialogs(Dialogs& dialogs) : dialogs_(dialogs) {}

void CharacterDialogs::Attach(const TMDIChild* window, std::function<void()> bringForward) {
    window_ = window;
    bringForward_ = std::move(bringForward);
}

void CharacterDialogs::SetSaveFolder(std::function<std::string()> folder) { saveFolder_ = std::move(folder); }

void CharacterDialogs::Message(const Text& text, const Text& caption) { dialogs_.Message(text, caption); }

Answer CharacterDialogs::Question(const Text& text, const Text& caption) {
    // Before Attach there is no document to name, so the question goes through as it came.
    if (!window_) return dialogs_.Question(text, caption);
    if (bringForward_) bringForward_();
    const CharacterDocument& document = window_->Document();
    const QString fileName = window_->ShownName();
    // The name can be empty; the second line then holds the file name alone, without brackets.
    const QString name = FromFileText(document.GetCharName());
    // The question's own words in the user's language under its own caption;
    // the character and its file on the line below the question.
    const QString namedText = name.isEmpty() ? tr("%1\n%2").arg(CoreTexts::Translate(text), fileName)
                                             : tr("%1\n%2 (%3)").arg(CoreTexts::Translate(text), name, fileName);
    return dialogs_.Question(namedText.toStdString(), caption);
}

Answer CharacterDialogs::YesNo(const Text& text, const Text& caption, Answer defaultAnswer) {
    return dialogs_.YesNo(text, caption, defaultAnswer);
}

Answer CharacterDialogs::RetryCancel(const Text& text, const Text& caption) {
    return dialogs_.RetryCancel(text, caption);
}

void CharacterDialogs::ConversionError(const Text& text) { dialogs_.ConversionError(text); }

std::optional<std::string> CharacterDialogs::OpenFileName(const FileDialogOptions& options) {
    return dialogs_.OpenFileName(options);
}

std::optional<std::string> CharacterDialogs::SaveFileName(const FileDialogOptions& options) {
    // A copy, as the caller's options are const. Only fields left empty are filled in, so a
    // caller's own folder or name wins.
    FileDialogOptions o = options;
    if (o.initialFolder.empty() && saveFolder_) o.initialFolder = saveFolder_();
    // The game lists a character under its file's name: the dialog proposes
    // NAME.d2s, and a file named otherwise is saved only on a Yes.
    const QString name = window_ ? FromFileText(window_->Document().GetCharName()) : QString();
    if (o.initialFileName.empty() && !name.isEmpty()) o.initialFileName = (name + QStringLiteral(".d2s")).toStdString();
    auto chosen = dialogs_.SaveFileName(o);
    // After a cancelled dialog, or for a character without a name, there is nothing to compare.
    if (!chosen || name.isEmpty()) return chosen;
    const QString fileName = QFileInfo(FileNameToDisplay(*chosen)).fileName();
    // Case is ignored: for a character Anna, anna.D2S passes at once, while Anna2.d2s leads to the
    // question.
    if (fileName.compare(name + QStringLiteral(".d2s"), Qt::CaseInsensitive) == 0) return chosen;
    const QString question =
        tr("The game finds a character by its file name, and the file \"%1\" does not carry the name of the "
           "character \"%2\": the game may not find it, or may show it under another name.\n\nSave it under "
           "this name all the same?")
            .arg(fileName, name);
    // No is the default answer, and anything but Yes returns the same empty result as a cancelled
    // dialog, so the caller gets no name to save under.
    if (dialogs_.YesNo(question.toStdString(), MessageId::WarningCaption, Answer::No) != Answer::Yes)
        return std::nullopt;
    return chosen;
}

}  // namespace tallowby
