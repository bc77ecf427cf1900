#include "character/tmdichild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>

#include "platform/dialogs.h"

namespace tallowby {

namespace {
// The save file's texts are 8-bit; the window shows them as Latin-1.
QString FromFileText(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string ToFileText(const QString& text) { return text.toLatin1().toStdString(); }
}  // namespace

TMDIChild::TMDIChild(const std::string& fileName, bool isNew, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), document_(fileName, isNew) {
    setObjectName("TMDIChild");
    setFixedSize(687, 454);
    QFont font = this->font();
    font.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans"});
    font.setPixelSize(11);
    setFont(font);

    auto* nameLabel = new QLabel("Character Name:", this);
    nameLabel->move(4, 11);
    CharNameEdit = new QLineEdit(this);
    CharNameEdit->setObjectName("CharNameEdit");
    CharNameEdit->setGeometry(95, 7, 121, 22);
    CharNameEdit->setMaxLength(static_cast<int>(layout::kCharNameMaxLength));
    connect(CharNameEdit, &QLineEdit::textChanged, this, &TMDIChild::CharNameEditChange);

    ItemCountCaption = new QLabel(this);
    ItemCountCaption->setObjectName("ItemCountCaption");
    ItemCountCaption->setGeometry(6, 341, 125, 15);

    LoadCharacterData();
    setCaption();
}

TMDIChild::~TMDIChild() = default;

QString TMDIChild::CaptionFor(const std::string& fileName) { return QString::fromStdString(fileName); }

void TMDIChild::setCaption() {
    setWindowTitle(CaptionFor(document_.FileName()));
    emit captionChanged(windowTitle());
}

void TMDIChild::LoadCharacterData() {
    loaded_ = document_.LoadCharacterData(dialogs_);
    if (!loaded_) return;
    ShowLoadedValues();
    // Filling the controls counts as editing; a fresh load has no changes.
    document_.SetModified(false);
}

void TMDIChild::ShowLoadedValues() {
    showing_ = true;
    CharNameEdit->setText(FromFileText(document_.GetCharName()));
    ItemCountCaption->setText(QString("Number of items: %1").arg(document_.ItemCount()));
    showing_ = false;
}

void TMDIChild::CharNameEditChange(const QString& text) {
    document_.SetCharName(ToFileText(text));
    document_.SetModified();
}

void TMDIChild::EndEditing() {
    // The box with the focus commits its value as it loses the focus.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

bool TMDIChild::SaveCharacterData(const std::string& name) {
    SaveHooks hooks;
    hooks.endEditing = [this] { EndEditing(); };
    hooks.headerWritten = [this] {
        const QSignalBlocker block(CharNameEdit);
        CharNameEdit->setText(FromFileText(document_.GetCharName()));
    };
    const bool saved = document_.SaveCharacterData(name, dialogs_, hooks);
    if (saved) setCaption();
    return saved;
}

bool TMDIChild::FormCloseQuery() {
    return document_.FormCloseQuery(dialogs_, [this] { return SaveCharacterData(""); });
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (loaded_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMDIChild::FormClose() {
    document_.Items().clear();
    document_.CorpseItems().clear();
}

}  // namespace tallowby
