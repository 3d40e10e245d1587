/*
 * Builds the settings page for tool-tip hints and the two program fonts, and carries its values to
 * and from the store. The constructor fills the controls from the stored parameters, and from then
 * on the controls themselves hold the state: size and style are read back from the labels and
 * buttons. A font change goes through fontsIntoEffect(), which has the surrounding dialog apply
 * its pages and then updates the font manager. OnUse() writes the values and passes the hint
 * choice on to SettingsEffects().
 */
#include "base/text/StringRoutines.h"
#include "desktop/app/settings/FormFontManager.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace vimo {

using namespace settings;

namespace {

QToolButton* styleButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setCheckable(true);
    return b;
}

} // namespace

TFrame_UniversalParams::TFrame_UniversalParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_UniversalParams"));
    auto* grid = new QGridLayout(this);
    c_ShowHint = new QCheckBox(QStringLiteral("Wyświetlanie podpowiedzi w \"dymkach\""), this);
    c_ShowHint->setObjectName(QStringLiteral("c_ShowHint"));
    grid->addWidget(c_ShowHint, 0, 0, 1, 6);
    // Builds one caption row and one control row and hands the new widgets back through the
    // reference parameters. The index, 1 or 2, picks the object names and is kept for
    // ChooseFont().
    const auto fontRow = [&](int row, const char* caption, QLineEdit*& edit, QLabel*& size,
                             QToolButton*& bold, QToolButton*& italic, int index) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0, 1, 6);
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        auto* more = new QToolButton(this);
        more->setText(QStringLiteral("..."));
        grid->addWidget(edit, row + 1, 0);
        grid->addWidget(more, row + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Wielkość:"), this), row + 1, 2);
        size = new QLabel(this);
        grid->addWidget(size, row + 1, 3);
        bold = styleButton(this, index == 1 ? "b_FontsB" : "b_FontsB2", "B");
        italic = styleButton(this, index == 1 ? "b_FontsI" : "b_FontsI2", "I");
        grid->addWidget(bold, row + 1, 4);
        grid->addWidget(italic, row + 1, 5);
        connect(more, &QToolButton::clicked, this, [this, index] { ChooseFont(index); });
        // clicked() comes from the user and not from setChecked(), so SetFontsStyle() can load a
        // style without marking the page modified or applying the dialog.
        for (QToolButton* b : {bold, italic})
            connect(b, &QToolButton::clicked, this, [this] {
                Modify = true;
                fontsIntoEffect();
            });
    };
    fontRow(1, "Czcionka okna dokumentu i okna wydruku:", c_Fonts, l_FontsSize, b_FontsB, b_FontsI,
            1);
    fontRow(3, "Czcionka pozostałych okien:", c_Fonts2, l_FontsSize2, b_FontsB2, b_FontsI2, 2);
    grid->setRowStretch(5, 1);
    connect(c_ShowHint, &QCheckBox::clicked, this, [this] { Modify = true; });

    c_ShowHint->setChecked(ParamBool(u"ShowHint", true));
    c_Fonts->setText(ToQString(ParamText(u"FontName", kDefaultFormFont)));
    SetFontsSize(1, ParamInt(u"FontSize", 8));
    SetFontsStyle(1, ParamInt(u"FontStyle"));
    c_Fonts2->setText(ToQString(ParamText(u"FontName2", kDefaultFormFont)));
    SetFontsSize(2, ParamInt(u"FontSize2", 8));
    SetFontsStyle(2, ParamInt(u"FontStyle2"));
    // Each field is drawn in the font it names, so the text must be set first.
    for (QLineEdit* e : {c_Fonts, c_Fonts2})
        e->setFont(ScreenFont(e->text()));
    Modify = false;
    AddToDialog(owner, u"Ogólne");
}

int32_t TFrame_UniversalParams::GetFontsStyle(int index) const {
    const QToolButton* b = index == 1 ? b_FontsB : b_FontsB2;
    const QToolButton* i = index == 1 ? b_FontsI : b_FontsI2;
    // Bit 0 is bold and bit 1 italic: italic alone gives 1 * 0 + 2 = 2, both give 3.
    // SetFontsStyle() reads the same bits.
    return (b->isChecked() ? 1 : 0) | (i->isChecked() ? 2 : 0);
}

void TFrame_UniversalParams::SetFontsStyle(int index, int32_t style) {
    (index == 1 ? b_FontsB : b_FontsB2)->setChecked(style & 1);
    (index == 1 ? b_FontsI : b_FontsI2)->setChecked(style & 2);
}

int32_t TFrame_UniversalParams::GetFontsSize(int index) const {
    if (index != 1 && index != 2)
        return 8;
    // The label is the only place the size is kept, so it must hold a bare number.
    return StrToIntVal(FromQString((index == 1 ? l_FontsSize : l_FontsSize2)->text()));
}

void TFrame_UniversalParams::SetFontsSize(int index, int32_t size) {
    if (index == 1 || index == 2)
        (index == 1 ? l_FontsSize : l_FontsSize2)->setText(QString::number(size));
}

void TFrame_UniversalParams::ChooseFont(int index) {
    QLineEdit* edit = index == 1 ? c_Fonts : c_Fonts2;
    QFontDialog dialog(StyledScreenFont(edit->text(), GetFontsSize(index), GetFontsStyle(index)),
                       this);
    KeepStyleAcrossFamilies(dialog);
    // FontDialogExec, when set, stands in for the modal loop, and its result is judged in the same
    // way.
    const int result = FontDialogExec ? FontDialogExec(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    const QFont font = dialog.selectedFont();
    edit->setText(font.family());
    edit->setFont(font.family());
    // Sizes are held between 4 and 12: a choice of 14 becomes 12. QFont gives -1 for a font sized
    // in pixels, which becomes 4.
    SetFontsSize(index, std::clamp(font.pointSize(), 4, 12));
    SetFontsStyle(index, (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0));
    Modify = true;
    fontsIntoEffect();
}

void TFrame_UniversalParams::fontsIntoEffect() {
    // In the dialog every page applies and the store is saved, then the windows follow.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* dialog = dynamic_cast<TForm_ApliParams*>(w)) {
            // Apply() has to come before the manager's Update() below, which works from the stored
            // settings. A page outside the dialog finds no such parent and goes straight to
            // Update().
            dialog->Apply();
            break;
        }
    GetFormFontManager().Update();
}

bool TFrame_UniversalParams::OnUse() {
    SetParamBool(u"ShowHint", c_ShowHint->isChecked());
    SetParamText(u"FontName", FromQString(c_Fonts->text()));
    SetParamInt(u"FontSize", GetFontsSize(1));
    SetParamInt(u"FontStyle", GetFontsStyle(1));
    SetParamText(u"FontName2", FromQString(c_Fonts2->text()));
    SetParamInt(u"FontSize2", GetFontsSize(2));
    SetParamInt(u"FontStyle2", GetFontsStyle(2));
    if (SettingsEffects().ShowHints)
        SettingsEffects().ShowHints(c_ShowHint->isChecked());
    // The result tells whether something was changed; the values above are written either way, and
    // Modify is not reset here.
    return Modify;
}

} // namespace vimo
