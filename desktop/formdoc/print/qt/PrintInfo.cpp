/*
 * Shows the progress lines of a print in a small tool window whose stop button calls OnBreak.
 * Nested Open and Close calls are counted, and the last Close hides the window rather than
 * destroying it, so it is reused with its text until Clear. The window and its TPrintInfo point at
 * each other, and whichever dies first clears the other's pointer.
 */
#include "desktop/formdoc/print/qt/PrintInfo.h"

#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vimo::formdoc {

TPrintInfoForm::TPrintInfoForm(TPrintInfo* owner) : QWidget(nullptr, Qt::Tool), PrintInfo(owner) {
    setWindowTitle(QStringLiteral("Status wyduku"));
    auto* layout = new QVBoxLayout(this);
    HTMLInfo = new QTextBrowser(this);
    HTMLInfo->setObjectName(QStringLiteral("HTMLInfo"));
    layout->addWidget(HTMLInfo);
    BtnStop = new QPushButton(QStringLiteral("Przerwij"), this);
    BtnStop->setObjectName(QStringLiteral("BtnStop"));
    layout->addWidget(BtnStop, 0, Qt::AlignHCenter);
    layout->setContentsMargins(2, 2, 2, 2);
    // OnBreak is looked up at the click, so it may be set or changed after the window is made.
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        if (PrintInfo && PrintInfo->OnBreak)
            PrintInfo->OnBreak();
    });
    resize(320, 240);
}

TPrintInfoForm::~TPrintInfoForm() {
    if (PrintInfo)
        PrintInfo->PrintInfoForm = nullptr;
}

TPrintInfo::~TPrintInfo() {
    if (PrintInfoForm) {
        // Cut first, so that the form's destructor does not write back into this object.
        PrintInfoForm->PrintInfo = nullptr;
        delete PrintInfoForm;
    }
}

void TPrintInfo::Open() {
    if (OpenCount > 0) {
        ++OpenCount;
        return;
    }
    OpenCount = 1;
    if (!PrintInfoForm) {
        PrintInfoForm = new TPrintInfoForm(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            PrintInfoForm->move(screen->availableGeometry().right() - PrintInfoForm->width(), 0);
    }
    if (!PrintInfoForm->isVisible()) {
        PrintInfoForm->show();
        PrintInfoForm->repaint();
    }
}

void TPrintInfo::Close() {
    // A surplus Close takes the count below zero; the next Open sets it to 1 again.
    if (--OpenCount <= 0 && PrintInfoForm)
        PrintInfoForm->hide();
}

void TPrintInfo::Clear() {
    if (!PrintInfoForm)
        return;
    Bufor.clear();
    PrintInfoForm->HTMLInfo->clear();
}

void TPrintInfo::AddText(std::u16string_view S) {
    if (!PrintInfoForm)
        return;
    // S is taken as HTML. With both options on, "a" becomes "<center>a<br></center>".
    std::u16string line(S);
    if (AutoBR)
        line += u"<br>";
    if (Center)
        line = u"<center>" + line + u"</center>";
    Bufor.push_back(line);
    std::u16string html;
    for (const auto& l : Bufor)
        html += l + u"\n";
    PrintInfoForm->HTMLInfo->setHtml(ToQString(html));
    QScrollBar* bar = PrintInfoForm->HTMLInfo->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Painted at once, without waiting for the event loop, which a running print may hold up.
    PrintInfoForm->HTMLInfo->repaint();
}

} // namespace vimo::formdoc
