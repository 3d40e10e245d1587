/*
 * Binds the PIT-36L return to its data form, gathers its PIT/BR attachments and registers its
 * formatting. The alias P36L_12 decides whose form is fetched and which link prefix is used.
 * PITBRCollection depends on the main form, which tells how many attachments to look up by alias.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

namespace {

const TOPPFieldNumbers kOPP36L{97, 98, 99, 1097, 1098};

constexpr std::u16string_view kAdvanceMessage =
    u"Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych złotych. "
    u"Program umożliwia wpisanie kwot zaliczek także z groszami (dla przypadku gdy zostały "
    u"naliczone niezgodnie z ustawą!). UWAGA! System \"e-Deklaracje\" przyjmuje tylko kwoty "
    u"zaliczek zaokrąglone do pełnych zł!";

// Advances are due in whole złoty: ",00" is dropped, other grosze are kept with a warning.
void formatAdvance(TPITFormulCalc* c, uint16_t nr) {
    // The comma is looked for third from the end: 1250,00 becomes 1250, while 1250,50 stays as
    // typed and raises the message. The length tests come first because the size is unsigned and
    // size - 3 would wrap on a shorter text.
    const std::u16string t = c->GetTekst(nr);
    if (t.size() >= 3 && t.ends_with(u",00"))
        c->SetTekst(nr, t.substr(0, t.size() - 3));
    else if (t.size() >= 4 && t[t.size() - 3] == u',')
        c->SetBlad1(kAdvanceMessage);
}

} // namespace

ComPtr<dti::IDataTransferForm> TPolaFormulPIT36L_12::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                 TPITFormulCalc*, int32_t) {
    return zestaw ? AsForm(zestaw->GetPIT36L(KogoOfAlias(this, u"P36L_12"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT36L_12::CreateLinks() {
    if (Links().Count() != 0)
        return;
    const std::u16string p = AliasIs(this, u"P36L_12") ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5}, p);
    AddLinks(std::vector<int32_t>{7, 8, 9}, p);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

TPITBRCollectionPtr TPolaFormulPIT36L_12::PITBRCollection() {
    auto collection = std::make_shared<TPITBRCollection_Impl>();
    // The main form is held as the general interface, so it must be queried for the PIT-36L one
    // before the attachments can be counted. Without a form the caller gets an empty collection,
    // not null.
    auto form = MainForm() ? ComPtr<dti::IDataTransferForm>(MainForm())
                                 .query<dti::IDataTransferPIT36L>(dti::IID_IDataTransferPIT36L)
                           : ComPtr<dti::IDataTransferPIT36L>();
    if (!form)
        return collection;
    // One return covers one person here, so a single alias pattern is chosen for the whole loop.
    const std::u16string_view pattern =
        KogoDanePIT() == dti::kogo_podatnika ? u"PITBR_Z%n" : u"PITBR_M_Z%n";
    const int32_t count = form->PITBRCount();
    // Aliases are numbered from 1: a count of 2 looks up PITBR_Z1 and PITBR_Z2. A calculator of
    // another type reaches Add as null.
    for (int32_t i = 1; i <= count; ++i)
        collection->Add(dynamic_cast<TPolaFormulVimoCalc*>(
            GetCalcByAlias(FormatFirstNumberPattern(pattern, i))));
    return collection;
}

void TPolaFormulPIT36L_12::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"A627A0B8-0B10-4f26-AF6A-EE207021E89D");
}

void RegisterP36l_12() {
    TModuleSpec spec;
    spec.unit = u"P36l_12";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-36L - " + YearText(c, 4) + u", " + c->GetTekst(7) + u" " + c->GetTekst(8);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        return nr == 5 ? TaxOfficeList(c) : TInfoAnswer();
    };
    // Field 51 keeps no function: the name it once had is not among the program's functions.
    spec.fieldFunction = [](TPITFormulCalc* c, uint16_t nr) {
        return OPPFieldFunction(c, nr, kOPP36L);
    };
    RegisterCalcModule<TPolaFormulPIT36L_12>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            // The three advance fields share one check, which may shorten the text or only warn.
            // Field 108 is set to a single space, not to empty text.
            if (nr == 1)
                FormatIdentifierWhenFilled(c, nr);
            else if (nr == 17 || nr == 22 || nr == 51)
                formatAdvance(c, nr);
            else if (nr == 108)
                c->SetWynikTekst(u" ");
        },
        TOPPFields{kOPP36L.krs, kOPP36L.name});
}

} // namespace vimo::calc::modules
