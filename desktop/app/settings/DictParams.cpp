/*
 * Lets the user pick one of the auto-complete dictionaries, view and change its words, and set how
 * completion behaves. The words live in the store behind AutoComplementIni(): one section per
 * dictionary, with each word as a key, and a "KeyLock" section naming the dictionaries switched
 * off. Word edits and locks go into that store at once, while the check boxes and the length limit
 * stay in the widgets until OnUse. OnUse then writes the whole dictionary text and the switches to
 * the program settings. The handlers find the current dictionary through chosen(), whose index
 * leads into DictSymbols.
 */
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace vimo {

using namespace settings;
using docwindow::AutoComplementIni;

// Caption is what the combo box shows and what chosen() compares; Symbol is the section name in
// the store and the key under "KeyLock". The captions must stay distinct, because the first match
// wins: "NIPy" gives index 11 and so section "nip". A change in the number of rows must also be
// made in the loop bound of chosen().
const TDictSymbol DictSymbols[25] = {
    {u"Nazwiska", u"nazwisko"},
    {u"Imiona", u"imie1"},
    {u"Daty urodzenia", u"data_ur"},
    {u"Urzędy Skarbowe", u"urzadSkarb"},
    {u"Województwa", u"woj"},
    {u"Powiaty", u"powiat"},
    {u"Gminy", u"gmina"},
    {u"Ulice", u"ulica"},
    {u"Miejscowości", u"miejsc"},
    {u"Kody pocztowe", u"kod_p"},
    {u"Urzędy pocztowe", u"poczta"},
    {u"NIPy", u"nip"},
    {u"Identyfikator NIP lub PESEL", u"nip_pesel"},
    {u"Daty", u"data"},
    {u"Nazwiska z imionami", u"nazwisko_imie1"},
    {u"PESEL", u"pesel"},
    {u"Rodzaje dowodów tożsamości", u"rodz_dok_osob_slownie"},
    {u"Serie i numery dowodów", u"dowOsob"},
    {u"Obywatelstwa", u"obywatelstwo"},
    {u"Banki", u"bank"},
    {u"Numery kont bankowych", u"konto_bank"},
    {u"Nazwy kont bankowych", u"posiadacz_konta_bank"},
    {u"Adresy", u"adres"},
    {u"Imiona z nazwiskami", u"imie_i_naz"},
    {u"Kraj", u"kraj"},
};

namespace {

constexpr char16_t kAutoDictHint[] =
    u"Włączenie zapamiętywania i podpowiadania tekstów w niektórych polach edytowanego dokumentu.";

// A stored line has the form word, '=', value, so "Kowalski=" yields "Kowalski". A line without
// '=' is kept whole, since find then returns npos and substr runs to the end.
std::vector<std::u16string> sectionKeys(std::u16string_view symbol) {
    std::vector<std::u16string> keys;
    for (const std::u16string& line : AutoComplementIni().ReadSection(symbol))
        keys.push_back(line.substr(0, line.find(u'=')));
    return keys;
}

} // namespace

// The order matters: widgets are built, the dictionary text is loaded, values are filled in, and
// only then are the signals connected, so that filling the page does not count as a change by the
// user.
TFrame_DictParams::TFrame_DictParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_DictParams"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Słownik:"), this), 0, 0);
    cbSymbole = new QComboBox(this);
    cbSymbole->setObjectName(QStringLiteral("cbSymbole"));
    cbSymbole->setEditable(true);
    // Typed text must not become a new entry, as every entry has to match a row of DictSymbols.
    cbSymbole->setInsertPolicy(QComboBox::NoInsert);
    for (const TDictSymbol& d : DictSymbols)
        cbSymbole->addItem(ToQString(d.Caption));
    grid->addWidget(cbSymbole, 0, 1, 1, 2);
    c_KeyLock = new QCheckBox(QStringLiteral("&Wyłączone"), this);
    c_KeyLock->setObjectName(QStringLiteral("c_KeyLock"));
    c_KeyLock->setToolTip(QStringLiteral("Wyłącza wybrany słownik"));
    grid->addWidget(c_KeyLock, 0, 3);
    lbSlowa = new QListWidget(this);
    lbSlowa->setObjectName(QStringLiteral("lbSlowa"));
    grid->addWidget(lbSlowa, 1, 0, 4, 3);
    bEdit = new QPushButton(QStringLiteral("Edytuj"), this);
    bAdd = new QPushButton(QStringLiteral("Dodaj"), this);
    bDelete = new QPushButton(QStringLiteral("Usuń"), this);
    grid->addWidget(bEdit, 1, 3);
    grid->addWidget(bAdd, 2, 3);
    grid->addWidget(bDelete, 3, 3);
    c_AutoDict = new QCheckBox(
        QStringLiteral("Automatyczne rozwijanie słownika w edytowanych polach"), this);
    c_AutoDict->setObjectName(QStringLiteral("c_AutoDict"));
    c_AutoDict->setToolTip(ToQString(kAutoDictHint));
    c_AutoFill = new QCheckBox(QStringLiteral("Automatyczne uzupełnianie słowa"), this);
    c_AutoFill->setObjectName(QStringLiteral("c_AutoFill"));
    c_AutoFill->setToolTip(ToQString(kAutoDictHint));
    c_AutoSave = new QCheckBox(QStringLiteral("Zapamiętywanie słów"), this);
    c_AutoSave->setObjectName(QStringLiteral("c_AutoSave"));
    l_Above = new QLabel(QStringLiteral("o długości powyżej:"), this);
    e_CharCount = new QSpinBox(this);
    e_CharCount->setObjectName(QStringLiteral("e_CharCount"));
    e_CharCount->setRange(0, 100);
    l_Chars = new QLabel(QStringLiteral("znaków"), this);
    grid->addWidget(c_AutoDict, 5, 0, 1, 4);
    grid->addWidget(c_AutoFill, 6, 0, 1, 4);
    grid->addWidget(c_AutoSave, 7, 0);
    grid->addWidget(l_Above, 7, 1);
    grid->addWidget(e_CharCount, 7, 2);
    grid->addWidget(l_Chars, 7, 3);

    // Must come before ChooseDictionary, which reads the words and the lock from the loaded store.
    docwindow::LoadAutoComplementDict();
    cbSymbole->setCurrentIndex(0);
    // Called by hand because the combo box signals are not connected yet.
    ChooseDictionary();
    Modify = false;
    c_AutoDict->setChecked(ParamBool(u"AutoDict", true));
    c_AutoFill->setChecked(ParamBool(u"AutoFill", true));
    c_AutoSave->setChecked(ParamBool(u"AutoSave", true));
    e_CharCount->setValue(ParamInt(u"AutoSaveCount", 3));
    UpdateEnabling();

    connect(cbSymbole, &QComboBox::currentIndexChanged, this, [this] { ChooseDictionary(); });
    // The box is editable, so a caption can also be typed in full without the index changing. When
    // both signals fire for one choice, the list is simply filled twice with the same words.
    connect(cbSymbole, &QComboBox::editTextChanged, this, [this] { ChooseDictionary(); });
    connect(bEdit, &QPushButton::clicked, this, [this] { EditText(); });
    connect(bAdd, &QPushButton::clicked, this, [this] { AddText(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { DeleteText(); });
    // clicked comes only from the user, not from setChecked, so ChooseDictionary can show the lock
    // state without KeyLockClick writing it back.
    connect(c_KeyLock, &QCheckBox::clicked, this, [this] { KeyLockClick(); });
    // These two boxes decide what else is enabled; c_AutoFill below governs nothing and only marks
    // the change.
    for (QCheckBox* c : {c_AutoDict, c_AutoSave})
        connect(c, &QCheckBox::clicked, this, [this] {
            UpdateEnabling();
            Modify = true;
        });
    connect(c_AutoFill, &QCheckBox::clicked, this, [this] { Modify = true; });
    connect(e_CharCount, &QSpinBox::valueChanged, this, [this] { Modify = true; });
    AddToDialog(owner, u"Słownik");
}

// Goes by the text, not by currentIndex, which can still point at the last chosen item while
// something else is being typed. Half-typed or unknown text gives -1, and the handlers then change
// no dictionary.
int TFrame_DictParams::chosen() const {
    const QString text = cbSymbole->currentText();
    for (int i = 0; i < 25; ++i)
        if (text == ToQString(DictSymbols[i].Caption))
            return i;
    return -1;
}

// Enabling has two levels: without c_AutoDict everything below it is greyed, and the length limit
// also needs c_AutoSave. The check marks themselves stay, so with c_AutoDict off and c_AutoSave
// ticked the limit is greyed, yet OnUse still stores AutoSave as true.
void TFrame_DictParams::UpdateEnabling() {
    const bool dict = c_AutoDict->isChecked();
    c_AutoFill->setEnabled(dict);
    c_AutoSave->setEnabled(dict);
    const bool count = dict && c_AutoSave->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(e_CharCount), static_cast<QWidget*>(l_Above),
                       static_cast<QWidget*>(l_Chars)})
        w->setEnabled(count);
}

void TFrame_DictParams::ChooseDictionary() {
    const int i = chosen();
    // With no dictionary matched, the list keeps the words last shown; editing, adding and
    // deleting do nothing until a caption matches again.
    if (i < 0) {
        c_KeyLock->setEnabled(false);
        return;
    }
    lbSlowa->clear();
    for (const std::u16string& key : sectionKeys(DictSymbols[i].Symbol))
        lbSlowa->addItem(ToQString(key));
    c_KeyLock->setEnabled(true);
    // A lock is the value "1" under the dictionary's symbol; a missing key reads as empty and
    // shows the box unticked.
    c_KeyLock->setChecked(AutoComplementIni().ReadString(u"KeyLock", DictSymbols[i].Symbol, u"") ==
                          u"1");
}

void TFrame_DictParams::EditText() {
    const int i = chosen();
    if (i < 0)
        return;
    // Without a selected word the first click only selects the top row, if there is one; a second
    // click then edits it.
    if (lbSlowa->currentRow() < 0) {
        if (lbSlowa->count() > 0)
            lbSlowa->setCurrentRow(0);
        return;
    }
    const std::u16string text = FromQString(lbSlowa->currentItem()->text());
    if (text.empty())
        return;
    // The word is itself the key, so it cannot be changed in place: the old key is removed and the
    // result written as a new one.
    AutoComplementIni().DeleteKey(DictSymbols[i].Symbol, text);
    const auto answer = uiServices().inputBox(
        u"Edycja \"" + std::u16string(DictSymbols[i].Caption) + u"\"", u"Popraw tekst:", text);
    // A cancelled box gives no answer; the old text is then written back, because its key has
    // already been deleted above.
    const std::u16string result = answer ? *answer : text;
    lbSlowa->currentItem()->setText(ToQString(result));
    AutoComplementIni().WriteString(DictSymbols[i].Symbol, result, u"");
    Modify = true;
}

void TFrame_DictParams::AddText() {
    const int i = chosen();
    if (i < 0)
        return;
    const auto answer = uiServices().inputBox(u"Dodawanie tekstu dla \"" +
                                                  std::u16string(DictSymbols[i].Caption) + u"\"",
                                              u"Wpisz nowy tekst:", u"");
    // Both a cancelled box and an empty answer leave the store and the list untouched.
    if (!answer || answer->empty())
        return;
    // The value stays empty, since only the key carries the word.
    AutoComplementIni().WriteString(DictSymbols[i].Symbol, *answer, u"");
    lbSlowa->addItem(ToQString(*answer));
    Modify = true;
}

void TFrame_DictParams::DeleteText() {
    const int i = chosen();
    const int row = lbSlowa->currentRow();
    if (i < 0 || row < 0)
        return;
    AutoComplementIni().DeleteKey(DictSymbols[i].Symbol, FromQString(lbSlowa->item(row)->text()));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbSlowa->takeItem(row);
    // Keeps a row selected for repeated deleting: removing row 2 of 5 selects the word that moved
    // up into row 2, while removing the last one, row 4, selects row 3.
    if (lbSlowa->count() > 0)
        lbSlowa->setCurrentRow(std::min(row, lbSlowa->count() - 1));
    Modify = true;
}

// Unlocking deletes the key instead of writing another value, which matches ChooseDictionary,
// where only "1" counts as locked.
void TFrame_DictParams::KeyLockClick() {
    const int i = chosen();
    if (i < 0)
        return;
    if (c_KeyLock->isChecked())
        AutoComplementIni().WriteString(u"KeyLock", DictSymbols[i].Symbol, u"1");
    else
        AutoComplementIni().DeleteKey(u"KeyLock", DictSymbols[i].Symbol);
}

// Writes everything whether or not Modify is set; the flag serves only as the return value. The
// section is assigned to the current user before its text is written. AutoDict and AutoFill are
// also copied into the running switches, so they take effect without a restart.
bool TFrame_DictParams::OnUse() {
    TApliParams& params = GetApliParams();
    params.SetSectionType(u"Dict", TRegSectionType::st_CurrentUser);
    params.SetValues(u"Dict", u"1", docwindow::GetAutoComplementText());
    SetParamBool(u"AutoDict", c_AutoDict->isChecked());
    docwindow::AutoComplementSwitches().AutoDict = c_AutoDict->isChecked();
    SetParamBool(u"AutoFill", c_AutoFill->isChecked());
    docwindow::AutoComplementSwitches().AutoFill = c_AutoFill->isChecked();
    SetParamBool(u"AutoSave", c_AutoSave->isChecked());
    SetParamInt(u"AutoSaveCount", e_CharCount->value());
    return Modify;
}

} // namespace vimo
