/*
 * Fills in and checks a person's identification on a form: the tax identifier with its strike-out
 * boxes, names, birth date and, in one variant, the address. In the calculation pass the concrete
 * blocks derive defaults from the identifier, ticking the boxes and taking the birth date from a
 * PESEL; in the check pass they attach messages to the fields. The decisions about the identifier
 * are made by rule functions that get a plain set of facts, and the nodes here gather those facts
 * and carry out the answer. Children exist only after InitializeChilds, which has to run before
 * the other steps.
 */
#include "engine/core/IdentificationFields.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/RuleHelpers.h"

#include <cmath>

namespace vimo {

namespace {

// Used for data that is missing, which is reported as a low error and only while identification
// messages are on for the node. Wrong data is reported with AddErr directly, past this switch.
void AddIdentMessage(TFormNode* ANode, const TUserMsg& AMessage) {
    if (IdentificationMessagesOn(ANode))
        ANode->AddErr(errLow, AMessage);
}

} // namespace

// ---- fields ----

void TNumerIdentyfikacyjny::DoCalculate() {
    TPFTekst240::DoCalculate();
    // Decided anew in each calculation, after the base has done its part, so the field joins or
    // leaves synchronisation as the form's state changes.
    SetSynchronization(IdentifierSyncOn(this));
}
std::u16string TNumerIdentyfikacyjny::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TNumerIdentyfikacyjny::SynchroTypes() {
    // PerformChange looks for this key inside the text of each registered partner, so fields that
    // should share a value have to answer the same key.
    return std::u16string(SynchroKey::NumerIdentyfikacyjny);
}

void TPierwszeImie::DoCalculate() {
    TPFTekst240::DoCalculate();
    // The first name passes true here; the surname and the birth date ask the same question with
    // false.
    SetSynchronization(NameSyncOn(this, true));
}
std::u16string TPierwszeImie::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TPierwszeImie::SynchroTypes() {
    return std::u16string(SynchroKey::PierwszeImie);
}

void TNazwisko::DoCalculate() {
    TPFTekst240::DoCalculate();
    SetSynchronization(NameSyncOn(this, false));
}
std::u16string TNazwisko::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TNazwisko::SynchroTypes() {
    return std::u16string(SynchroKey::Nazwisko);
}

void TDataUrodzenia::DoCalculate() {
    TPFData::DoCalculate();
    SetSynchronization(NameSyncOn(this, false));
}
std::u16string TDataUrodzenia::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TDataUrodzenia::SynchroTypes() {
    return std::u16string(SynchroKey::DataUrodzenia);
}

// ---- identifier block ----

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::InitializeChilds() {
    // The boxes are created enabled, in step with FSkresleniaEnabled, although neither identifier
    // is allowed yet. The first SetNIPEnabled or SetPESELEnabled brings them into line.
    TFormNode::InitializeChilds();
    NumerIdentyfikacyjnyOsobyFizycznej =
        CreateChild<TNumerIdentyfikacyjny>(true, u"Identyfikator podatkowy NIP / numer PESEL");
    SkreslenieNIP = CreateChild<TSkreslenieNIP>(true, u"Skreśl: \"NIP\"");
    SkresleniePESEL = CreateChild<TSkresleniePESEL>(true, u"Skreśl: \"numer PESEL\"");
}

// A caption of the node's own wins; otherwise the text follows the allowed identifiers. The flags
// are read as they stand, without PrepareRead, which the public getters call first. With neither
// identifier allowed the caption stays empty.
std::u16string TCustomNumerIdenyfikacyjnyOsobyFizycznej::GetCaption() const {
    auto c = TFormNode::GetCaption();
    if (!c.empty())
        return c;
    if (FNIPEnabled && FPESELEnabled)
        return u"Numer podatkowy NIP / numer PESEL";
    if (FNIPEnabled)
        return u"Numer podatkowy NIP";
    if (FPESELEnabled)
        return u"Numer PESEL";
    return c;
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::NIPEnabled() {
    PrepareRead();
    return FNIPEnabled;
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::PESELEnabled() {
    PrepareRead();
    return FPESELEnabled;
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetNIPEnabled(bool Value) {
    SetEnabledFlag(FNIPEnabled, Value);
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetPESELEnabled(bool Value) {
    SetEnabledFlag(FPESELEnabled, Value);
}

// Common path of both setters; AFlag is one of the two member flags. The boxes make sense only
// where there is a choice to strike out: allowing NIP alone turns them off, allowing PESEL as well
// turns them on. InitializeChilds must have run, as the boxes are used without a null test.
void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetEnabledFlag(bool& AFlag, bool Value) {
    // The check pass may not change values, so a write made during it is dropped.
    if (InCheckCalculation())
        return;
    const bool changed = AFlag != Value;
    // Assigned before FSkresleniaEnabled is worked out, which reads the same member through its
    // name. The comparison with the old value has to come earlier still.
    AFlag = Value;
    // Registered even when the value stays the same, with changed telling the two cases apart.
    RegisterWrite(changed, TWriteKind::wkValue);
    FSkresleniaEnabled = FNIPEnabled && FPESELEnabled;
    SkreslenieNIP->SetEnabled(FSkresleniaEnabled);
    SkresleniePESEL->SetEnabled(FSkresleniaEnabled);
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetEnabled(bool Value) {
    TFormNode::SetEnabled(Value);
    // The boxes are still null if this is called before InitializeChilds. When the block is being
    // disabled, they are left as the base call leaves them.
    if (!Value || !SkreslenieNIP || !SkresleniePESEL)
        return;
    // After the base call, so that the boxes' own state has the last word when the block is
    // enabled again.
    SkreslenieNIP->SetEnabled(FSkresleniaEnabled);
    SkresleniePESEL->SetEnabled(FSkresleniaEnabled);
}

// Judges the shape only; whether the number is a valid NIP is a separate question, answered by
// CheckNIP in Facts.
bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::IsNIP() {
    PrepareRead();
    return IdentifierKind(NumerIdentyfikacyjnyOsobyFizycznej->Value()) == TIdentifierKind::NipShape;
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::IsPESEL() {
    PrepareRead();
    return IdentifierKind(NumerIdentyfikacyjnyOsobyFizycznej->Value()) ==
           TIdentifierKind::PeselShape;
}

// False in one case only, NIP allowed and PESEL not. With neither flag set it is true, so a block
// whose identifiers were never configured still accepts a PESEL.
bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::PeselAllowed() {
    return PESELEnabled() || !NIPEnabled();
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::HoldsValidPesel() {
    return IsPESEL() && CheckPESEL(NumerIdentyfikacyjnyOsobyFizycznej->Value());
}

// Gathers what the identifier rules need, so that they can decide without touching nodes. The text
// is read once and all the tests judge that same copy.
IdentifierFacts TCustomNumerIdenyfikacyjnyOsobyFizycznej::Facts() {
    const std::u16string v = NumerIdentyfikacyjnyOsobyFizycznej->Value();
    IdentifierFacts f;
    f.nipEnabled = FNIPEnabled;
    f.peselEnabled = FPESELEnabled;
    f.empty = v.empty();
    f.nipFormat = IsNIPFormat(v);
    f.peselFormat = IsPESELFormat(v);
    f.nipValid = CheckNIP(v);
    f.peselValid = CheckPESEL(v);
    f.nipStruck = SkreslenieNIP->Value();
    f.peselStruck = SkresleniePESEL->Value();
    return f;
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetDefaultSkreslenia() {
    const IdentifierFacts facts = Facts();
    // An unanswered box becomes nullopt, which keeps it apart from a box answered with false; the
    // rule can then tell a missing answer from a given one.
    auto current = [](TPFLogiczne* AFlag) -> std::optional<bool> {
        if (AFlag->Empty())
            return std::nullopt;
        return AFlag->Value();
    };
    const StrikeOuts before{current(SkreslenieNIP), current(SkresleniePESEL)};
    const StrikeOuts after = defaultStrikeOuts(facts, before);
    // Written only when the rule has an answer and it differs from the present one. Empty before
    // and true after is written; true before and nullopt after leaves the box alone, so the rule
    // can't clear an answer here.
    if (after.nip != before.nip && after.nip)
        SkreslenieNIP->SetValue(*after.nip);
    if (after.pesel != before.pesel && after.pesel)
        SkresleniePESEL->SetValue(*after.pesel);
    // The boxes stay the user's answers even when the rule ticked them.
    SkreslenieNIP->SetIsResultField(false);
    SkresleniePESEL->SetIsResultField(false);
}

// The rule yields a single finding, so at most one message is added per check. It goes to the
// identifier field even when a strike-out box is at odds with it. A new finding needs its own case
// here, or it would pass without a message.
void TCustomNumerIdenyfikacyjnyOsobyFizycznej::CheckNumerIdentyfikacyjny() {
    const IdentifierFinding finding = checkIdentifier(Facts());
    auto* field = NumerIdentyfikacyjnyOsobyFizycznej;
    // The field's number on the form, which fills the %s of messages that name the position.
    const TFormatArgs position{field->NumerPola()};
    switch (finding) {
    case IdentifierFinding::None:
        return;
    case IdentifierFinding::BadNip:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoBlednyNIP));
        return;
    case IdentifierFinding::PeselWhereNip:
        // Two wordings of one message: the first names the position through %s, the second does
        // without it.
        field->AddErr(errMid,
                      TUserMsg{u"W poz. %s wpisano numer PESEL, a w tym formularzu "
                               u"identyfikatorem podatkowym jest NIP.",
                               u"Wpisano numer PESEL, a w tym formularzu identyfikatorem "
                               u"podatkowym jest NIP."},
                      position);
        return;
    case IdentifierFinding::NipStruckButNip:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::PrzekreslonoNIPChociazWpisanoNIP),
                      position);
        return;
    case IdentifierFinding::BadPesel:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoBlednyPESEL));
        return;
    case IdentifierFinding::PeselStruckButPesel:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::PrzekreslonoPESELChociazWpisanoPESEL),
                      position);
        return;
    case IdentifierFinding::NotRecognised:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::IdentyfikatorNieRozpoznany));
        return;
    case IdentifierFinding::BothStruck:
        field->AddErr(errMid, UserMsgCore(komunikat_ogolny::IdentyfikatorISkreslonoObaNapisy));
        return;
    // From here on the identifier is missing rather than wrong, hence the low, switchable message.
    case IdentifierFinding::MissingNipOrPesel:
        AddIdentMessage(field, UserMsgCore(komunikat_ogolny::NiePodanoNIPLubPESEL));
        return;
    case IdentifierFinding::MissingNip:
        AddIdentMessage(field, UserMsgCore(komunikat_ogolny::NiePodanoNIP));
        return;
    case IdentifierFinding::MissingPesel:
        AddIdentMessage(field, UserMsgObliczen(komunikat_obliczen::NiePodanoPESEL));
        return;
    }
}

// ---- identification block ----

void TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds() {
    // Creates the general identifier node without choosing what it allows; that is left to
    // SetNIPEnabled and SetPESELEnabled.
    TFormulKogoData::InitializeChilds();
    NrIdent = CreateChild<TCustomNumerIdenyfikacyjnyOsobyFizycznej>(
        true, u"Numer identyfikacji podatkowej");
    PierwszeImie = CreateChild<TPierwszeImie>(true, u"Pierwsze imię");
    Nazwisko = CreateChild<TNazwisko>(true, u"Nazwisko");
    DataUrodzenia = CreateChild<TDataUrodzenia>(true, u"Data urodzenia");
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckNazwisko() {
    if (Nazwisko->Empty())
        AddIdentMessage(Nazwisko, UserMsgCore(komunikat_ogolny::NiePodanoNazwiska));
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckPierwszeImie() {
    if (PierwszeImie->Empty())
        AddIdentMessage(PierwszeImie, UserMsgCore(komunikat_ogolny::NiePodanoPierwszegoImienia));
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckDataUrodzenia() {
    // The date is examined only when all errors are asked for; the names are checked without this
    // condition.
    if (!DataUrodzenia->Enabled() || !CheckAllErrors())
        return;
    if (DataUrodzenia->Empty()) {
        // An empty date is no disagreement with the PESEL: only its absence is reported.
        AddIdentMessage(DataUrodzenia, UserMsgCore(komunikat_ogolny::NiePodanoDatyUrodzenia));
        return;
    }
    // Comparing makes sense only with a PESEL that is allowed here and passes its check, since the
    // birth date is worked out from its digits. A faulty number is reported by
    // CheckNumerIdentyfikacyjny instead.
    if (!NrIdent->PeselAllowed() || !NrIdent->HoldsValidPesel())
        return;
    const double fromPesel = PESELToBirthDate(NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Value());
    // Whole days are compared, so a fraction in either value is no disagreement: 30000.0 and
    // 30000.75 count as the same date.
    if (std::trunc(fromPesel) == std::trunc(DataUrodzenia->Value()))
        return;
    // A low error on the date field, though its text points to the position of the identifier,
    // where the other half of the conflict stands.
    DataUrodzenia->AddErr(errLow, UserMsgCore(komunikat_ogolny::DataUrodzeniaNiezgodnaZPESEL),
                          TFormatArgs{NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->NumerPola()});
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::SetDefaultDataUrodzenia() {
    if (!NrIdent->PeselAllowed() || !NrIdent->IsPESEL())
        return;
    // Only an empty and unlocked date is filled. A date already there stays when the PESEL is
    // changed later, and CheckDataUrodzenia then reports the difference.
    if (!DataUrodzenia->Empty() || DataUrodzenia->CalcLock() || DataUrodzenia->ShortLock())
        return;
    const auto pesel = NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Value();
    // IsPESEL vouched for the shape alone; without this test a mistyped number would yield a birth
    // date.
    if (!CheckPESEL(pesel))
        return;
    DataUrodzenia->SetValue(PESELToBirthDate(pesel));
    // Taken from the PESEL, the date counts as the user's answer, which the user may change.
    DataUrodzenia->SetIsResultField(false);
}

// Calls virtual steps, so a derived block can replace either default without repeating the
// sequence.
void TCustomDaneIdentyfikacyjneOsobyFizycznej::CalculateIdentification() {
    NrIdent->SetDefaultSkreslenia();
    SetDefaultDataUrodzenia();
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckIdentification() {
    NrIdent->CheckNumerIdentyfikacyjny();
    CheckNazwisko();
    CheckPierwszeImie();
    CheckDataUrodzenia();
}

// The TCustom base only offers the steps; running them is up to the concrete blocks. The base
// calculation goes first.
void TDaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
    CalculateIdentification();
}

void TDaneIdentyfikacyjneOsobyFizycznej::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckErrors();
    CheckIdentification();
}

// Adds the address after the identification children, which the base call creates.
void TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::InitializeChilds() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds();
    AdresZamieszkania = CreateChild<TAdresZKrajem>(true, u"Adres z krajem");
}

// This block descends from the TCustom variant, not from TDaneIdentyfikacyjneOsobyFizycznej, so
// the calls to the identification steps are repeated here. A change to the sequence in one
// concrete block has to be made in the other too.
void TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate();
    CalculateIdentification();
}

void TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::CheckErrors();
    CheckIdentification();
    auto* a = AdresZamieszkania;
    // This list settles which address checks the block asks for and in what order; they come after
    // the identification checks.
    a->CheckWojewodztwo();
    a->CheckPowiat();
    a->CheckGmina();
    a->CheckPoczta();
    a->CheckKodPocztowy();
    a->CheckKraj();
    a->CheckNrDomu();
    a->CheckMiejscowosc();
}

} // namespace vimo
