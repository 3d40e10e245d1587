/*
 * Wraps the print frame in a dialog that can stand alone or sit inside another program's window.
 * The settings object must be filled before ShowPlaced, which embeds the form if asked and shows
 * it; the first show event then applies the stored placement and refreshes the frame. Placement
 * reads the position back with the same state codes.
 */
#include "desktop/printlayout/dialog/window/PrintForm.h"

#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/widgets/QtText.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace vimo::zerf2 {

// One object for the whole process, made at the first call; callers change it through the
// reference.
TPrintFormSettings& PrintFormSettings() {
    static TPrintFormSettings settings;
    return settings;
}

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(ToQString(kPrintFormCaption));
    FCaptionOrg = kPrintFormCaption;
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    PrinterFrame = new TZerf2VCLPrinterFrame(this);
    // The correction window: made for each command, freed after it.
    PrinterFrame->OnGetFieldsCorrectEditorFrame = [](TZerf2VCLCustomFieldsCorrectFrame*& frame,
                                                     QWidget*& form) {
        // The window has no parent, so Qt will not free it on its own.
        auto* window = new TFieldsCorrectPositionForm;
        frame = window->FieldsCorrectFrame;
        form = window;
    };
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    PrinterFrame->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PrinterFrame);
    // Opens as large as its controls need in the frame's font (at least 695 by 538).
    resize(minimumSizeHint().expandedTo(QSize(695, 538)));
}

// The callback is emptied before it is called, so it cannot run twice.
TPrintForm::~TPrintForm() {
    if (auto told = std::exchange(OnDestroy, nullptr))
        told();
}

std::u16string TPrintForm::PrintTitle() const {
    return PrinterFrame->PrintTitle;
}

// Built from the original caption, so a second title replaces the first instead of being appended.
void TPrintForm::SetPrintTitle(const std::u16string& title) {
    PrinterFrame->PrintTitle = title;
    setWindowTitle(ToQString(FCaptionOrg + u": " + title));
}

bool TPrintForm::IsCancel() const {
    return PrinterFrame->IsCancel();
}

TPrintFormPlacement TPrintForm::Placement() const {
    TPrintFormPlacement p;
    // A maximized or minimized window reports its normal geometry, so the size to return to is
    // kept.
    const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    p.Left = g.left();
    p.Top = g.top();
    p.Width = g.width();
    p.Height = g.height();
    p.State = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    return p;
}

// Changing window flags hides a widget in Qt, so show() has to come afterwards, as in ShowPlaced.
void TPrintForm::EmbedInto(uint64_t parentWindow) {
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    move(0, 0);
    if (parentWindow == 0)
        return;
    // The host's window becomes the parent where the platform knows foreign windows.
    if (QWindow* host = QWindow::fromWinId(static_cast<WId>(parentWindow))) {
        // Forces the native window into being; before that windowHandle() can be null.
        winId();
        if (QWindow* own = windowHandle())
            own->setParent(host);
    }
}

void TPrintForm::ShowPlaced() {
    const TPrintFormSettings& s = PrintFormSettings();
    if (s.PrintFormBorderStyle == TPrintFormBorderStyle::None || (s.PrintFormStyleAdd & kWS_CHILD))
        EmbedInto(s.PrintFormParentWnd);
    show();
}

void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come again after each hiding; only the first may place the window, or the user's
    // own placement would be lost.
    if (FPlaced)
        return;
    FPlaced = true;
    const TPrintFormPlacement& p = PrintFormSettings().PrintFormPlacement;
    // A width of 0 means no stored place. With width 800 and state 2 the window is moved, not
    // resized, and then maximized.
    if (p.Width > 0) {
        move(p.Left, p.Top);
        if (p.State == 0)
            resize(p.Width, p.Height);
    }
    if (p.State == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (p.State == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
    PrinterFrame->UpdateFrame();
    PrinterFrame->UpdateAndRepaint(true);
}

// Qt's reject and the close button also end here, so a refusal keeps the dialog open; without a
// handler closing is allowed.
void TPrintForm::done(int result) {
    if (OnCloseQuery && !OnCloseQuery())
        return;
    QDialog::done(result);
}

} // namespace vimo::zerf2
