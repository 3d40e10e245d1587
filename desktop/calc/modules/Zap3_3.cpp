/*
 * Binds the ZAP-3 form to the engine and formats its fields as they are filled. The alias decides
 * whose form it is: GetMainForm uses it to fetch the taxpayer's or the spouse's engine form, and
 * CreateLinks uses it to pick the link prefixes. Registration supplies the title, the choice lists
 * and a formatter that switches on the field number. The tax office field takes the longest path,
 * because its shown text and its engine text can differ.
 */
#include "desktop/calc/calculators/PITTax.h"
#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "platform/Bstr.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

// Writes straight to the engine item, past the shown text of the field. Without a main form or an
// item of that number it does nothing.
void setEngineText(TPITFormulCalc* calc, uint16_t nr, std::u16string_view text) {
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
    IDataTransferForm* form = v ? v->MainForm() : nullptr;
    if (!form)
        return;
    if (auto item = ComPtr<IDataTransferItem>::attach(form->FindItem(nr))) {
        BstrHolder t(text);
        v->LetReadingLockGo();
        item->SetAsText(t.get());
    }
}

// The field shows the head of the office; the engine keeps the office code with it.
void formatTaxOffice(TPITFormulCalc* calc) {
    calc->SetOrgValue(true);
    const std::u16string t = calc->GetTekst(4);
    const std::u16string account = TaxOfficeAccountByName(t);
    // The lookups run from the most specific to the loosest: account name, office name, text that
    // begins with a code, and last the name of a head. The first that succeeds ends the function.
    if (!account.empty()) {
        const std::u16string head = TaxOfficeHeadByAccount(account);
        if (head.empty())
            return;
        const std::u16string code = TaxOfficeCodeByHeadName(head);
        // The engine still gets the head alone when no code is found, while the field shows the
        // head in both cases.
        setEngineText(calc, 4, code.empty() ? head : code + u" - " + head);
        calc->SetWynikTekst(head);
        return;
    }
    // A directory without accounts (the public office list has none) still knows the office's
    // code and head: a name chosen from the list becomes the head all the same.
    if (const std::u16string code = TaxOfficeCodeByName(t); !code.empty()) {
        if (const std::u16string head = TaxOfficeHeadByCode(code); !head.empty()) {
            setEngineText(calc, 4, code + u" - " + head);
            calc->SetWynikTekst(head);
            return;
        }
    }
    // Text shorter than four characters is looked up whole, since substr from position 0 cannot
    // fail.
    if (!TaxOfficeHeadByCode(std::u16string_view(t).substr(0, 4)).empty()) {
        // Four characters of code and three of separator make 7, so "1234 - ABC" is shown as
        // "ABC". Text without the separator stays as it is.
        if (t.size() >= 7 && t.compare(4, 3, u" - ") == 0)
            calc->SetWynikTekst(t.substr(7));
        return;
    }
    // What is left is taken as a head's name: the engine gets the code in front, and the shown
    // text is not changed here.
    const std::u16string code = TaxOfficeCodeByHeadName(t);
    if (!code.empty())
        setEngineText(calc, 4, code + u" - " + t);
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulZap3_3::GetMainForm(IDataTransferSet* zestaw, TPITFormulCalc*,
                                                         int32_t) {
    if (!zestaw)
        return {};
    if (AliasIs(this, u"ZAP3"))
        return AsForm(zestaw->GetZAP3(kogo_podatnika, 1));
    if (AliasIs(this, u"ZAP3_MAL"))
        return AsForm(zestaw->GetZAP3(kogo_malzonka, 1));
    return {};
}

void TPolaFormulZap3_3::CreateLinks() {
    // A table that already has links is kept, so a repeated call adds no duplicates.
    if (Links().Count() != 0)
        return;
    // An alias other than ZAP3 counts as the spouse's here. Field 5 then gets prefix 2 instead of
    // 1, and field 32 gets 4 instead of 3.
    const bool own = AliasIs(this, u"ZAP3");
    const std::u16string p = own ? u"1" : u"2";
    AddLinks(std::vector<int32_t>{4}, p);
    AddLinks(std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
             p);
    AddLinks(std::vector<int32_t>{32, 33, 34, 35, 99, 36, 37, 38, 100, 101, 39, 40, 41, 110, 111},
             own ? u"3" : u"4");
    if (TFormulField* f = GetDajPole(19))
        f->NoUpperCase = true;
}

void TPolaFormulZap3_3::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"2D745760-0009-474e-8F10-957C7CD847B3");
}

void RegisterZap3_3() {
    TModuleSpec spec;
    spec.unit = u"Zap3_3";
    spec.answersSubfields = false;
    spec.description = [](TPITFormulCalc* c) {
        return u"ZAP-3 - " + c->GetTekst(5) + u" " + c->GetTekst(6);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        if (nr == 4)
            return TaxOfficeList(c);
        if (nr == 7 || nr == 22 || nr == 32)
            return CountryList(c, false);
        return {};
    };
    RegisterCalcModule<TPolaFormulZap3_3>(spec, [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
        switch (nr) {
        case 1:
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
            break;
        case 4:
            formatTaxOffice(c);
            break;
        case 35:
            // The text is rewritten when the field itself changed or when no changed field is
            // given (0), not when another field set off the calculation.
            if (zm == 0 || zm == 35) {
                bool ok = true;
                c->SetWynikTekst(
                    formdoc::UpperText(StripIdentifierSeparators(c->GetTekst(35), ok)));
            }
            break;
        case 39:
            FormatIdentifierWhenNip(c, nr);
            break;
        case 600:
            if (zm == 0 || zm == 600) {
                const std::u16string t = c->GetTekst(600);
                if (t.size() >= 17)
                    c->SetWynikTekst(TextWithBreak(t));
            }
            break;
        default:
            break;
        }
    });
}

} // namespace vimo::calc::modules
