/*
 * Edits the defaults for how document data is shown: capitals, font, bold and italic, and black or
 * blue text. The constructor loads the stored values into the widgets, and OnUse writes them back
 * and may pass the font, style and colour on to open documents through a hook in
 * SettingsEffects(). Bold and italic travel as bits of one number, which both methods must pack
 * and unpack alike.
 */
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/widgets/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace vimo {

using namespace settings;

// Values are loaded before the signals are connected, and Modify is cleared after that, so a
// freshly opened page counts as unchanged. The tab is added last, once the page is complete.
TFrame_DocParams::TFrame_DocParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_DocParams"));
    auto* grid = new QGridLayout(this);
    c_UpperCaseDef = new QCheckBox(
        QStringLiteral("Wyświetlanie danych WIELKIMI literami (ustawienie domyślne) "), this);
    c_UpperCaseDef->setObjectName(QStringLiteral("c_UpperCaseDef"));
    c_UpperCaseDoc = new QCheckBox(
        QStringLiteral("Stosuj ustawienia WIELKICH liter osobno dla każdego wzoru dokumentu."),
        this);
    c_UpperCaseDoc->setObjectName(QStringLiteral("c_UpperCaseDoc"));
    grid->addWidget(c_UpperCaseDef, 0, 0, 1, 4);
    grid->addWidget(c_UpperCaseDoc, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Domyślna czcionka danych:"), this), 2, 0, 1, 4);
    e_FontsDoc = new QFontComboBox(this);
    e_FontsDoc->setObjectName(QStringLiteral("e_FontsDoc"));
    e_FontsDoc->setEditable(true);
    b_FontsBDoc = new QToolButton(this);
    b_FontsBDoc->setObjectName(QStringLiteral("b_FontsBDoc"));
    b_FontsBDoc->setText(QStringLiteral("B"));
    b_FontsBDoc->setToolTip(QStringLiteral("Czcionka pogrubiona"));
    b_FontsIDoc = new QToolButton(this);
    b_FontsIDoc->setObjectName(QStringLiteral("b_FontsIDoc"));
    b_FontsIDoc->setText(QStringLiteral("I"));
    b_FontsIDoc->setToolTip(QStringLiteral("Czcionka pochyła"));
    for (QToolButton* b : {b_FontsBDoc, b_FontsIDoc})
        b->setCheckable(true);
    grid->addWidget(e_FontsDoc, 3, 0, 1, 2);
    grid->addWidget(b_FontsBDoc, 3, 2);
    grid->addWidget(b_FontsIDoc, 3, 3);
    c_FontsDocDoc = new QCheckBox(
        QStringLiteral("Stosuj ustawienia czcionki osobno dla każdego wzoru dokumentu."), this);
    c_FontsDocDoc->setObjectName(QStringLiteral("c_FontsDocDoc"));
    grid->addWidget(c_FontsDocDoc, 4, 0, 1, 4);
    auto* colours = new QButtonGroup(this);
    r_Black = new QRadioButton(QStringLiteral("Kolor czarny"), this);
    r_Black->setObjectName(QStringLiteral("r_Black"));
    r_Blue = new QRadioButton(QStringLiteral("Kolor niebieski"), this);
    r_Blue->setObjectName(QStringLiteral("r_Blue"));
    colours->addButton(r_Black);
    colours->addButton(r_Blue);
    grid->addWidget(r_Black, 5, 0);
    grid->addWidget(r_Blue, 5, 1);
    grid->setRowStretch(6, 1);

    c_UpperCaseDef->setChecked(ParamBool(u"UpperCaseDef", true));
    c_UpperCaseDoc->setChecked(ParamBool(u"UpperCaseDoc"));
    c_FontsDocDoc->setChecked(ParamBool(u"FontDoc"));
    // The stored name is put in as text, not looked up in the list, so a font that is not
    // installed here still shows and is written back unchanged by OnUse.
    e_FontsDoc->setEditText(ToQString(ParamText(u"FontNameDoc", u"Arial")));
    // Bit 1 is bold and bit 2 is italic: 0 is plain, 1 bold, 2 italic, 3 both. OnUse builds the
    // same number.
    const int32_t style = ParamInt(u"FontStyleDoc");
    b_FontsIDoc->setChecked(style & 2);
    b_FontsBDoc->setChecked(style & 1);
    // A stored colour that is neither 0 nor kDocBlue leaves both buttons unchecked, and OnUse then
    // keeps that colour.
    const int32_t colour = ParamInt(u"FontColorDoc");
    if (colour == 0)
        r_Black->setChecked(true);
    else if (colour == kDocBlue)
        r_Blue->setChecked(true);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             c_UpperCaseDef, c_UpperCaseDoc, c_FontsDocDoc, b_FontsBDoc, b_FontsIDoc})
        connect(b, &QAbstractButton::clicked, this, [this] { Modify = true; });
    // Unlike clicked, this signal also fires when code sets the text, so it must be connected
    // after setEditText above.
    connect(e_FontsDoc, &QComboBox::currentTextChanged, this, [this] { Modify = true; });
    Modify = false;
    AddToDialog(owner, u"Dokumenty");
}

// Every setting is written, whether or not Modify is set. Only font name, style and colour are
// handed to the open documents; the two capitals switches go to the store alone.
bool TFrame_DocParams::OnUse() {
    SetParamBool(u"UpperCaseDef", c_UpperCaseDef->isChecked());
    SetParamBool(u"UpperCaseDoc", c_UpperCaseDoc->isChecked());
    SetParamBool(u"FontDoc", c_FontsDocDoc->isChecked());
    const std::u16string fontName = FromQString(e_FontsDoc->currentText());
    SetParamText(u"FontNameDoc", fontName);
    // The reverse of the unpacking in the constructor: both buttons pressed give 2 | 1 = 3.
    const int32_t style = (b_FontsIDoc->isChecked() ? 2 : 0) | (b_FontsBDoc->isChecked() ? 1 : 0);
    SetParamInt(u"FontStyleDoc", style);
    if (r_Black->isChecked())
        SetParamInt(u"FontColorDoc", 0);
    else if (r_Blue->isChecked())
        SetParamInt(u"FontColorDoc", kDocBlue);
    // Read back from the store, not taken from the buttons: with neither button checked nothing
    // was written above, and the open documents must get the colour that is still stored. The hook
    // is optional and is tested before it is called.
    const int32_t colour = ParamInt(u"FontColorDoc");
    // Open documents keep their own settings while each form pattern has its own font.
    if (!c_FontsDocDoc->isChecked() && SettingsEffects().UpdateOpenDocuments)
        SettingsEffects().UpdateOpenDocuments(fontName, style, colour);
    return Modify;
}

} // namespace vimo
