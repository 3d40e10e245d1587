/*
 * Binds annex lists to the person they belong to and passes the gathering of saved annex elements
 * on to the shared collector. A list either copies the person from its nearest person-bound
 * ancestor or is given one outright, and then answers for that person itself through IKogoDane.
 */
#include "engine/core/YearBases.h"

#include "engine/core/AnnexCollector.h"
#include "platform/PolishError.h"

#include <pugixml.hpp>

namespace vimo {

void TFormularzKogoData::CollectZalacznikNodes(const pugi::xml_node& ANode,
                                               std::vector<pugi::xml_node>& AList) {
    // The vimo:: prefix is needed: without it the name would find this member and call itself
    // without end.
    vimo::CollectZalacznikNodes(ANode, AList);
}

void TZalacznikKogoData::CollectZalacznikNodes(const pugi::xml_node& ANode,
                                               std::vector<pugi::xml_node>& AList) {
    vimo::CollectZalacznikNodes(ANode, AList);
}

TFormulDataListKogoData::TFormulDataListKogoData(TFormNode* AParent, bool AEnabled,
                                                 std::u16string ACaption)
    : TFormulDataList(AParent, AEnabled, std::move(ACaption)) {
    auto* owner = dynamic_cast<IKogoDane*>(FindSupportingParent(this, IID_IKogoDane));
    // A null result of the search also ends here, since dynamic_cast of a null pointer gives null.
    if (!owner)
        throw PolishError(u"Nie odnaleziono obiektu przeznaczenie IKogoDane");
    FKogoDane = owner->GetKogoDane();
}

TFormulDataListKogoData::TFormulDataListKogoData(TFormNode* AParent, bool AEnable,
                                                 std::u16string ACaption, bool APodatnikOnForm,
                                                 TKogoDane AKogoDane)
    : TFormulDataList(AParent, AEnable, std::move(ACaption)), FKogoDane(AKogoDane),
      FPodatnikOnForm(APodatnikOnForm) {}

HRESULT TFormulDataListKogoData::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    if (iid == IID_IKogoDane) {
        *obj = static_cast<IKogoDane*>(this);
        _AddRef();
        return S_OK;
    }
    return TFormulDataList::QueryInterface(iid, obj);
}

} // namespace vimo
