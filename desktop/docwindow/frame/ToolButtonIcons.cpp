#include "desktop/docwindow/frame/ToolButtonIcons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QVariant>

#include <functional>

namespace vimo::docwindow {

namespace {

constexpr char kImage[] = "ImageIndex";

// The pictures are drawn on a 32 x 32 grid; the icon scales them to the button.
constexpr int kSide = 32;
const QColor kInk(0x40, 0x40, 0x40);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x2A, 0x6F, 0xB8);
const QColor kGold(0xE8, 0xB8, 0x30);

using Draw = std::function<void(QPainter&)>;

QIcon drawn(const Draw& draw) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    p.end();
    return QIcon(pixmap);
}

void printer(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3); // the body
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 20, 14, 9)); // the sheet coming out
    p.drawLine(QPointF(12, 24), QPointF(20, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

void envelope(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 8, 26, 17));
    QPainterPath flap;
    flap.moveTo(3, 8);
    flap.lineTo(16, 18);
    flap.lineTo(29, 8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void balloon(QPainter& p) {
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 4, 26, 17), 4, 4);
    QPainterPath tail;
    tail.moveTo(9, 20);
    tail.lineTo(8, 28);
    tail.lineTo(16, 20);
    p.setBrush(QColor(0xFF, 0xF6, 0xC8));
    p.drawPath(path.united(tail));
    p.drawLine(QPointF(8, 10), QPointF(24, 10));
    p.drawLine(QPointF(8, 15), QPointF(19, 15));
}

void thumbnails(QPainter& p) {
    p.setBrush(kPaper);
    for (const QRectF r : {QRectF(4, 3, 10, 12), QRectF(18, 3, 10, 12), QRectF(4, 18, 10, 12),
                           QRectF(18, 18, 10, 12)})
        p.drawRect(r);
}

void twoColumns(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 4, 11, 24));
    p.drawRect(QRectF(18, 4, 11, 24));
}

// A sum sign; with addends the sign stands on a filled sheet.
void sum(QPainter& p, bool items) {
    if (items) {
        p.setBrush(kGold);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    }
    QPainterPath sigma;
    sigma.moveTo(24, 8);
    sigma.lineTo(24, 6);
    sigma.lineTo(9, 6);
    sigma.lineTo(17, 16);
    sigma.lineTo(9, 26);
    sigma.lineTo(24, 26);
    sigma.lineTo(24, 24);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(sigma);
}

// A padlock, shut or with its shackle open.
void padlock(QPainter& p, bool locked) {
    QPainterPath shackle;
    const qreal right = locked ? 22 : 30;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    shackle.arcTo(QRectF(10, 3, right - 10, 14), 180, -180);
    shackle.lineTo(right, locked ? 15 : 12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shackle);
    p.setPen(QPen(kInk, 2));
    p.setBrush(locked ? QColor(0xC0, 0x30, 0x30) : kGold);
    p.drawRoundedRect(QRectF(6, 15, 20, 14), 2, 2);
}

// A sheet with a folded corner; with a note its lines are written.
void note(QPainter& p, bool written) {
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setBrush(QColor(0xFF, 0xF6, 0xC8));
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
    if (!written)
        return;
    p.setPen(QPen(kAccent, 2));
    for (const qreal y : {14.0, 19.0, 24.0})
        p.drawLine(QPointF(10, y), QPointF(23, y));
}

// A blank sheet with its corner folded: a new set.
void blankSheet(QPainter& p) {
    note(p, false);
}

// An open folder: a saved set opened.
void openFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(3, 26);
    back.lineTo(3, 6);
    back.lineTo(12, 6);
    back.lineTo(15, 9);
    back.lineTo(25, 9);
    back.lineTo(25, 13);
    p.setBrush(kGold.darker(115));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(8, 13);
    front.lineTo(30, 13);
    front.lineTo(25, 26);
    front.closeSubpath();
    p.setBrush(kGold);
    p.drawPath(front);
}

// A sheet with a plus: documents added to the set.
void addedSheet(QPainter& p) {
    note(p, false);
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 13), QPointF(16.5, 25));
    p.drawLine(QPointF(10.5, 19), QPointF(22.5, 19));
}

// A diskette: the set saved.
void diskette(QPainter& p) {
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(24, 4);
    body.lineTo(28, 8);
    body.lineTo(28, 28);
    body.lineTo(4, 28);
    body.closeSubpath();
    p.setBrush(kAccent);
    p.drawPath(body);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 13, 8));   // the shutter
    p.drawRect(QRectF(8, 17, 16, 11)); // the label
    p.drawLine(QPointF(11, 21), QPointF(21, 21));
}

struct TButtonPicture {
    const char16_t* Name;
    void (*Draw)(QPainter&);
};

// Every picture is drawn here, none asked of the style or the desktop's icon theme: looking
// a name up in the icon themes costs more at start than drawing all the bar's pictures.
const TButtonPicture kButtons[] = {
    {u"btn_New", blankSheet},  {u"btn_Open", openFolder}, {u"btn_Add", addedSheet},
    {u"btn_Save", diskette},   {u"btn_Print", printer},   {u"btn_mail", envelope},
    {u"b_FieldHint", balloon}, {u"b_Icons", thumbnails},  {u"b_ColCount", twoColumns},
};

} // namespace

QIcon ToolButtonIcon(std::u16string_view actionName) {
    for (const TButtonPicture& b : kButtons)
        if (actionName == b.Name)
            return drawn(b.Draw);
    return {};
}

QIcon ImageListIcon(int imageIndex) {
    switch (imageIndex) {
    case 5:
        return drawn([](QPainter& p) { padlock(p, false); });
    case 6:
        return drawn([](QPainter& p) { padlock(p, true); });
    case 7:
        return drawn([](QPainter& p) { sum(p, false); });
    case 10:
        return drawn([](QPainter& p) { sum(p, true); });
    case 11:
        return drawn([](QPainter& p) { note(p, false); });
    case 12:
        return drawn([](QPainter& p) { note(p, true); });
    default:
        return {};
    }
}

void SetActionImage(QAction* action, int imageIndex) {
    if (!action || ActionImage(action) == imageIndex)
        return;
    action->setProperty(kImage, imageIndex);
    action->setIcon(ImageListIcon(imageIndex));
}

int ActionImage(const QAction* action) {
    const QVariant v = action ? action->property(kImage) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void ShowButtonsAsPictures(QToolBar* bar, int side) {
    // A button with a picture shows only the picture; its tool tip is its caption, and follows
    // the caption when that changes.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(side, side));
    for (QAction* action : bar->actions())
        if (ActionImage(action) < 0)
            if (const QIcon icon = ToolButtonIcon(action->objectName().toStdU16String());
                !icon.isNull())
                action->setIcon(icon);
}

} // namespace vimo::docwindow
