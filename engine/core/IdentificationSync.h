#pragma once

// What the identification, address and tax-office fields of the forms share: the person key
// of a field for the cross-form synchronisation, the switches that decide on which forms a
// field takes part in it, the test for identification messages, and the catalogue lookup of
// their texts.

#include "engine/core/FormNode.h"

#include <string>
#include <string_view>

namespace vimo {

class TFormNode;
class TCustomZestawFormularzy;

// Synchronisation types of the identification, address and tax-office data.
namespace SynchroKey {
inline constexpr std::u16string_view NumerIdentyfikacyjny =
    u"{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}";
inline constexpr std::u16string_view Nazwisko = u"{7BB816B3-1D2C-4AD2-9CE2-15B79C4213ED}";
inline constexpr std::u16string_view PierwszeImie = u"{3A7141AC-7675-434A-B02A-EC5D7AEBC60C}";
inline constexpr std::u16string_view DataUrodzenia = u"{5B53E886-61D7-4BAA-886A-196FE08CF2B0}";
inline constexpr std::u16string_view Kraj = u"{98E123B5-BBBB-4812-B230-A115CDC4965A}";
inline constexpr std::u16string_view Wojewodztwo = u"{51334286-E585-4BAC-9BD0-759E8D10861F}";
inline constexpr std::u16string_view Powiat = u"{CFD2E41A-0D9E-46C6-BD63-502BDB428FBA}";
inline constexpr std::u16string_view Gmina = u"{D9BE93AD-C1F0-4C73-81A6-7760B1F73E1E}";
inline constexpr std::u16string_view Ulica = u"{0894A53D-1F0F-40A1-8550-6E510061BFD7}";
inline constexpr std::u16string_view NrDomu = u"{5A026AF0-9F8D-4A5E-8CD6-19B98A47EA6A}";
inline constexpr std::u16string_view NrLokalu = u"{561288F0-79E2-4672-AC68-3120C0CEDDF5}";
inline constexpr std::u16string_view Miejscowosc = u"{B26A2B27-BE7F-4E78-9A0C-B2F554968A9C}";
inline constexpr std::u16string_view KodPocztowy = u"{A8B2112B-40CC-49BA-8CAC-25D271CBF24D}";
inline constexpr std::u16string_view Poczta = u"{B8BA2493-BF8F-498C-833E-E67A8108AECC}";
inline constexpr std::u16string_view UrzadSkarbowy = u"{6163B8DE-9B33-4EB4-A01A-8DB7D4F1961A}";
inline constexpr std::u16string_view SkreslenieNIP = u"{17D9CF06-4D29-4D9E-AFC2-DC4EA5A76ABE}";
inline constexpr std::u16string_view SkresleniePESEL = u"{9DAE5DEF-7C03-451B-ADDE-823F85C66AF2}";
} // namespace SynchroKey

// The node when it is a form (or annex, or list) of class T, else nullptr. Forms are told by
// their class names: the form families live in libraries that the core does not link.
template <class T> T* FormOfClass(TFormNode* ANode) {
    return ANode && ANode->ClassName() == T::StaticClassName ? static_cast<T*>(ANode) : nullptr;
}

// The key of the person of the nearest person-bound ancestor of ANode; '' when there is none.
std::u16string PersonContextKey(const TFormNode* ANode);

// Identification messages are reported only while all errors are checked and the set has
// them switched on.
bool IdentificationMessagesOn(TFormNode* ANode);

// The enclosing set of forms, nullptr outside one.
TCustomZestawFormularzy* EnclosingSet(const TFormNode* ANode);
// The set has the joint settlement of spouses chosen.
bool JointSettlement(const TFormNode* ANode);

// Synchronisation switches of the form-side fields; each answers the flag for AField given
// its present flag (some forms leave it as it is).
bool AddressSyncOn(TFormNode* AField, bool APitCfcRule);
bool NameSyncOn(TFormNode* AField, bool AOnPit11);
bool IdentifierSyncOn(TFormNode* AField);
bool TaxOfficeSyncOn(TFormNode* AField);

} // namespace vimo
