// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/characterfiltermodel.h"
#include "app/charactertablemodel.h"

namespace Ui {
class CharactersPanel;
}

namespace tallowby {

class Dialogs;
class Settings;

// The "Characters" panel of the main window: every save of a folder in a
// sortable table with a filter box, read off the window thread with its
// progress shown here and in the status bar, following the folder as the
// game writes it. Activating a row (double click, Return) asks for the
// character to be opened; its context menu opens it, restores it from a
// backup or shows it in the file manager. The folder is the setting
// "characters folder", else the folder of the save dialogs.
class CharactersPanel : public QDockWidget {
    Q_OBJECT
public:
    CharactersPanel(Settings& settings, Dialogs& dialogs, QWidget* parent = nullptr);
    ~CharactersPanel() override;

    // The folder the setting "characters folder" names, as read at start-up.
    void SetFolderSetting(const std::string& folder);
    // The folder listed when the setting names none (the save dialogs' folder).
    void SetDefaultFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // Lists `folder` and writes the setting.
    void ChooseFolder(const std::string& folder);

    CharacterTableModel& Model() { return model_; }
    CharacterFilterModel& Proxy() { return proxy_; }
    // The widget the main window puts in its status bar while a folder is read.
    QWidget* StatusWidget() const { return statusWidget_; }
    // The file of a row of the table as shown (after sorting and filtering).
    std::string FileAtShownRow(int row) const;

    QSize sizeHint() const override;

    // The rows the columns' widths are fitted to.
    static constexpr int kFitRows = 60;

    // How "Show in File Manager" shows a folder; tests replace it.
    std::function<void(const QString& folder)> showFolder;

    QLabel* FolderLabel = nullptr;
    QPushButton* ChooseFolderButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QLineEdit* FilterEdit = nullptr;
    QTableView* CharacterTable = nullptr;
    QLabel* StateLabel = nullptr;
    QProgressBar* ReadProgress = nullptr;
    QPushButton* CancelButton = nullptr;
    QAction* OpenAction = nullptr;
    QAction* RestoreAction = nullptr;
    QAction* ShowInFileManagerAction = nullptr;

signals:
    // A row was activated or its Open chosen.
    void openRequested(const std::string& file);
    // "Restore from Backup..." was chosen for a row.
    void restoreRequested(const std::string& file);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFolderButtonClick();
    void CharacterTableContextMenu(const QPoint& at);
    void ShowProgress(int done, int total);
    void ReadingFinished(bool stopped);
    void UpdateState();
    void ShowFolder();
    // Gives the buttons their keys ("&") while the panel has the focus, and
    // takes them while it has not.
    void ShowKeys(bool shown);
    std::string CurrentFile() const;
    void startReading();

    std::unique_ptr<Ui::CharactersPanel> ui_;
    Settings& settings_;
    Dialogs& dialogs_;
    CharacterTableModel model_;
    CharacterFilterModel proxy_;
    QMenu* contextMenu_ = nullptr;
    QWidget* statusWidget_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* statusProgress_ = nullptr;
    std::string folder_;
    bool ownFolder_ = false;  // the setting names the folder
    bool started_ = false;    // the folder was read since the panel first showed
    bool stopped_ = false;
    bool columnsFitted_ = false;
    std::vector<std::pair<QPushButton*, QString>> keyedTexts_;  // each button's text with its key
};

}  // namespace tallowby
