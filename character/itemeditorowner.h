// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

class QWidget;

namespace tallowby {

class CharacterDocument;
class CharacterHistory;

// What an item editor needs of the character window whose items it edits:
// the document, the undo history both windows share, and the window itself
// (the save target of the editor and the name in its caption). The owner
// holds the one link to its open editor, which the editor drops when it closes.
class ItemEditorOwner {
public:
    virtual CharacterDocument& Document() = 0;
    virtual CharacterHistory& History() = 0;
    virtual QWidget* OwnerWindow() = 0;
    // `editor` is closing: it is no longer the owner's open editor.
    virtual void ItemEditorClosed(const QWidget* editor) = 0;

protected:
    ~ItemEditorOwner() = default;
};

}  // namespace tallowby
