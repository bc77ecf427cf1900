// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/filechangewatch.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "savefile/characterdocument.h"

namespace tallowby {

namespace {
constexpr int kSettleMilliseconds = 250;
}

FileChangeWatch::FileChangeWatch(QWidget& window, QBoxLayout& place, CharacterDocument& document,
                                 std::function<void()> reload)
    : QObject(&window), window_(window), document_(document), reloadFile_(std::move(reload)) {
    notice_ = new QFrame(&window);
    notice_->setObjectName("FileChangeNotice");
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
    // Hidden, the notice takes no room in the window's layout.
    place.addWidget(notice_);

    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, &FileChangeWatch::look);
    connect(reload_, &QPushButton::clicked, this, &FileChangeWatch::reloadClicked);
    connect(dismiss_, &QPushButton::clicked, notice_, &QWidget::hide);
    Follow();
}

void FileChangeWatch::Follow() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    // A character made from the template has no file of its own until it is saved.
    if (document_.HasOwnName()) watcher_.addPath(QString::fromStdString(document_.FileName()));
    if (document_.FileOnDisk() == DiskState::AsRead) notice_->hide();
}

void FileChangeWatch::look() {
    const QString path = QString::fromStdString(document_.FileName());
    // A file replaced by renaming another over it is no longer watched: watch the new one.
    if (document_.HasOwnName() && !watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
    const DiskState state = document_.FileOnDisk();
    if (state == DiskState::AsRead) {
        notice_->hide();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const bool offerReload = state == DiskState::Changed && !document_.Modified();
    if (state == DiskState::Gone)
        text_->setText(tr("%1 is no longer on disk: another program removed or renamed it. Save writes it again.")
                           .arg(name));
    else if (offerReload)
        text_->setText(tr("Another program has changed %1 since Tallowby read it.").arg(name));
    else
        text_->setText(tr("Another program has changed %1 since Tallowby read it. This window has unsaved changes of "
                          "its own: Save asks before overwriting the other program's version.")
                           .arg(name));
    reload_->setVisible(offerReload);
    notice_->show();
    makeRoom();
}

void FileChangeWatch::reloadClicked() {
    // Changes made since the notice went up are not thrown away unasked.
    if (document_.Modified()) {
        look();
        return;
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
