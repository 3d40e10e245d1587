/*
 * Shows a row of small tool buttons chosen by a bit set. The constructor creates every button
 * once; afterwards they are only moved, shown or hidden. SetButtons stores a new set and has
 * UpdateFrame lay it out. A click passes through b_Click to the OnButtonClick callback, which the
 * owner of the bar must set to receive it.
 */
#include "desktop/docwindow/edit/FieldToolbar.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace vimo::docwindow {

TFrame_FieldToolbar::TFrame_FieldToolbar(QWidget* owner) : QFrame(owner) {
    setObjectName(QStringLiteral("Frame_FieldToolbar"));
    setAutoFillBackground(true);
    // Neither the bar nor its buttons take the focus, so a click leaves it in the edited control.
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    // The order of the buttons is the order they stand in on the bar.
    b_Help = addButton("b_Help", tb_Help, QStringLiteral("?"),
                       QStringLiteral("Otwiera pomoc dla dokumentu. Przeważnie tekst dotyczy "
                                      "otwartego pola."));
    b_Calendar = addButton("b_Calendar", tb_Calendar, QStringLiteral("D"),
                           QStringLiteral("Otwiera kalendarz do wyboru daty."));
    b_SelectList = addButton("b_SelectList", tb_SelectList, QStringLiteral("\u25BE"),
                             QStringLiteral("Otwiera listę do wyboru."));
    b_FieldLock = addButton("b_FieldLock", tb_FieldLock, QStringLiteral("B"),
                            QStringLiteral("Blokuje lub odblokowuje obliczenia pola."));
    b_AdderField = addButton("b_AdderField", tb_Adder, QStringLiteral("\u03A3"),
                             QStringLiteral("Otwiera okno sumatora."));
    b_NoteField = addButton("b_NoteField", tb_Note, QStringLiteral("N"),
                            QStringLiteral("Otwiera okno notatki."));
    b_Exclamation = addButton("b_Exclamation", tb_FieldFunction, QStringLiteral("!"),
                              QStringLiteral("Otwiera funkcję specjalną lub ważną informację."));
    QPalette yellow = b_Exclamation->palette();
    yellow.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0x00));
    b_Exclamation->setPalette(yellow);
    b_Exclamation->setAutoFillBackground(true);
    // An explicit hide keeps the bar from appearing together with its parent; the owner calls show
    // when it is ready.
    hide();
    // Called directly because SetButtons would return early for the empty set the bar starts with.
    UpdateFrame();
}

QToolButton* TFrame_FieldToolbar::addButton(const char* name, int tag, const QString& glyph,
                                            const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    // b_Click reads the number back from this property, so it must match the tag stored in
    // FButtonList.
    b->setProperty("Tag", tag);
    b->setText(glyph);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(14, 16);
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    connect(b, &QToolButton::clicked, this, [this, b] { b_Click(b); });
    FButtonList.push_back({tag, b});
    return b;
}

void TFrame_FieldToolbar::SetButtons(TToolbarButtons set) {
    if (set == FButtons)
        return;
    FButtons = set;
    UpdateFrame();
}

void TFrame_FieldToolbar::UpdateFrame() {
    ++FLayoutCount;
    int x = 1;
    int width = 0;
    int height = 0;
    for (const TRButton& r : FButtonList) {
        if (!HasToolbarButton(FButtons, r.index))
            continue;
        r.Button->move(x, 1);
        x += r.Button->width();
        width = std::max(width, x);
        height = std::max(height, r.Button->height() + 1);
    }
    // The extra pixel leaves room for the border. Help and note, each 14 by 16, stand at x = 1 and
    // x = 15, which gives a bar of 30 by 18; an empty set gives 1 by 1.
    setFixedSize(width + 1, height + 1);
    for (const TRButton& r : FButtonList)
        r.Button->setVisible(HasToolbarButton(FButtons, r.index));
}

void TFrame_FieldToolbar::b_Click(QToolButton* sender) {
    if (OnButtonClick && sender)
        OnButtonClick(this, sender->property("Tag").toInt());
}

void TFrame_FieldToolbar::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::red);
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // shrunk by one to keep them on the bar.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vimo::docwindow
