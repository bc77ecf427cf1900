// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>

namespace tallowby {

class Dialogs;

// What an item editor needs of the main window: the one-square display
// option, the dialogs, the remembered item-file folder (kept in the settings
// as "ite Directory") and the main window's clipboard commands, to which the
// editor forwards Ctrl+C, Ctrl+V and Ctrl+X.
class ItemEditorHost {
public:
    virtual ~ItemEditorHost() = default;
    virtual bool OneSquareItems() const = 0;
    virtual Dialogs& DialogsService() const = 0;
    virtual const std::string& IteDirectory() const = 0;
    // Sets the folder and writes it to the settings at once.
    virtual void SetIteDirectory(const std::string& folder) = 0;
    virtual void CopyClick() = 0;
    virtual void CutClick() = 0;
    virtual void PasteClick() = 0;
};

}  // namespace tallowby
