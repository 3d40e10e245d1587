#include "desktop/formdoc/view/FormulErrPanel.h"

#include "desktop/formdoc/model/DocumentMessages.h"
#include "desktop/formdoc/model/ErrorList.h"
#include "platform/ScopeGuard.h"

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
    for (const TListedMessage& m : ListedMessagesOf(Data)) {
        const void* place = m.Field ? static_cast<const void*>(m.Field) : m.Document;
        box.AddErr(m.Id, m.Text, static_cast<widgets::TErrorMsgType>(m.Weight), relayFormulErrProc,
                   {objectParam(place), objectParam(place)});
    }
}

} // namespace vimo::formdoc
