/*
 * Shows a list of remembered texts under a memo and writes the chosen one into it. The component
 * filters the memo's key events: a typed character posts Filter(), which runs after the memo has
 * taken it, saves the memo text in FOrgText, fills the list and may complete the word inline.
 * Arrows and clicks go through PickItem(), which builds on that saved text, and Escape puts it
 * back. A timer hides the list once its place no longer matches the memo's.
 */
#include "desktop/docwindow/edit/AutoComplement.h"

#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace vimo::docwindow {

// ----- list window

TFrmAutoC::TFrmAutoC(TAutoComplement* owner)
    : QListWidget(nullptr), Timer1(std::make_unique<widgets::TTickTimer>(200)),
      AutoComplement(owner) {
    setObjectName(QStringLiteral("FrmAutoC"));
    // The typing focus has to stay in the memo: its FocusOut closes the list.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(256, 166);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    // While shown it closes when the switches go off or the control moved away from it.
    Timer1->OnTimer = [this] {
        TAutoComplement* a = AutoComplement;
        if (!a->Enable() || !a->Control()) {
            hide();
            return;
        }
        // The same formula as in UpdateControl(): with a memo height of 24 and PositionRel (0, 2)
        // the list belongs 26 pixels below the memo's top.
        const QPoint at = a->Control()->mapToGlobal(
            QPoint(a->PositionRel.x(), a->Control()->height() + a->PositionRel.y()));
        if (pos() != at)
            hide();
    };
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { AutoComplement->PickItem(item, false); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AutoComplement->PickItem(item, true); });
}

TFrmAutoC::~TFrmAutoC() = default;

void TFrmAutoC::showEvent(QShowEvent* e) {
    QListWidget::showEvent(e);
    Timer1->Start();
}

void TFrmAutoC::hideEvent(QHideEvent* e) {
    Timer1->Stop();
    QListWidget::hideEvent(e);
}

// ----- component

TAutoComplement::TAutoComplement(QObject* owner)
    : QObject(owner), FFrmAutoC(std::make_unique<TFrmAutoC>(this)) {}

// Removes the event filter and hides the list while the list window still exists; the members are
// destroyed after this body.
TAutoComplement::~TAutoComplement() {
    SetControl(nullptr);
}

void TAutoComplement::SetKey(std::u16string_view linkSymbol) {
    FList.SetKey(linkSymbol);
    UpdateControl();
}

void TAutoComplement::SetControl(QPlainTextEdit* control) {
    if (control == FControl)
        return;
    if (FControl) {
        Close();
        FControl->removeEventFilter(this);
    }
    FControl = control;
    FWatched = control;
    if (FControl) {
        FControl->installEventFilter(this);
        UpdateControl();
    }
}

bool TAutoComplement::IsShown() const {
    return FFrmAutoC && FFrmAutoC->isVisible();
}

void TAutoComplement::Close() {
    if (FFrmAutoC)
        FFrmAutoC->hide();
}

void TAutoComplement::UpdateControl() {
    if (!FControl || !FControl->parentWidget() || Key().empty())
        return;
    FFrmAutoC->move(
        FControl->mapToGlobal(QPoint(PositionRel.x(), FControl->height() + PositionRel.y())));
    FFrmAutoC->resize(std::max(FControl->width(), 50), FFrmAutoC->height());
}

void TAutoComplement::setControlText(const QString& text) {
    if (!FControl || FControl->toPlainText() == text)
        return;
    // setPlainText() leaves the document unmodified, so the flag has to be set again for the
    // change to count as an edit.
    FControl->setPlainText(text);
    FControl->document()->setModified(true);
}

void TAutoComplement::restoreTypedText() {
    if (FControl && FControl->toPlainText() != FOrgText)
        setControlText(FOrgText);
    if (FControl)
        FControl->moveCursor(QTextCursor::End);
    // With no current row the next Down goes to row 0 (-1 + 1).
    FFrmAutoC->setCurrentRow(-1);
}

void TAutoComplement::Filter() {
    if (!Enable() || !FControl || Key().empty()) {
        Close();
        return;
    }
    // Taken before the inline completion, so it holds just the typed text that PickItem() and
    // restoreTypedText() start from.
    FOrgText = FControl->toPlainText();
    const std::u16string text = FromQString(FOrgText);
    const int32_t start = AutoComplementWordStart(text, OneText);
    const std::vector<int32_t> matches =
        FList.Filter(std::u16string_view(text).substr(static_cast<size_t>(start)));
    FFrmAutoC->clear();
    for (int32_t i : matches) {
        auto* item = new QListWidgetItem(ToQString(FList.Entries()[static_cast<size_t>(i)]),
                                         FFrmAutoC.get());
        // The rows are sorted, so a row number can differ from the entry's position in the
        // dictionary; the item carries that position.
        item->setData(Qt::UserRole, i);
    }
    if (matches.empty()) {
        Close();
        return;
    }
    // Placed before it is shown, or the timer's position check could hide it.
    UpdateControl();
    FFrmAutoC->show();
    // Not after Backspace, where it would put the removed tail back. For "Kow" and the entry
    // "Kowalski" the memo gets "Kowalski" with "alski" selected, so the next typed letter replaces
    // the tail.
    if (AutoComplementSwitches().AutoFill && CharMessage) {
        if (auto done = FList.Complete(text, start, matches)) {
            setControlText(ToQString(done->text));
            QTextCursor c = FControl->textCursor();
            c.setPosition(done->selectionStart);
            c.setPosition(done->selectionStart + done->selectionLength, QTextCursor::KeepAnchor);
            FControl->setTextCursor(c);
        }
    }
}

void TAutoComplement::PickItem(QListWidgetItem* item, bool close) {
    if (!item || !FControl)
        return;
    // Starts from the typed text and not from the memo's present one, so stepping through the rows
    // replaces the previous pick instead of adding to it.
    const std::u16string typed = FromQString(FOrgText);
    const int32_t start = AutoComplementWordStart(typed, OneText);
    QString text = OneText ? QString() : FOrgText.left(start);
    QString picked = item->text();
    // A memo without wrapping gets its text on one line; "\r\n" goes first, so that it becomes one
    // blank and not two.
    if (FControl->lineWrapMode() == QPlainTextEdit::NoWrap)
        picked.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
            .replace(u'\r', u' ')
            .replace(u'\n', u' ');
    setControlText(close ? picked : text + picked);
    FControl->moveCursor(QTextCursor::End);
    if (close) {
        FControl->setFocus();
        Close();
    }
}

bool TAutoComplement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FWatched || FControl.isNull())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        Close();
        return false;
    }
    // A field without a dictionary leaves every key to the memo and the edit manager.
    if (event->type() != QEvent::KeyPress || !Enable() || Key().empty())
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    CharMessage = false;
    const int key = ke->key();
    const bool shown = IsShown();
    // Ctrl with an arrow scrolls the page: the edit manager's.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(ke->modifiers() & Qt::ControlModifier)) {
        if (!shown) {
            // In a wrapping memo the arrows move the cursor between lines, so there they do not
            // open the list.
            if (FControl->lineWrapMode() != QPlainTextEdit::NoWrap)
                return false;
            QTimer::singleShot(0, this, [this] { Filter(); });
            return true;
        }
        if (key == Qt::Key_Up && FFrmAutoC->currentRow() <= 0) {
            restoreTypedText();
            return true;
        }
        // Past the last row nothing changes, but the key is still consumed.
        const int row = FFrmAutoC->currentRow() + (key == Qt::Key_Up ? -1 : 1);
        if (row >= 0 && row < FFrmAutoC->count()) {
            FFrmAutoC->setCurrentRow(row);
            PickItem(FFrmAutoC->item(row), false);
        }
        return true;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!shown)
            return false;
        if (key == Qt::Key_Escape)
            restoreTypedText();
        Close();
        // The list took the key: it neither reaches the memo nor the edit manager.
        blokadaWMChar = true;
        return true;
    }
    const QString t = ke->text();
    if (!t.isEmpty()) {
        const char16_t c = t[0].unicode();
        if (blokadaWMChar) {
            blokadaWMChar = false;
        }
        if (c != 8 && c != 13 && c != 27 && c != 0x7F)
            CharMessage = true;
        if (c == 8 || c >= 0x20) {
            // The filter runs once the memo holds the character.
            const bool typed = CharMessage;
            // The flag is captured because another key press may change CharMessage before the
            // timer fires. It is cleared afterwards, so that a later Filter() call from elsewhere
            // does not complete the word.
            QTimer::singleShot(0, this, [this, typed] {
                CharMessage = typed;
                Filter();
                CharMessage = false;
            });
        }
    }
    return false;
}

} // namespace vimo::docwindow
