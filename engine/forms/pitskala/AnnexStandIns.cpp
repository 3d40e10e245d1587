#include "engine/forms/pitskala/AnnexStandIns.h"

namespace vimo {

TKwota2Nieujemna* TZalacznikStandIn::Kwota(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TKwota2Nieujemna>(true, std::move(ACaption));
}

TSekcjaZalacznika* TZalacznikStandIn::Sekcja(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TSekcjaZalacznika>(true, std::move(ACaption));
}

void TPITZ::InitializeChilds() {
    TZalacznikStandIn::InitializeChilds();
    PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = Sekcja(this);
    auto* a = Sekcja(PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej);
    PITZ_LacznyPrzych = Kwota(a);
    PITZ_ppKrajLacznyPrzych = Kwota(PITZ_LacznyPrzych);
    PITZ_LaczneKoszty = Kwota(a);
    PITZ_ppKrajLaczneKoszty = Kwota(PITZ_LaczneKoszty);
    PITZ_LacznyDochod = Kwota(a);
    PITZ_LacznaStrata = Kwota(a);
    PITZ_LacznyDochodObjetyZwolnieniem = Kwota(a);
    PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = Sekcja(this);
    auto* f = Sekcja(PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy);
    PITZ_LacznyPrzychArt44Ust7f = Kwota(f);
    PITZ_ppKrajLacznyPrzychArt44Ust7f = Kwota(PITZ_LacznyPrzychArt44Ust7f);
    PITZ_LaczneKosztyArt44Ust7f = Kwota(f);
    PITZ_ppKrajLaczneKosztyArt44Ust7f = Kwota(PITZ_LaczneKosztyArt44Ust7f);
    PITZ_LacznyDochodArt44Ust7f = Kwota(f);
    PITZ_LacznaStrataArt44Ust7f = Kwota(f);
}

#define VIMO_PITSKALA_ANNEX_ADD(ListName, AddName, AnnexClass, Caption)                            \
    AnnexClass* ListName::AddName() {                                                              \
        return CreateItem<AnnexClass>(true, std::u16string(Caption));                              \
    }
VIMO_PITSKALA_ANNEX_ADD(TVimoZ, AddPITZ, TPITZ, u"PIT/Z")
#undef VIMO_PITSKALA_ANNEX_ADD

} // namespace vimo
