// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/filechangewatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <utility>

#include "base/dialogs.h"
#include "base/wholefile.h"
#include "character/characterhistory.h"
#include "savefile/characterdocument.h"
#include "savefile/filestamp.h"

namespace tallowby {

namespace {
constexpr int kSettleMilliseconds = 250;
constexpr const char* kNoticeName = "FileChangeNotice";

// What the windows of this program last wrote to each file (a hash of the
// bytes, by the file's absolute path): a change that matches came from
// another window, not from another program.
QHash<QString, std::uint64_t>& WrittenHere() {
    static QHash<QString, std::uint64_t> written;
    return written;
}

QString AbsolutePath(const std::string& fileName) {
    return QFileInfo(QString::fromStdString(fileName)).absoluteFilePath();
}

std::optional<std::uint64_t> HashOfFile(const std::string& fileName) {
    const auto bytes = ReadWholeFile(fileName);
    if (!bytes) return std::nullopt;
    return Fnv1a64(*bytes);
}

// Screen readers take the notice for what it is, an alert, not a label.
QAccessibleInterface* NoticeAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->objectName() == QLatin1String(kNoticeName))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}
}  // namespace

FileChangeWatch::FileChangeWatch(QWidget& window, QBoxLayout& place, CharacterDocument& document,
                                 CharacterHistory& history, Dialogs& dialogs, std::function<void()> reload)
    : QObject(&window),
      window_(window),
      document_(document),
      history_(history),
      dialogs_(dialogs),
      reloadFile_(std::move(reload)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&NoticeAccessible);
        return true;
    }();
    (void)factoryInstalled;
    notice_ = new QFrame(&window);
    notice_->setObjectName(kNoticeName);
    notice_->setAccessibleName(tr("File changed on disk"));
    notice_->setFrameShape(QFrame::StyledPanel);
    notice_->setAutoFillBackground(true);
    notice_->setBackgroundRole(QPalette::ToolTipBase);
    notice_->setForegroundRole(QPalette::ToolTipText);
    auto* layout = new QHBoxLayout(notice_);
    layout->setContentsMargins(6, 4, 6, 4);
    text_ = new QLabel(notice_);
    text_->setObjectName("FileChangeText");
    text_->setWordWrap(true);
    layout->addWidget(text_, 1);
    reload_ = new QPushButton(tr("&Reload"), notice_);
    reload_->setObjectName("FileChangeReloadButton");
    reload_->setToolTip(tr("Read the file again as the other program left it"));
    layout->addWidget(reload_);
    dismiss_ = new QPushButton(tr("Dismiss"), notice_);
    dismiss_->setObjectName("FileChangeDismissButton");
    layout->addWidget(dismiss_);
    notice_->hide();
    // While shown, the notice's buttons come first in the window's Tab order,
    // before the form's first control; hidden, Tab passes them by. The chain
    // is a ring through the window: the window moves to just before them
    // (for that move it takes Tab focus for a moment, as Qt moves only
    // focusable widgets).
    QWidget* last = reload_->previousInFocusChain();
    while (last != &window && last->focusPolicy() == Qt::NoFocus) last = last->previousInFocusChain();
    if (last != &window) {
        const Qt::FocusPolicy policy = window.focusPolicy();
        window.setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(last, &window);
        window.setFocusPolicy(policy);
    }
    // Hidden, the notice takes no room in the window's layout; shown, it is
    // the first thing of the window, where the eye starts.
    place.insertWidget(0, notice_);

    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, &FileChangeWatch::look);
    connect(reload_, &QPushButton::clicked, this, &FileChangeWatch::reloadClicked);
    connect(dismiss_, &QPushButton::clicked, notice_, &QWidget::hide);
    // Modified changes with every edit, undo and redo: the notice says what
    // Reload would do then. It is looked at once the change is done: a box
    // committed by a click on Reload changes it between the press and the
    // release.
    modifiedHeard_ = document_.OnModifiedMoved([this](bool) {
        if (notice_->isVisibleTo(&window_)) QTimer::singleShot(0, this, &FileChangeWatch::look);
    });
    notice_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && window_.isAncestorOf(now) && !notice_->isAncestorOf(now)) focusBefore_ = now;
    });
    Follow();
}

void FileChangeWatch::handBackFocus() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !notice_->isAncestorOf(focus)) return;
    if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    else
        window_.setFocus(Qt::OtherFocusReason);
}

void FileChangeWatch::Follow() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    // A character made from the template has no file of its own until it is saved.
    if (!document_.HasOwnName()) return;
    watcher_.addPath(QString::fromStdString(document_.FileName()));
    const DiskState state = document_.FileOnDisk();
    watchFolderWhileGone(state == DiskState::Gone);
    history_.SetFileGone(state == DiskState::Gone);
    if (state == DiskState::AsRead) notice_->hide();
}

void FileChangeWatch::watchFolderWhileGone(bool gone) {
    // A file that is gone is no longer watched, and nothing would tell of its
    // return (renamed back, or written anew by the game): its folder is
    // watched meanwhile, so the notice never says a file is gone that is there.
    const QString folder = QFileInfo(QString::fromStdString(document_.FileName())).absolutePath();
    const bool watching = watcher_.directories().contains(folder);
    if (gone && !watching && QFileInfo::exists(folder))
        watcher_.addPath(folder);
    else if (!gone && watching)
        watcher_.removePath(folder);
}

void FileChangeWatch::Saved() {
    if (const auto hash = HashOfFile(document_.FileName()))
        WrittenHere().insert(AbsolutePath(document_.FileName()), *hash);
    Follow();
}

bool FileChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    // Told before the notice's buttons hide, while the focus may still be moved.
    if (watched == notice_ && event->type() == QEvent::Hide) {
        handBackFocus();
        statusNote_.Withdraw();
    }
    return QObject::eventFilter(watched, event);
}

void FileChangeWatch::look() {
    const QString path = QString::fromStdString(document_.FileName());
    // A file replaced by renaming another over it is no longer watched: watch the new one.
    if (document_.HasOwnName() && !watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
    const DiskState state = document_.FileOnDisk();
    if (document_.HasOwnName()) {
        watchFolderWhileGone(state == DiskState::Gone);
        history_.SetFileGone(state == DiskState::Gone);
    }
    if (state == DiskState::AsRead) {
        notice_->hide();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const bool offerReload = state == DiskState::Changed && !document_.Modified();
    QString text;
    if (state == DiskState::Gone) {
        text = tr("%1 is no longer on disk: another program removed or renamed it. Save writes it again.").arg(name);
    } else {
        const auto written = WrittenHere().find(AbsolutePath(document_.FileName()));
        const bool byAnotherWindow = written != WrittenHere().end() && HashOfFile(document_.FileName()) == *written;
        text = byAnotherWindow ? tr("Another window of Tallowby has saved %1 since this window read it.").arg(name)
                               : tr("Another program has changed %1 since Tallowby read it.").arg(name);
        if (document_.Modified())
            text += QLatin1Char(' ') +
                    (byAnotherWindow ? tr("This window has unsaved changes of its own: Save asks before overwriting "
                                          "the other window's version.")
                                     : tr("This window has unsaved changes of its own: Save asks before overwriting "
                                          "the other program's version."));
    }
    const bool news = notice_->isHidden() || text_->text() != text;
    text_->setText(text);
    // A Reload being pressed stays: its click asks before it throws the
    // window's new changes away.
    reload_->setVisible(offerReload || reload_->isDown());
    notice_->show();
    makeRoom();
    if (news) announce();
}

void FileChangeWatch::announce() {
    // The main window's status bar repeats the notice, and screen readers
    // read it out as an alert.
    statusNote_.Show(window_, text_->text());
    notice_->setAccessibleDescription(text_->text());
    QAccessibleEvent alert(notice_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void FileChangeWatch::reloadClicked() {
    // Changes made since the notice went up (a box committed by this very
    // click) are not thrown away unasked.
    if (document_.Modified()) {
        const QString name = QFileInfo(QString::fromStdString(document_.FileName())).fileName();
        const QString question =
            tr("This window has unsaved changes. Reading %1 again as the other program left it throws them away.\n\n"
               "Reload anyway?")
                .arg(name);
        if (dialogs_.YesNo(question.toStdString(), tr("Reload").toStdString(), Answer::No) != Answer::Yes) {
            look();
            return;
        }
    }
    reloadFile_();
    Follow();
}

void FileChangeWatch::makeRoom() {
    // The window grows by the notice's height where it has no room for it:
    // its frame in the workspace, or the window itself on its own.
    window_.layout()->activate();
    QWidget* frame = window_.isWindow() ? &window_ : window_.parentWidget();
    if (!frame) return;
    const QSize wanted = frame->sizeHint().expandedTo(frame->minimumSizeHint());
    if (frame->height() < wanted.height() || frame->width() < wanted.width())
        frame->resize(frame->size().expandedTo(wanted));
}

}  // namespace tallowby
