#include "engine/forms/pitskala/PITSkalaChoices.h"

#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

void TPITSkala_CzymJestem::InitializeChilds() {
    TPFEnum::InitializeChilds();
    JestemPIT37 = AddEnum<TJestemPIT37>();
    JestemPIT37->SetCaption(u"PIT-37");
    JestemPIT36 = AddEnum<TJestemPIT36>();
    JestemPIT36->SetCaption(u"PIT-36");
}

void TPITSkala_CzymJestem::SetValue(uint8_t Value) {
    TPFEnum::SetValue(Value);
    auto* form = FindParent<TPITSkala>();
    if (form && form->MaOdlozoneCzesci() && JestemPIT36 && Value == IndexOfItem(JestemPIT36))
        form->WybranoCzesciPIT36();
    if (form && form->PITSkala_AktualizacjaPolPIT36PIT37)
        form->PITSkala_AktualizacjaPolPIT36PIT37->AktualizacjaPolPIT36PIT37();
}

void TPITSkala_CzymJestem::SetEmpty(bool Value) {
    TPFEnum::SetEmpty(Value);
    // A return with no kind chosen is a PIT-36 to the switch of its parts.
    if (Value)
        if (auto* form = FindParent<TPITSkala>(); form && form->MaOdlozoneCzesci())
            form->WybranoCzesciPIT36();
}

void TPIT36PIT37_SposOpodatkowania::InitializeChilds() {
    TPFEnum::InitializeChilds();
    OpodatkowIndywidualne = AddEnum<TOpodatkowIndywidualne>();
    OpodatkowIndywidualne->SetCaption(u"OpodatkowIndywidualne");
    OpodatkowWspolnieZMalzonkiemZyjacym = AddEnum<TOpodatkowWspolnieZMalzonkiemZyjacym>();
    OpodatkowWspolnieZMalzonkiemZyjacym->SetCaption(u"OpodatkowWspolnieZMalzonkiemZyjacym");
    OpodatkowWspolnieZMalzonkiemZmarlym = AddEnum<TOpodatkowWspolnieZMalzonkiemZmarlym>();
    OpodatkowWspolnieZMalzonkiemZmarlym->SetCaption(u"OpodatkowWspolnieZMalzonkiemZmarlym");
    OpodatkowJakoOsSamotnieWychowDzieci = AddEnum<TOpodatkowJakoOsSamotnieWychowDzieci>();
    OpodatkowJakoOsSamotnieWychowDzieci->SetCaption(u"OpodatkowJakoOsSamotnieWychowDzieci");
}

bool TPIT36PIT37_SposOpodatkowania::Wspolnie() {
    if (Empty())
        return false;
    return OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
           OpodatkowWspolnieZMalzonkiemZmarlym->Value();
}

} // namespace vimo
