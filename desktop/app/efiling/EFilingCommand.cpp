/*
 * Sends the main documents of the open set, each with its annexes, through a sender object and
 * stores the results that come back. Run recalculates and checks the documents, has the set saved,
 * registers this object for the sender's three callbacks, hands over the forms and starts the
 * sending. Each engine form gets a running tag on the way out; OnSaveData uses the tag to find the
 * document a result belongs to. The status field joins both directions: OnSaveData writes it, and
 * addForms passes it to the sender with the next sending.
 */
#include "desktop/app/efiling/EFilingCommand.h"

#include "base/program/AppLog.h"
#include "base/program/ErrorListQuestion.h"
#include "base/program/UiServices.h"
#include "platform/Bstr.h"

#include <algorithm>

namespace vimo::app {
namespace {

// Takes the ASCII digits only, which is what the zero padding below relies on.
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The annexes a main document may carry only in a limited number.
struct TAnnexLimit {
    std::u16string_view mainSymbol;
    std::u16string_view annexSymbol;
    // The largest number let through without a question; only a higher count brings up the
    // message.
    int32_t limit;
    std::u16string_view message;
};

// Symbols are compared whole, so a rule holds for exactly the form symbol written here. A main
// document may have several rows, as PIT36_23 has, and each is checked.
constexpr TAnnexLimit kAnnexLimits[] = {
    {u"PIT36_23", u"PITM_7A", 2,
     u"UWAGA ! Do zeznania PIT-36 załączono więcej niż 2 załączniki PIT/M. Obecnie system "
     u"e-Deklaracji Min.Fin. nie przyjmuje więcej niż 2 załączniki PIT/M! Wysłanie zeznania nie "
     u"może być poprawie zrealizowane!"},
    {u"PIT36_23", u"SSER_5", 1,
     u"UWAGA ! Do zeznania PIT-36 załączono dwie deklaracje SSE-R. Program umożliwia wysłanie "
     u"tylko jednej deklaracji SSE-R załączonej do zeznania PIT-36!"},
    {u"P28_19A", u"P28A_16A", 1,
     u"UWAGA ! Do zeznania PIT-28 załączono więcej niż jeden załaczniki PIT-28/A. Obecnie system "
     u"e-Deklaracji Min.Fin. przyjmuje tylko jeden załącznik PIT-28/A! Wysłanie zeznania nie "
     u"może być poprawie zrealizowane!"},
};

// Hidden field with the data of the last result; its text goes back to the sender as the last
// argument of AddForm.
constexpr std::u16string_view kStatusField = u"eDeklaracje_Status";

// The sender's error numbers for a sending library that cannot be used: none was found or it
// would not load, or it gave no interface.
constexpr int32_t kNoSendingLibrary = 1;
constexpr int32_t kNoSendingInterface = 2;

// Makes a copy, so the receipt callback gets strings of its own instead of pointers that belong to
// the sender.
std::u16string Text(const char16_t* p) {
    return std::u16string(bstrView(p));
}

} // namespace

// Pads each run of digits to three with zeros, so that text order follows the numbers: "A_2"
// becomes "A_002" and sorts before "A_010", made from "A_10". Runs of three or more digits stay as
// they are.
std::u16string MakeAliasSortKey(std::u16string_view alias) {
    std::u16string key;
    for (size_t i = 0; i < alias.size();) {
        if (!IsDigit(alias[i])) {
            key += alias[i++];
            continue;
        }
        size_t end = i;
        while (end < alias.size() && IsDigit(alias[end]))
            ++end;
        // The test also guards the subtraction: the sizes are unsigned, and a run of four digits
        // would wrap to a huge count of zeros.
        if (end - i < 3)
            key.append(3 - (end - i), u'0');
        key += alias.substr(i, end - i);
        i = end;
    }
    return key;
}

// Answers for the base interface alone. The result is cleared before the identifier is checked, so
// a refused caller is left with null, and a successful one holds a counted reference.
HRESULT TEFilingCommand::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    *obj = nullptr;
    if (iid != IID_IInterface)
        return E_NOINTERFACE;
    *obj = static_cast<efiling::IEFormZOQLibUPOPrint*>(this);
    _AddRef();
    return S_OK;
}

// Counts the annexes whose first main document is this one. Three PITM_7A under a PIT36_23 exceed
// the limit of 2 and bring up the message; the user may still go on. False means that the user
// declined and the whole command ends.
bool TEFilingCommand::checkAnnexLimits(int32_t mainIndex) {
    const std::u16string symbol = FTarget.ProjectSymbol(mainIndex);
    const std::u16string id = FTarget.ID(mainIndex);
    for (const TAnnexLimit& rule : kAnnexLimits) {
        if (symbol != rule.mainSymbol)
            continue;
        int32_t count = 0;
        for (int32_t i = 0; i < FTarget.DocumentCount(); ++i)
            if (!FTarget.IsMain(i) && FTarget.FirstMainID(i) == id &&
                FTarget.ProjectSymbol(i) == rule.annexSymbol)
                ++count;
        // OK is reported as Answer::Yes. Cancel is the default here, so Enter does not send a set
        // with too many annexes.
        if (count > rule.limit &&
            uiServices().ask({kEFilingCaption, rule.message, UiServices::Buttons::OkCancel,
                              UiServices::Answer::Cancel, UiServices::Icon::Information}) !=
                UiServices::Answer::Yes)
            return false;
    }
    return true;
}

// A set without a file name is asked about first, whether modified or not. A named set without
// changes needs no question and passes at once. Declining and a failed save both give false.
bool TEFilingCommand::saveFirst() {
    std::u16string_view question;
    if (!FTarget.HasDataFileName())
        question = u"Aby wysłać zeznanie(-a) do Urzędu Skarbowego należy je zapisać.\n\nCzy "
                   u"zapisać zeznanie(-a)?";
    else if (FTarget.Modified())
        question = u"W zeznaniu od ostatniego zapisu modyfikowano dane.\n\nCzy zapisać zmienione "
                   u"dane?";
    if (question.empty())
        return true;
    // OK is the default button: Enter agrees to the save the sending needs, it does not end
    // the command without a word.
    if (uiServices().ask({u"Wysyłanie zeznań", question, UiServices::Buttons::OkCancel,
                          UiServices::Answer::Yes, UiServices::Icon::Question}) !=
        UiServices::Answer::Yes)
        return false;
    // A set that is not on disk is not handed over: its results would have nowhere to go.
    return FTarget.Save();
}

// Empty when the sender reports no error, so callers can test and take the error in one step.
std::optional<TEFilingCommand::TSenderError>
TEFilingCommand::lastError(efiling::ICustomSendToEDeklaracje& sender) {
    int32_t code = 0;
    BstrHolder text;
    if (!sender.GetLastError(&code, text.put()))
        return std::nullopt;
    return TSenderError{code, text.str()};
}

// Tags run on through main documents and annexes alike: a main with two annexes takes 1, 2 and 3,
// the next main 4. Documents without a form calculator are left out. False comes only when the
// user chooses not to go on after an error.
bool TEFilingCommand::addForms(efiling::ICustomSendToEDeklaracje& sender) {
    uint16_t running = 0;
    const int32_t count = FTarget.DocumentCount();
    for (int32_t i = 0; i < count; ++i) {
        if (!FTarget.IsMain(i) || !FTarget.HasFormCalculator(i))
            continue;
        FTarget.SaveAnyValues(i);
        const std::u16string status = FTarget.FieldValue(i, kStatusField).value_or(u"");
        dti::IDataTransferForm* form = FTarget.EngineForm(i);
        // Set before the form is handed over, so a result that comes back for it can already be
        // matched.
        FTarget.SetTag(form, ++running);
        // The holders own the strings and live to the end of this pass, so the pointers given to
        // AddForm stay valid during the call.
        const BstrHolder symbol(FTarget.ProjectSymbol(i)), alias(FTarget.AliasSymbol(i)),
            caption(FTarget.UserCaption(i) + u" [" + FTarget.ShortCaption(i) + u"]"),
            upoData(status);
        if (sender.AddForm(form, symbol.get(), alias.get(), caption.get(), upoData.get())) {
            const std::u16string id = FTarget.ID(i);
            struct TAnnex {
                std::u16string key;
                int32_t index;
            };
            std::vector<TAnnex> annexes;
            for (int32_t k = 0; k < count; ++k)
                if (!FTarget.IsMain(k) && FTarget.FirstMainID(k) == id &&
                    FTarget.HasFormCalculator(k))
                    annexes.push_back({MakeAliasSortKey(FTarget.AliasSymbol(k)), k});
            // Sorted by the padded alias, so annex 2 goes out before annex 10; annexes with equal
            // keys keep their order in the set.
            std::stable_sort(annexes.begin(), annexes.end(),
                             [](const TAnnex& a, const TAnnex& b) { return a.key < b.key; });
            for (const TAnnex& annex : annexes) {
                dti::IDataTransferForm* child = FTarget.EngineForm(annex.index);
                // Each annex carries its own number, so that its result finds its document.
                FTarget.SetTag(child, ++running);
                const BstrHolder childSymbol(FTarget.ProjectSymbol(annex.index)),
                    childAlias(FTarget.AliasSymbol(annex.index)),
                    childCaption(FTarget.ShortCaption(annex.index));
                sender.AddChildForm(form, child, childSymbol.get(), childAlias.get(),
                                    childCaption.get());
            }
        } else if (auto error = lastError(sender)) {
            // Yes goes on with the next main document; the refused one is left out together with
            // its annexes.
            if (!AskYesNo(ApplicationTitle, error->text + u"\n\nCzy kontynować?",
                          UiServices::Answer::No, UiServices::Icon::Warning))
                return false;
        }
    }
    return true;
}

// The order matters: calculation and checks come before the save, so the file holds the
// recalculated values, and the sender is asked for only once the set is on disk.
void TEFilingCommand::Run() {
    if (!FTarget.StopEdit())
        return;
    // Recalculation must not count as an edit by the user. The flag is read before it and put back
    // after each document, so saveFirst asks about real changes only.
    const bool modified = FTarget.Modified();
    std::vector<std::u16string> errors;
    int32_t documents = 0;
    for (int32_t i = 0; i < FTarget.DocumentCount(); ++i) {
        if (!FTarget.IsMain(i))
            continue;
        SendToAppLog(u"m_DataToUSClick przed fc.CalcManager.BeginCalc");
        // The same text from several documents is listed once, in the order of its first
        // appearance.
        if (auto error = FTarget.RecalculateForSending(i))
            if (std::find(errors.begin(), errors.end(), *error) == errors.end())
                errors.push_back(*error);
        SendToAppLog(u"m_DataToUSClick po fc.CalcManager.EndCalc");
        FTarget.SetModified(modified);
        ++documents;
        if (!checkAnnexLimits(i))
            return;
    }
    // A set with no main document has nothing to send and ends here without a message.
    if (documents == 0)
        return;
    // Yes goes back to the errors.
    if (!errors.empty() && uiServices().questionYesNo(u"UWAGA!", ErrorListQuestion(errors)))
        return;
    if (!saveFirst())
        return;
    SendToAppLog(u"m_DataToUSClick przed VimoUtilsGlobalRec.GetSendToEDeklaracje");
    ComPtr<efiling::ICustomSendToEDeklaracje> sender = FTarget.Sender();
    if (!sender)
        return;
    SendToAppLog(u"m_DataToUSClick przed vROda.SetUPOPrint(Self)");
    // All three are set before any form is added, because amounts, receipts and results come back
    // through them while the sender works.
    sender->SetUPOPrint(this);
    sender->SetGetKwotaPop(this);
    sender->SetOnSaveData(this);
    SendToAppLog(u"m_DataToUSClick po vROda.SetOnSaveData(Self)");
    const bool goOn = addForms(*sender);
    if (goOn) {
        SendToAppLog(u"m_DataToUSClick przed vROda.SendToEDeklaracje(Handle)");
        sender->SendToEDeklaracje(FTarget.WindowHandle());
        SendToAppLog(u"m_DataToUSClick po vROda.SendToEDeklaracje(Handle)");
        if (auto error = lastError(*sender)) {
            // Without a usable sending library nothing left the program: say what to do.
            if (error->code == kNoSendingLibrary || error->code == kNoSendingInterface)
                error->text += kEFilingElsewhere;
            uiServices().message(u"Wystąpił błąd!", error->text, UiServices::Icon::Error);
        }
    }
    // The sender must not call back into a window that has moved on.
    sender->SetUPOPrint(nullptr);
    sender->SetGetKwotaPop(nullptr);
    sender->SetOnSaveData(nullptr);
    // Checked only after the callbacks are taken back, so the cancelled path releases them too.
    // Nothing was sent, so there is nothing to recalculate or save.
    if (!goOn)
        return;
    FTarget.RecalculateAfterSending();
    // Saved after the recalculation, so the file also holds what the results changed.
    FTarget.Save();
}

// Matches the form by its tag, since the sender knows engine forms and not document indexes. Each
// result is saved at once, so it is on disk even if a later step of the sending fails.
void TEFilingCommand::OnSaveData(efiling::ICustomSendToEDeklaracje* Sender,
                                 dti::IDataTransferForm* Form, const char16_t* Data) {
    if (!Sender || !Form)
        return;
    const uint16_t tag = FTarget.TagOf(Form);
    BstrHolder status(Sender->rOdaStatus(Form));
    // No status means no result yet, and the stored field keeps its former data.
    if (status.view().empty())
        return;
    bool changed = false;
    for (int32_t i = 0; i < FTarget.DocumentCount(); ++i) {
        if (!FTarget.HasFormCalculator(i) || FTarget.TagOf(FTarget.EngineForm(i)) != tag)
            continue;
        // The reference number is taken over with status 200 only, while the data is stored for
        // any status that is not empty.
        if (status.view() == u"200") {
            BstrHolder nrRef(Sender->rOdaNrRef(Form));
            FTarget.SetReferenceNumber(i, nrRef.view());
        }
        FTarget.SetHiddenField(i, kStatusField, bstrView(Data));
        changed = true;
    }
    if (changed)
        FTarget.Save();
}

// When no chooser is set or it returns nothing, the amount is not written and the caller keeps its
// own value.
void TEFilingCommand::GetKwota(uint64_t, int64_t* Kwota) {
    if (!Kwota || !OnChooseAmount)
        return;
    if (auto amount = OnChooseAmount())
        *Kwota = *amount;
}

void TEFilingCommand::UPOPrint(uint64_t, const char16_t* Status, const char16_t* XML,
                               const char16_t* UPO) {
    // A receipt is printed for status 200 only; any other status is passed over without a message.
    if (bstrView(Status) != u"200" || !OnPrintReceipt)
        return;
    OnPrintReceipt(Text(XML), Text(UPO));
}

} // namespace vimo::app
