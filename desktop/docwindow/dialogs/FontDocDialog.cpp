/*
 * Lets the user edit a document's font, font colour, upper case and strike-out of empty fields.
 * SetFormulData keeps a pointer to the document's data and copies its values into the widgets;
 * nothing goes back until Akceptuj runs Apply, while Anuluj just closes the dialog. While the
 * default-font box is ticked, font name and style come from the application parameters and their
 * widgets are locked. The "do not strike out on screen" setting is not part of the document: it
 * lives in a flag in formdoc and in an application parameter.
 */
#include "desktop/docwindow/dialogs/FontDocDialog.h"

#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/widgets/FormPlacement.h"
#include "desktop/widgets/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

namespace vimo::docwindow {

namespace {

// 16711680 is 0xFF0000, so blue sits in the highest of the three colour bytes, not the lowest as
// in the usual RRGGBB notation.
constexpr int32_t kBlue = 16711680;

// Reads a numeric parameter, giving 0 when it is missing, empty, not a number or too large for an
// int, so callers can't tell these cases from a stored 0. Since stoi stops at the first non-digit,
// "3x" gives 3.
int32_t paramInt(std::u16string_view key) {
    const TParamValue v = GetApliParams().GetParam(key);
    if (!v || v->empty())
        return 0;
    try {
        return std::stoi(std::string(v->begin(), v->end()));
    } catch (...) {
        return 0;
    }
}

QPushButton* toggleButton(const char* name, const char* text, const char* hint, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    b->setToolTip(QString::fromUtf8(hint));
    b->setFixedWidth(24);
    return b;
}

} // namespace

TForm_FontDoc::TForm_FontDoc(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_FontDoc"));
    setWindowTitle(QString::fromUtf8("Właściwości dokumentu"));
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(QString::fromUtf8("Czcionka danych"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    auto* fontRow = new QHBoxLayout;
    e_FontsDoc = new widgets::TFontComboBox(this);
    e_FontsDoc->setObjectName(QStringLiteral("e_FontsDoc"));
    e_FontsDoc->setToolTip(QString::fromUtf8("Spis dostępnych czcionek"));
    b_FontsIDoc = toggleButton("b_FontsIDoc", "I", "Czcionka pochyła", this);
    b_FontsBDoc = toggleButton("b_FontsBDoc", "B", "Czcionka pogrubiona", this);
    c_FontDefault = new QCheckBox(QString::fromUtf8("domyślna"), this);
    c_FontDefault->setObjectName(QStringLiteral("c_FontDefault"));
    fontRow->addWidget(e_FontsDoc, 1);
    fontRow->addWidget(b_FontsIDoc);
    fontRow->addWidget(b_FontsBDoc);
    fontRow->addWidget(c_FontDefault);
    layout->addLayout(fontRow);

    rg_color = new QGroupBox(QString::fromUtf8("Kolor czcionki"), this);
    rg_color->setObjectName(QStringLiteral("rg_color"));
    auto* colors = new QHBoxLayout(rg_color);
    FColorGroup = new QButtonGroup(this);
    int id = 0;
    // The ids 0, 1, 2 follow the order of the captions and are cast straight to TColorRow in
    // ColorRow, so captions and enum values must be kept in the same order.
    for (const char* text : {"domyślny", "czarny", "niebieski"}) {
        auto* r = new QRadioButton(QString::fromUtf8(text), rg_color);
        colors->addWidget(r);
        FColorGroup->addButton(r, id++);
    }
    layout->addWidget(rg_color);

    c_UpperCase = new QCheckBox(QString::fromUtf8("Wielkie litery"), this);
    c_UpperCase->setObjectName(QStringLiteral("c_UpperCase"));
    layout->addWidget(c_UpperCase);

    g_StrikeOut = new QGroupBox(QString::fromUtf8("Przekreślanie pustych pól"), this);
    g_StrikeOut->setObjectName(QStringLiteral("g_StrikeOut"));
    auto* strike = new QGridLayout(g_StrikeOut);
    c_StrikeOutDoc = new QCheckBox(QString::fromUtf8("Przekreślone"), g_StrikeOut);
    c_StrikeOutDoc->setObjectName(QStringLiteral("c_StrikeOutDoc"));
    c_Line = new QRadioButton(QStringLiteral("&1."), g_StrikeOut);
    c_Line->setObjectName(QStringLiteral("c_Line"));
    c_Cross = new QRadioButton(QStringLiteral("&2."), g_StrikeOut);
    c_Cross->setObjectName(QStringLiteral("c_Cross"));
    c_Cross->setChecked(true);
    c_StrikeOutNoScreen =
        new QCheckBox(QString::fromUtf8("Nie przekreślaj na ekranie"), g_StrikeOut);
    c_StrikeOutNoScreen->setObjectName(QStringLiteral("c_StrikeOutNoScreen"));
    strike->addWidget(c_StrikeOutDoc, 0, 0, 1, 2);
    strike->addWidget(c_Line, 1, 0);
    strike->addWidget(c_Cross, 1, 1);
    strike->addWidget(c_StrikeOutNoScreen, 2, 0, 1, 2);
    layout->addWidget(g_StrikeOut);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Akceptuj"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    // Apply runs before accept, so the document's data is already updated when the caller sees the
    // dialog accepted.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal fires for user clicks but not for setChecked, which is why SetFormulData
    // has to call fontDefaultClick itself.
    connect(c_FontDefault, &QCheckBox::clicked, this, [this] { fontDefaultClick(); });
    updateFontEnabled();
}

// With no button checked, checkedId returns -1, the value that cr_None has to match.
TForm_FontDoc::TColorRow TForm_FontDoc::ColorRow() const {
    return static_cast<TColorRow>(FColorGroup->checkedId());
}

void TForm_FontDoc::SetColorRow(TColorRow row) {
    // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
    // while all the buttons are cleared.
    if (row == cr_None) {
        FColorGroup->setExclusive(false);
        for (QAbstractButton* b : FColorGroup->buttons())
            b->setChecked(false);
        FColorGroup->setExclusive(true);
        return;
    }
    FColorGroup->button(row)->setChecked(true);
}

// The data isn't owned here and must outlive the dialog's use of it, because Apply writes through
// the same pointer. With null the widgets keep their state and Apply does nothing.
void TForm_FontDoc::SetFormulData(formdoc::TFormulData* data) {
    FFormulData = data;
    if (!data)
        return;
    c_FontDefault->setChecked(data->FontDocDefault);
    e_FontsDoc->SetText(data->FontNameDoc);
    // The style is a bit mask: 1 is bold and 2 is italic, so 3 presses both buttons.
    b_FontsIDoc->setChecked((data->FontStyleDoc & 2) != 0);
    b_FontsBDoc->setChecked((data->FontStyleDoc & 1) != 0);
    c_UpperCase->setChecked(data->UpperCaseDoc);
    c_StrikeOutDoc->setChecked(data->StrikeOutDoc() == formdoc::sof_ByNullAndChar);
    c_StrikeOutNoScreen->setChecked(formdoc::StrikeoutNoScreenFlag);
    if (data->StrikeOutTypeDoc() == formdoc::sot_Cross)
        c_Cross->setChecked(true);
    else if (data->StrikeOutTypeDoc() == formdoc::sot_HorzLine)
        c_Line->setChecked(true);
    // The select flag decides first: without it the row is the default one, whatever colour is
    // stored. A chosen colour other than black or blue checks no button, which lets Apply leave it
    // untouched.
    if (!data->FontColorDocSelect)
        SetColorRow(cr_Default);
    else if (data->FontColorDoc == 0)
        SetColorRow(cr_Black);
    else if (data->FontColorDoc == kBlue)
        SetColorRow(cr_Blue);
    else
        SetColorRow(cr_None);
    // Replaces the document's own font name and style, shown just above, with the current
    // parameters; a later Apply then stores those in the document.
    if (data->FontDocDefault)
        fontDefaultClick();
    updateFontEnabled();
}

// Ticking the box loads the font name and style from the parameters. Unticking only unlocks the
// widgets, so the user starts editing from the default values still shown.
void TForm_FontDoc::fontDefaultClick() {
    if (c_FontDefault->isChecked()) {
        const TParamValue name = GetApliParams().GetParam(u"FontNameDoc");
        e_FontsDoc->SetText(name ? *name : std::u16string());
        const int32_t style = paramInt(u"FontStyleDoc");
        b_FontsIDoc->setChecked((style & 2) != 0);
        b_FontsBDoc->setChecked((style & 1) != 0);
    }
    updateFontEnabled();
}

void TForm_FontDoc::updateFontEnabled() {
    const bool own = !c_FontDefault->isChecked();
    e_FontsDoc->setEnabled(own);
    b_FontsIDoc->setEnabled(own);
    b_FontsBDoc->setEnabled(own);
}

// Writes the widgets back to the document's data. Without data it returns before the screen
// strike-out setting too, so nothing at all is changed.
void TForm_FontDoc::Apply() {
    formdoc::TFormulData* data = FFormulData;
    if (!data)
        return;
    data->FontNameDoc = e_FontsDoc->Text();
    data->FontDocDefault = c_FontDefault->isChecked();
    switch (ColorRow()) {
    case cr_Default:
        // The default colour is copied into the document as a number, while the cleared select
        // flag records that it wasn't chosen by the user.
        data->FontColorDoc = paramInt(u"FontColorDoc");
        data->FontColorDocSelect = false;
        break;
    case cr_Black:
        data->FontColorDoc = 0;
        data->FontColorDocSelect = true;
        break;
    case cr_Blue:
        data->FontColorDoc = kBlue;
        data->FontColorDocSelect = true;
        break;
    // No button is checked for a colour outside the offered ones, so both the colour and its
    // select flag stay as they were.
    case cr_None:
        break;
    }
    // Builds the same mask that SetFormulData reads: bold and italic together give 1 | 2 = 3.
    data->FontStyleDoc = (b_FontsBDoc->isChecked() ? 1 : 0) | (b_FontsIDoc->isChecked() ? 2 : 0);
    data->UpperCaseDoc = c_UpperCase->isChecked();
    data->SetStrikeOutDoc(c_StrikeOutDoc->isChecked() ? formdoc::sof_ByNullAndChar
                                                      : formdoc::sof_ByChar);
    // The flag and the parameter are set together so that they agree; the parameter holds the text
    // "1" or "0".
    formdoc::StrikeoutNoScreenFlag = c_StrikeOutNoScreen->isChecked();
    GetApliParams().SetParam(u"StrikeoutNoScreen", c_StrikeOutNoScreen->isChecked() ? u"1" : u"0");
    if (c_Cross->isChecked())
        data->SetStrikeOutTypeDoc(formdoc::sot_Cross);
    else if (c_Line->isChecked())
        data->SetStrikeOutTypeDoc(formdoc::sot_HorzLine);
}

} // namespace vimo::docwindow
