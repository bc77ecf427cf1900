#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "savefile/characterdocument.h"

namespace tallowby {

class Dialogs;

// The character window: one open save file in a child window of the main
// frame. It owns the character's document for its whole life, shows and edits
// its values, saves it and asks to save unsaved changes when it closes.
class TMDIChild : public QWidget {
    Q_OBJECT
public:
    // Creates the window for `fileName` and loads it; `isNew` marks a character
    // made from the template. Check Loaded() afterwards: a file that cannot be
    // opened leaves a window that must be closed at once.
    TMDIChild(const std::string& fileName, bool isNew, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TMDIChild() override;

    bool Loaded() const { return loaded_; }
    CharacterDocument& Document() { return document_; }
    const CharacterDocument& Document() const { return document_; }

    // Saves under `name`, or under the document's own name when it is empty.
    bool SaveCharacterData(const std::string& name);

    // The close query; whether the window may close.
    bool FormCloseQuery();

    // The window's caption, as a text of the file system's names.
    static QString CaptionFor(const std::string& fileName);

    QLineEdit* CharNameEdit = nullptr;
    QLabel* ItemCountCaption = nullptr;

signals:
    // The caption changed (after a save under another name).
    void captionChanged(const QString& caption);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadCharacterData();
    void ShowLoadedValues();
    void EndEditing();
    void FormClose();
    void CharNameEditChange(const QString& text);
    void setCaption();

    Dialogs& dialogs_;
    CharacterDocument document_;
    bool loaded_ = false;
    bool showing_ = false;  // the loaded values are being put into the controls
};

}  // namespace tallowby
