#include "desktop/formdoc/view/FormulErrPanel.h"

#include "desktop/formdoc/model/ErrorList.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace vimo::formdoc {

using namespace widgets;

namespace {

// The relay registered as "FormulErrProc": the document window's hook opens the entry's place.
void relayFormulErrProc(void* sender, const std::u16string& id, TErrorProcAction action,
                        const TArrayParams& params) {
    FormulErrProc(sender, id, action == epa_Verification,
                  params.empty() ? TVariant{} : params.front());
}

zoq::TVariant objectParam(const void* p) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(p));
}

} // namespace

// The list shows a code by the one table of the model (ErrorWeight), whose weights are the
// list's own severities under the same names.
static_assert(static_cast<int>(formdoc::emt_Info) == static_cast<int>(widgets::emt_Info) &&
              static_cast<int>(formdoc::emt_Low) == static_cast<int>(widgets::emt_Low) &&
              static_cast<int>(formdoc::emt_Mid) == static_cast<int>(widgets::emt_Mid) &&
              static_cast<int>(formdoc::emt_High) == static_cast<int>(widgets::emt_High));

widgets::TErrorMsgType FormulErrorMsgType(int32_t code) {
    return static_cast<widgets::TErrorMsgType>(ErrorWeight(static_cast<TFormulError>(code & 0x7F)));
}

TFormulErrPanel::TFormulErrPanel(QWidget* AOwner)
    : TErrPanel(AOwner), DataLink(std::make_unique<TDataLink>()) {
    // One entry serves every panel: registering per panel would grow the registry for good.
    if (GetErrorProcId(relayFormulErrProc).empty())
        RegisterErrorProc(relayFormulErrProc, u"FormulErrProc");
    Timer1.OnTimer = [this] {
        Timer1.Stop();
        UpdateErrors();
    };
    DataLink->OnDataChange = [this](TDataLink*) { Timer1.Start(); };
}

TFormulErrPanel::~TFormulErrPanel() {
    if (Data)
        Data->RemoveDataLink(DataLink.get());
}

void TFormulErrPanel::SetFormulData(TFormulData* d) {
    if (d == Data)
        return;
    if (Data)
        Data->RemoveDataLink(DataLink.get());
    Data = d;
    if (Data)
        Data->AddDataLink(DataLink.get());
}

void TFormulErrPanel::UpdateErrors() {
    TErrListBox& box = *ErrListBox();
    box.BeginUpdate();
    box.Clear();
    auto end = ScopeGuard([this, &box] {
        box.EndUpdate();
        UpdateButtons();
    });
    if (Data) {
        listDocument(Data, {});
        for (int32_t i = 0; i < Data->MainDataCount(); ++i) {
            TFormulData* main = Data->MainData(i);
            listDocument(main, main->GetShortCaption(true));
            for (int32_t j = 0; j < main->SubDataCount(); ++j)
                if (main->SubData(j) != Data)
                    listDocument(main->SubData(j), main->SubData(j)->GetShortCaption(true));
        }
        for (int32_t i = 0; i < Data->SubDataCount(); ++i)
            listDocument(Data->SubData(i), Data->SubData(i)->GetShortCaption(true));
        for (int32_t i = 0; i < Data->LinkedDataCount(); ++i)
            listDocument(Data->LinkedData(i), Data->LinkedData(i)->GetShortCaption(true));
    }
}

void TFormulErrPanel::listDocument(TFormulData* d, std::u16string caption) {
    if (!d)
        return;
    if (!caption.empty())
        caption = u"[" + caption + u"]";
    TErrListBox& box = *ErrListBox();
    for (int32_t i = 0; i < d->Err.Count(); ++i) {
        const TErrorRec& e = d->Err.Error(i);
        if (e.err == fe_none)
            continue;
        box.AddErr(d->ID() + u"_" + IntToText(i), caption + u" " + e.errTx,
                   FormulErrorMsgType(e.err), relayFormulErrProc, {objectParam(d), objectParam(d)});
    }
    // A square of a choice ("10" with its boxes) is reported under its position's number, not
    // under the box's own label.
    const auto position = [](const TFormulField* f) -> std::u16string {
        return f->SubSymbol().empty() ? f->ExtSymbol() : f->Symbol();
    };
    std::vector<TFormulField*> fields;
    size_t longest = 0;
    for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
        TFormulField* f = d->FieldList.FormulField(i);
        if (f->Error() == fe_none && f->ExtErrors.Count() == 0)
            continue;
        fields.push_back(f);
        const TFormulField* owner = f->MainField() ? f->MainField() : f;
        longest = std::max({longest, owner->ExtSymbol().size(), position(f).size()});
    }
    // Keys padded on the left to one length sort position numbers by value.
    std::vector<std::pair<std::u16string, TFormulField*>> sorted;
    for (TFormulField* f : fields) {
        std::u16string key = position(f);
        if (key.size() < longest)
            key.insert(0, longest - key.size(), u' ');
        sorted.emplace_back(key, f);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return CompareNoCase(a.first, b.first) < 0;
    });
    for (const auto& [key, f] : sorted) {
        const std::u16string id = d->ID() + u"/" + f->LongSymbol() + u"/";
        const std::u16string label = caption + u"(Poz." + position(f) + u") ";
        const std::u16string ownText = f->ErrorText();
        if (f->Error() != fe_none)
            box.AddErr(id, label + ownText, FormulErrorMsgType(f->Error()), relayFormulErrProc,
                       {objectParam(f), objectParam(f)});
        for (int32_t j = 0; j < f->ExtErrors.Count(); ++j) {
            const TErrorRec& e = f->ExtErrors.Error(j);
            if (e.errTx == ownText)
                continue;
            box.AddErr(id + IntToText(j + 1), label + e.errTx, FormulErrorMsgType(e.err),
                       relayFormulErrProc, {objectParam(f), objectParam(f)});
        }
    }
}

} // namespace vimo::formdoc
