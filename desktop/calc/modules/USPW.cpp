/*
 * Drives both variants of the payment order for a tax office account. The variant flag selects the
 * engine form, the look-back for line breaks and the module name; the rest is common. Calculation
 * keeps the code in field 4 and engine item 1005 in step, in both directions. Formatting then lays
 * the stored texts out for the slip's boxes, where a long text in one field can flow into the
 * empty field after it.
 */
#include "desktop/calc/modules/USPW.h"

#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/calc/modules/PaymentSlip.h"
#include "platform/Bstr.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

template <class I>
ComPtr<IDataTransferForm> slipOf(TPITFormulCalc* parent, const TGUID& iid, int32_t index,
                                 bool second) {
    auto form = ParentFormAs<I>(parent, iid);
    if (!form)
        return {};
    return second ? AsForm(form->GetDataTransferUSP2(index, 1))
                  : AsForm(form->GetDataTransferUSP1(index, 1));
}

// The result is empty when the calculator has no main form or the form has no such item, so
// callers have to test it.
ComPtr<IDataTransferItem> codeItem(TPolaFormulVimoCalc* calc) {
    IDataTransferForm* form = calc->MainForm();
    if (!form)
        return {};
    BstrHolder symbol(std::u16string_view(u"1005"));
    return ComPtr<IDataTransferItem>::attach(form->FindItem(symbol.get()));
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulUSPWModule::GetMainForm(IDataTransferSet*, TPITFormulCalc* p,
                                                             int32_t i) {
    if (i < 0 || !p)
        return {};
    // Both returns answer through the same engine interface. A parent that matches none of the
    // branches gets no slip.
    if (dynamic_cast<TPolaFormulPIT36*>(p) || dynamic_cast<TPolaFormulPIT37*>(p))
        return slipOf<IDataTransferPITSkala>(p, IID_IDataTransferPITSkala, i, FSecond);
    if (dynamic_cast<TPolaFormulPIT36L*>(p))
        return slipOf<IDataTransferPIT36L>(p, IID_IDataTransferPIT36L, i, FSecond);
    if (dynamic_cast<TPolaFormulPIT38*>(p))
        return slipOf<IDataTransferPIT38>(p, IID_IDataTransferPIT38, i, FSecond);
    if (dynamic_cast<TPolaFormulPIT39*>(p))
        return slipOf<IDataTransferPIT39>(p, IID_IDataTransferPIT39, i, FSecond);
    if (dynamic_cast<TPolaFormulPIT28*>(p))
        return slipOf<IDataTransferPIT28>(p, IID_IDataTransferPIT28, i, FSecond);
    if (dynamic_cast<TPolaFormulPITCFC*>(p))
        return slipOf<IDataTransferPITCFC>(p, IID_IDataTransferPITCFC, i, FSecond);
    return {};
}

// Gives three keys, each with the calculator's symbol appended. The first and last are fixed, and
// the middle one follows the form of payment.
void TPolaFormulUSPWModule::DoFieldsOrder(std::vector<std::u16string>& list) {
    const std::u16string symbol = FormulName().symbol;
    list.push_back(u"314B0C63-5E83-41e1-9FD4-C1DDBB61A082" + symbol);
    IDataTransferForm* form = MainForm();
    const std::u16string way = u"USPW.USPW_Kwota.USPW_ppFormaPlatnosci.";
    // The transfer is tested first, so it wins if both logical items are set; with neither set the
    // third key is used.
    if (GetBoolByAnalytic(form, way + u"PrzelewKwotyDoOrganuPodatk.Logiczny"))
        list.push_back(u"98A0BF36-E408-499e-94F3-6623AF9473AB" + symbol);
    else if (GetBoolByAnalytic(form, way + u"WplataKwotyDoOrganuPodatk.Logiczny"))
        list.push_back(u"3A7749B6-855C-41b9-862F-C2BE863610A7" + symbol);
    else
        list.push_back(u"007B6390-081E-4ee8-B35B-3C2533FBE4FA" + symbol);
    list.push_back(u"E9E14132-C901-4cab-964D-84C13ECAB448" + symbol);
}

void USPWObliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* calc) {
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
    if (!v)
        return;
    if (nrPola == 0) {
        if (auto item = codeItem(v)) {
            // Only a change of field 4 itself writes to the engine: box 1 gives "01", box 2 gives
            // "001" and anything else "00".
            if (nrPolaZmienianego == 4) {
                const char16_t* code = calc->Tak(4, {1})   ? u"01"
                                       : calc->Tak(4, {2}) ? u"001"
                                                           : u"00";
                BstrHolder text{std::u16string_view(code)};
                v->LetReadingLockGo();
                item->SetAsText(text.get());
            }
            // Runs on each calculation with number 0, so field 4 shows what the engine holds even
            // if another field changed.
            BstrHolder now(item->GetAsText());
            // A string view must not be built from a null pointer, so a missing text becomes an
            // empty view.
            calc->SetTekst(4, now.get() ? std::u16string_view(now.get()) : std::u16string_view());
        }
    }
    // The code is settled before the ordinary calculation, which can then use it.
    v->Obliczenia(nrPola, nrPolaZmienianego);
}

// Sets the result text for one field at a time. Paired fields are worked out from both stored
// texts on each call, so the two halves agree whichever is formatted first.
void USPWFormat(uint16_t nr, TPITFormulCalc* calc, bool second) {
    const size_t lookBack = second ? kLookBackUSP5 : kLookBackUSP1;
    switch (nr) {
    case 1:
    case 2: {
        const std::u16string f1 = calc->GetTekst(1);
        const std::u16string f2 = calc->GetTekst(2);
        // Splitting happens only while field 2 is empty; a text typed there is kept and field 1 is
        // then shown whole.
        if (f2.empty() && f1.size() > kSlipLineLength) {
            auto [a, b] = SplitSlipText(f1, lookBack);
            calc->SetWynikTekst(nr == 1 ? a : b);
        } else {
            calc->SetWynikTekst(nr == 1 ? f1 : JoinLineBreaks(f2));
        }
        return;
    }
    case 3:
        calc->SetWynikTekst(AccountInGroups(calc->GetTekst(3)));
        return;
    case 5:
        // A zero or negative amount leaves the result text as it was.
        if (calc->GetKwota(5) > 0)
            calc->SetWynikTekst(SlipAmountText(calc->GetTekst(5)));
        return;
    case 7:
    case 8: {
        // Line breaks are joined before measuring, since a CR and LF pair shrinks to one blank and
        // the text may then fit.
        const std::u16string f7 = JoinLineBreaks(calc->GetTekst(7));
        const std::u16string f8 = calc->GetTekst(8);
        // Here the cut is hard, without looking for a blank: 100 characters give 54 in field 7 and
        // 46 in field 8, which takes at most 60.
        if (f8.empty() && f7.size() > kSlipLineLength)
            calc->SetWynikTekst(nr == 7 ? f7.substr(0, kSlipLineLength)
                                        : f7.substr(kSlipLineLength, 60));
        else
            calc->SetWynikTekst(nr == 7 ? f7 : JoinLineBreaks(f8));
        return;
    }
    case 9: {
        const std::u16string t = calc->GetTekst(9);
        const std::u16string nip = ValidNipDigits(t);
        // A text that is not a valid NIP is shown as typed.
        calc->SetWynikTekst(nip.empty() ? t : nip);
        return;
    }
    default:
        if (second && nr > 100) {
            // Numbers above 100 repeat a field of the slip, so 103 shows field 3. The flag is set
            // before GetTekst because it has to be in force when the text is read.
            calc->SetOrgValue(false);
            calc->SetWynikTekst(calc->GetTekst(nr - 100));
        }
        return;
    }
}

TInfoAnswer USPWInfo(uint8_t code, TPITFormulCalc* calc, uint16_t nrPola, bool second) {
    switch (code) {
    case 0:
        return TInfoAnswer::FromText(u"01");
    case info::ProjectSymbol:
    case info::FileName:
        return TInfoAnswer::FromText(second ? u"USP5_3" : u"USP1_3");
    case info::Name:
    case info::ShortCaption2:
        return TInfoAnswer::FromText(u"USPW");
    case 3:
        return TInfoAnswer::FromText(
            u"USPW(1 odc.)Polecenie przelewu/wpłaty na rachunek organu podatkowego");
    case info::DefCaption:
        if (!calc)
            return {};
        // Set before the texts are read, the opposite of what the repeated fields do when
        // formatted.
        calc->SetOrgValue(true);
        return TInfoAnswer::FromText(calc->TworzOpis(u"USPW - " + calc->GetTekst(12) + u", " +
                                                     calc->GetTekst(11) + u" " + calc->GetTekst(1) +
                                                     calc->GetTekst(2)));
    case info::SelectList: {
        const TTabWyboruDyn* table = TaxOfficeNameTable();
        // The list is offered for field 1 alone and needs both a calculator and a loaded table.
        return calc && nrPola == 1 && table ? calc->TworzTabWyboru(*table) : TInfoAnswer();
    }
    case 28:
        return TInfoAnswer::FromNumber(2);
    default: {
        // Codes not handled above go to the general answer with a spec that carries just the unit
        // name.
        TModuleSpec spec;
        spec.unit = second ? u"USP5_3" : u"USP1_3";
        return AnswerInfo(spec, code, calc, nrPola);
    }
    }
}

void* USPWWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                     TFormulField* field) {
    // Other ids get null here and do not reach the common procedure.
    if (id != 1 && id != 322)
        return nullptr;
    return CommonWindowProc(id, formulWindow, formulCalc, editManager, field);
}

} // namespace vimo::calc::modules
