// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDialog>
#include <QMutex>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "app/filebatchworker.h"
#include "app/founditemsmodel.h"
#include "savefolder/itemsearch.h"

namespace Ui {
class FindItemsDialog;
}

class QMenu;

namespace tallowby {

class TMDIChild;

// What Find Items searches and how it shows a result: the folder of the
// Characters panel, the open character windows (whose unsaved state is
// searched instead of their files), and the way to open a character with an
// item selected. The main window is the host.
class FindItemsHost {
public:
    virtual ~FindItemsHost() = default;
    virtual std::string CharactersFolder() const = 0;
    virtual std::vector<TMDIChild*> CharacterWindows() const = 0;
    // Opens (or brings forward) the character of `found`, `window` when it
    // was found in an open window, and its item editor with the item selected.
    virtual void ShowFoundItem(const FoundItem& found, TMDIChild* window) = 0;
};

// Edit > "Find Items...": searches the items of every character of the
// folder and of every open window by the words of their hints, optionally of
// one quality and one kind of place. The folder is read off the window
// thread and results show as they come in; activating one shows the item in
// its character's item editor.
class FindItemsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindItemsDialog(FindItemsHost& host, QWidget* parent = nullptr);
    ~FindItemsDialog() override;

    // Starts a search with the dialog's text and filters.
    void Find();
    void Stop();
    // Searching, or sorting what was found.
    bool Searching() const { return worker_.Running() || results_.Sorting(); }
    FileBatchWorker& Worker() { return worker_; }
    FoundItemsModel& Results() { return results_; }
    // The results in the order shown (the model sorts them itself).
    QAbstractItemModel& ShownResults() { return results_; }
    // Shows the result of a row as shown (after sorting).
    void ActivateRow(int row);
    // Puts the focus in the search box, its text selected (the dialog opened again).
    void FocusSearch();
    // The results table's context menu ("Sort by").
    QMenu* ResultsMenu() const;

protected:
    // Opens within the screen, its buttons in sight.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemQuery Query() const;
    void UpdateState();

    std::unique_ptr<Ui::FindItemsDialog> ui_;
    FindItemsHost& host_;
    FoundItemsModel results_;
    FileBatchWorker worker_;
    // The run's files (listed by the worker), search and what it found so
    // far, shared with the worker.
    std::vector<std::string> files_;
    std::unique_ptr<ItemSearch> search_;
    QMutex foundLock_;
    FoundItemsModel::Batch foundSoFar_;
    int filesSearched_ = 0;
    int filesToSearch_ = 0;
    bool openWindowsOnly_ = false;
    QMenu* resultsMenu_ = nullptr;  // no folder was chosen: the last search saw the open windows alone
    bool stopped_ = false;
};

}  // namespace tallowby
