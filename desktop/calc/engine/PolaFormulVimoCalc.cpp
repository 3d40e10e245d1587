#include "desktop/calc/engine/PolaFormulVimoCalc.h"

#include "base/program/AppLog.h"
#include "base/text/DateText.h"
#include "base/text/NumberFormat.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/HelpTexts.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/engine/SymbolsMet.h"
#include "desktop/formdoc/model/ReadRoundingNotes.h"
#include "engine/transfer/include/ValueNotEqualMessages.h"
#include "platform/AmountRange.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <map>
#include <string>

namespace vimo::calc {

using namespace dti;

namespace {

std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// The engine's text held for the statement that reads it: a symbol looked up or a value
// compared needs no string of its own.
BstrHolder held(BSTR b) noexcept {
    return BstrHolder(b);
}

ComPtr<IDataTransferItem> itemAt(IDataTransferForm* form, int32_t i) {
    return ComPtr<IDataTransferItem>::attach(form->GetItem(i));
}

// Each item's symbol and label, in the form's order, of the forms of sets as made, by what each
// form was made as (a few dozen forms at most in practice, and never more than this). The texts
// follow one another in one store; an item is where its symbol starts, where its label starts
// and where the label ends. A form made once in a process (the one set of most processes) only
// marks its kind as met: the labels are read into the store for the second.
struct TItemLabels {
    bool read = false;
    std::u16string texts;
    std::vector<std::array<uint32_t, 3>> items;
};
constexpr size_t kMostKeptItemLabels = 256;

std::map<std::u16string, TItemLabels>& keptItemLabels() {
    static std::map<std::u16string, TItemLabels> kept;
    return kept;
}

ComPtr<IDataTransferItem> itemOfNumber(IDataTransferForm* form, uint16_t nr) {
    return ComPtr<IDataTransferItem>::attach(form->FindItem(nr));
}

ComPtr<IDataTransferItem> itemOfAnalytic(IDataTransferForm* form, std::u16string_view path) {
    BstrHolder p(path);
    return ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(p.get()));
}

std::vector<uint16_t> calcNrPolList(IDataTransferForm* form) {
    return takeWordArray(form->GetCalcNrPolList());
}

// Field numbers met so far: the lists of a set run to hundreds of numbers each, so a search of
// the list for every number would be quadratic.
class TNumbersMet {
public:
    explicit TNumbersMet(const std::vector<uint16_t>& numbers) {
        for (uint16_t n : numbers)
            FMet.set(n);
    }
    bool Has(uint16_t n) const { return FMet.test(n); }
    // False when the number was met before.
    bool Add(uint16_t n) {
        if (FMet.test(n))
            return false;
        FMet.set(n);
        return true;
    }

private:
    std::bitset<65536> FMet;
};

void appendMissing(std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    TNumbersMet met(a);
    for (uint16_t n : b)
        if (met.Add(n))
            a.push_back(n);
}

TSetOfByte toEngineBits(const TBits& bits) {
    return DocumentBitsToEngine(bits);
}
TBits toDocumentBits(const TSetOfByte& bits) {
    return EngineBitsToDocument(bits);
}

formdoc::TFormulError kindOfWeight(TErrorWeight w, bool& known) {
    known = true;
    switch (w) {
    case err_Info:
        return formdoc::fe_UserTextError0;
    case err_Low:
        return formdoc::fe_UserTextError1;
    case err_Mid:
        return formdoc::fe_UserTextError2;
    case err_High:
        return formdoc::fe_UserTextError3;
    }
    known = false;
    return formdoc::fe_none;
}

// The sender of the engine's messages on fields: each check replaces them all, while the
// calculator's own marks (a value the engine did not take) stay until the next calculation.
constexpr std::u16string_view kEngineMessageSender = u"engine";
// A message of the last check on a value that a calculation has replaced since; it lives as
// long as the engine's messages do, and is not kept again when the field changes once more.
constexpr std::u16string_view kReplacedValueSender = u"engine-replaced";

// The engine's word for an amount past a field's range; it says nothing of the range, nor of
// the figure it did not take.
constexpr std::u16string_view kOutOfRangeMessage = u"Przekroczenie zakresu ilości znaków.";

// A whole number as a text field of one holds it: digits, a sign before them, blanks around.
bool wholeNumberText(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool fieldEmpty(TFormulField* f) {
    return f->ValueText().empty();
}

void clearValue(TFormulField* f) {
    f->SetValue(formdoc::TVariant());
}

TFormulField* bitsSource(TFormulField* f) {
    return f->BitsField() ? f->BitsField() : f;
}

bool itemEqualsField(IDataTransferItem* item, TFormulField* field) {
    switch (item->DataType()) {
    case dtt_Text:
        return held(item->GetAsString()).view() == field->ValueSys();
    case dtt_Integer:
        return item->GetAsInt() == field->AsNumber();
    case dtt_Float:
    case dtt_Currency: {
        bool equal = item->DataType() == dtt_Float ? item->GetAsFloat() == field->AsFloat()
                                                   : item->GetAsCurr() == field->AsCurrency();
        if (!equal)
            return false;
        bool zero =
            item->DataType() == dtt_Float ? item->GetAsFloat() == 0 : item->GetAsCurr() == 0;
        if (!zero)
            return true;
        // A typed 0 and an empty field are different values.
        return held(item->GetAsText()).view().empty() == fieldEmpty(field);
    }
    case dtt_DateTime:
        return item->GetAsDate() == field->AsDate();
    case dtt_Bits:
        return item->GetAsBits() == toEngineBits(bitsSource(field)->AsBits());
    default:
        return false;
    }
}

double today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// An integer item bound to a date field gives the field's year or month.
void readIntegerIntoDate(IDataTransferItem* item, TFormulField* field) {
    if (item->GetIsEmpty()) {
        clearValue(field);
        return;
    }
    const int32_t n = item->GetAsInt();
    const double date = field->AsDate();
    if (n == 0) {
        if (date != 0)
            clearValue(field);
        return;
    }
    std::u16string format = !field->DateFormatVisible.empty() ? field->DateFormatVisible.str()
                            : !field->DateFormat.empty()      ? field->DateFormat.str()
                            : field->FormulData               ? field->FormulData->DefDateFormat
                                                              : std::u16string(u"dd-MM-yyyy");
    const bool year = n > 12 || formdoc::UpperText(format).find(u"YY") != std::u16string::npos;
    auto rebuilt = [&](double from) -> double {
        int32_t y = 0, m = 0, d = 0;
        DecodeDate(from, y, m, d);
        if (year ? y == n : m == n)
            return from;
        return year ? EncodeDate(n, m, d) : EncodeDate(y, n, d);
    };
    double value;
    try {
        if (date == 0)
            throw PolishError(u"pusta data");
        value = rebuilt(date);
    } catch (const std::exception&) {
        try {
            value = rebuilt(today());
        } catch (const std::exception&) {
            return;
        }
    }
    if (value != date)
        field->SetAsDate(value);
}

// The rounding of an amount position of the engine, taken by its field: the step, whether it
// rounds up, and a position the engine cuts down (the 1% for a public benefit organisation, to
// ten grosze) cut by the field too.
void takeCurrencyRounding(TFormulField& field, IDataTransferCurr* c) {
    field.FloatRound = c->GetDigit();
    field.RoundToUp = c->GetRoundType() == rtUp;
    if (c->GetRoundType() == rtDown)
        field.TruncDec = true;
}

void readNumber(IDataTransferItem* item, TFormulField* field) {
    if (item->GetCalcLockByUser())
        return;
    const TDataTransferType type = item->DataType();
    if (type == dtt_Float || type == dtt_Currency) {
        const TGUID& iid = type == dtt_Float ? IID_IDataTransferFloat : IID_IDataTransferCurr;
        if (type == dtt_Float) {
            if (auto f = ComPtr<IDataTransferItem>(item).query<IDataTransferFloat>(iid)) {
                field->FloatRound = f->GetDigit();
                field->RoundToUp = f->GetRoundType() == rtUp;
            }
        } else if (auto c = ComPtr<IDataTransferItem>(item).query<IDataTransferCurr>(iid)) {
            takeCurrencyRounding(*field, c.get());
        }
    }
    if (item->GetIsEmpty()) {
        clearValue(field);
        return;
    }
    auto same = [&] {
        switch (type) {
        case dtt_Integer:
            return item->GetAsInt() == field->AsNumber();
        case dtt_Float:
            return item->GetAsFloat() == field->AsFloat();
        default:
            return item->GetAsCurr() == field->AsCurrency();
        }
    };
    if (item->ErrorCount() > 0 && same() && !fieldEmpty(field))
        return; // left as typed
    if (held(item->GetAsText()).view().empty()) {
        clearValue(field);
        return;
    }
    field->NullVisible = true;
    switch (type) {
    case dtt_Integer:
        // A text field (a year's comb) takes the digits as they are: grouping them would
        // write "2 016" into four cells.
        if (field->DataType == formdoc::dt_Text)
            field->SetValueSys(str(item->GetAsString()));
        else
            field->SetAsNumber(item->GetAsInt());
        break;
    case dtt_Float:
        field->SetAsFloat(item->GetAsFloat());
        break;
    default:
        field->SetAsCurrency(item->GetAsCurr());
        break;
    }
}

TEditFrameFactory& editFrameFactory() {
    static TEditFrameFactory f;
    return f;
}

} // namespace

TSetOfByte DocumentBitsToEngine(const TBits& bits) {
    TSetOfByte out;
    for (int i = 1; i <= 21; ++i)
        if (bits.test(static_cast<size_t>(i)))
            out.include(i - 1);
    return out;
}

TBits EngineBitsToDocument(const TSetOfByte& bits) {
    TBits out;
    for (int i = 0; i <= 20; ++i)
        if (bits.contains(i))
            out.set(static_cast<size_t>(i + 1));
    return out;
}

void SetEditFrameFactory(TEditFrameFactory factory) {
    editFrameFactory() = std::move(factory);
}

const TEditFrameFactory& CurrentEditFrameFactory() {
    return editFrameFactory();
}

int32_t AnnexIndexOfAlias(std::u16string_view alias) {
    size_t start = alias.size();
    while (start > 0 && alias[start - 1] >= u'0' && alias[start - 1] <= u'9')
        --start;
    if (start == alias.size() || start == 0 || alias[start - 1] != u'Z')
        return 0;
    int32_t n = 0;
    for (size_t i = start; i < alias.size(); ++i) {
        n = n * 10 + (alias[i] - u'0');
        if (n > 100000)
            return 0;
    }
    return n - 1;
}

// ---- help provider ---------------------------------------------------------------------------

TRTabPomocyExImpl::~TRTabPomocyExImpl() {
    if (FPolaFormulVimoCalc)
        std::erase(FPolaFormulVimoCalc->FRTabPomocyList, this);
}

std::u16string TRTabPomocyExImpl::PodstawaPrawna() {
    if (!FPolaFormulVimoCalc)
        return {};
    return EngineGetPodstawaPrawna(FAnalytic, FPolaFormulVimoCalc->MainForm());
}

// ---- life ------------------------------------------------------------------------------------

TPolaFormulVimoCalc::TPolaFormulVimoCalc() = default;

TPolaFormulVimoCalc::~TPolaFormulVimoCalc() {
    unhookWrites();
    if (FZestawVimoCalc) {
        FZestawVimoCalc->RemoveOnZestawChange(changeHandler());
        FZestawVimoCalc->RemoveOnDestroy(destroyHandler());
        FZestawVimoCalc->RemovePolaFormul(this);
    }
    FReadBackItems = {};
    FMainForm.reset();
    for (TRTabPomocyExImpl* p : FRTabPomocyList)
        p->FPolaFormulVimoCalc = nullptr;
    FRTabPomocyList.clear();
}

void TPolaFormulVimoCalc::onZestawChange(void* self, TZestawVimoCalc*) {
    static_cast<TPolaFormulVimoCalc*>(self)->ReleaseMainForm();
}

void TPolaFormulVimoCalc::onZestawDestroy(void* self, TZestawVimoCalc*) {
    auto* me = static_cast<TPolaFormulVimoCalc*>(self);
    me->FReadBackItems = {};
    me->FZestawVimoCalc = nullptr;
    me->FRegistered = false;
}

void TPolaFormulVimoCalc::hookWrites() {
    TFormulData* doc = FormulData();
    if (!doc)
        return;
    doc->OnJestZapisDoPola = [this](TFormulField* f, bool) {
        if (f)
            FKolejkaZmienionychFormulField.Add(f->Symbol());
    };
    FWriteHooked = true;
}

void TPolaFormulVimoCalc::unhookWrites() {
    if (FWriteHooked && FormulData())
        FormulData()->OnJestZapisDoPola = nullptr;
    FWriteHooked = false;
}

void TPolaFormulVimoCalc::SetFormulData(TFormulData* value) {
    if (value != FormulData())
        unhookWrites();
    TPITFormulCalc::SetFormulData(value);
    if (value)
        hookWrites();
}

bool TPolaFormulVimoCalc::Init() {
    return TPITFormulCalc::Init() && MainForm() != nullptr;
}

TZestawVimoCalc* TPolaFormulVimoCalc::ZestawVimoCalc() {
    if (FZestawVimoCalc)
        return FZestawVimoCalc;
    // Only a calculator of a document window inside a tax-return window has a set.
    TFormulCalcManager* mgr = CalcManager();
    IFormulWindowFrame* frame = mgr ? mgr->OwnerFrame : nullptr;
    IPITWindow* window = frame ? frame->PITWindow() : nullptr;
    TZestawVimoCalc* set = window ? window->ZestawVimoCalc() : nullptr;
    if (!set)
        return nullptr;
    FZestawVimoCalc = set;
    set->AddOnZestawChange(changeHandler());
    set->AddOnDestroy(destroyHandler());
    return set;
}

TFormulField* TPolaFormulVimoCalc::fieldOfSymbol(std::u16string_view symbol) const {
    TFormulData* doc = FormulData();
    return doc ? doc->FieldList.FieldOfSymbolOrBox(symbol) : nullptr;
}

ComPtr<IDataTransferItem> TPolaFormulVimoCalc::itemOfField(const TFormulField& field) const {
    IDataTransferForm* form = FMainForm.get();
    if (!form)
        return {};
    auto reads = [this, &field](IDataTransferItem* item) {
        return item && fieldOfSymbol(held(item->GetSymbol()).view()) == &field;
    };
    // Most fields are items of their own number.
    if (field.SubSymbol().empty() && field.SymbolAsInteger() > 0 &&
        field.SymbolAsInteger() <= UINT16_MAX)
        if (auto item = itemOfNumber(form, static_cast<uint16_t>(field.SymbolAsInteger()));
            reads(item.get()))
            return item;
    ComPtr<IDataTransferItem> group;
    const TFormulField* groupField = field.BitsField();
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = itemAt(form, i);
        if (!item)
            continue;
        if (reads(item.get()))
            return item;
        if (groupField && groupField != &field &&
            fieldOfSymbol(held(item->GetSymbol()).view()) == groupField)
            group = item;
        for (int32_t j = 0; j < item->SubfieldCount(); ++j)
            if (auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
                reads(sub.get()))
                return sub;
    }
    return group;
}

bool TPolaFormulVimoCalc::PositionEnabled(const TFormulField& field, std::u16string& why) {
    const ComPtr<IDataTransferItem> item = itemOfField(field);
    if (!item || item->GetEnabled())
        return true;
    why.clear();
    for (int32_t i = 0; i < item->ErrorCount(); ++i)
        if (auto err = ComPtr<IDataTransferError>::attach(item->GetError(i))) {
            const std::u16string text = str(err->GetText());
            if (!text.empty())
                why += (why.empty() ? u"" : u"; ") + text;
        }
    return false;
}

void TPolaFormulVimoCalc::bindFieldSymbols() {
    // A form of a set as made has the items of every form made as it was: their symbols and
    // labels are read once. The items themselves are made by the walk that follows.
    std::u16string asMade = asMadeFormKey(FMainForm.get());
    auto& kept = keptItemLabels();
    const auto known = asMade.empty() ? kept.end() : kept.find(asMade);
    if (known != kept.end() && known->second.read) {
        const std::u16string_view texts = known->second.texts;
        for (const auto& [symbol, label, end] : known->second.items)
            if (TFormulField* f = fieldOfSymbol(texts.substr(symbol, label - symbol)))
                f->SetExtSymbol(texts.substr(label, end - label));
        return;
    }
    if (known == kept.end() && !asMade.empty() && kept.size() < kMostKeptItemLabels)
        kept.emplace(std::move(asMade), TItemLabels{});
    const bool keep = known != kept.end();
    TItemLabels labels;
    if (keep) {
        labels.texts.reserve(static_cast<size_t>(FMainForm->ItemCount()) * 12);
        labels.items.reserve(static_cast<size_t>(FMainForm->ItemCount()));
    }
    for (int32_t i = 0; i < FMainForm->ItemCount(); ++i) {
        auto item = itemAt(FMainForm.get(), i);
        if (!item)
            continue;
        const BstrHolder symbol = held(item->GetSymbol());
        TFormulField* f = fieldOfSymbol(symbol.view());
        if (!keep) {
            if (f)
                f->SetExtSymbol(held(item->GetUserSymbol()).view());
            continue;
        }
        const auto at = static_cast<uint32_t>(labels.texts.size());
        labels.texts += symbol.view();
        const auto label = static_cast<uint32_t>(labels.texts.size());
        labels.texts += held(item->GetUserSymbol()).view();
        const auto end = static_cast<uint32_t>(labels.texts.size());
        labels.items.push_back({at, label, end});
        if (f)
            f->SetExtSymbol(std::u16string_view(labels.texts).substr(label, end - label));
    }
    if (keep) {
        labels.read = true;
        known->second = std::move(labels);
    }
}

void TPolaFormulVimoCalc::forgetKeptItemLabels() {
    keptItemLabels().clear();
}

// An amount the reading rounded to the layout's grosze and the calculation again to the
// position's whole złoty was rounded twice (1 234,496 kept as 1 235,00): the field takes the
// position's rounding first, and such an amount is rounded once, from the amount as given.
void TPolaFormulVimoCalc::takePositionRoundings() {
    TFormulData* doc = FormulData();
    for (int32_t i = 0; i < FMainForm->ItemCount(); ++i) {
        auto item = itemAt(FMainForm.get(), i);
        if (!item || item->DataType() != dtt_Currency)
            continue;
        auto c = ComPtr<IDataTransferItem>(item).query<IDataTransferCurr>(IID_IDataTransferCurr);
        if (TFormulField* f = c ? fieldOfSymbol(held(item->GetSymbol()).view()) : nullptr)
            doc->TakePositionRounding(*f, c->GetDigit(), c->GetRoundType() == rtUp,
                                      c->GetRoundType() == rtDown);
    }
}

IDataTransferForm* TPolaFormulVimoCalc::MainForm() {
    TFormulData* doc = FormulData();
    const bool orphanAnnex = !FParentCalc && doc && doc->MainDataCount() > 0;
    if ((FMainForm && !orphanAnnex) || FBinding || !doc)
        return FMainForm.get();
    FBinding = true;
    auto done = ScopeGuard([this] { FBinding = false; });
    int32_t index = AnnexIndexOfAlias(AliasSymbol().empty() ? doc->AliasSymbol() : AliasSymbol());
    TPITFormulCalc* parent = nullptr;
    TFormulCalcManager* mgr = CalcManager();
    if (doc->MainDataCount() > 0) {
        if (index >= 0 && mgr)
            parent = dynamic_cast<TPITFormulCalc*>(mgr->FormulCalcByData(doc->MainData(0)));
    } else if (doc->MainDataIDCount() > 0 && mgr) {
        parent = dynamic_cast<TPITFormulCalc*>(mgr->FormulCalcByDataID(doc->MainDataID(0)));
        if (parent && parent->FormulData() && parent->FormulData()->IndexOfSubData(doc) >= 0)
            ++index;
    }
    FParentCalc = parent;
    FAnnexIndex = index;
    if (TZestawVimoCalc* set = ZestawVimoCalc()) {
        if (!FRegistered) {
            set->AddPolaFormul(this);
            FRegistered = true;
        }
        FMainForm = set->zestaw ? GetMainForm(set->zestaw.get(), parent, index) : nullptr;
    }
    if (FMainForm) {
        bindFieldSymbols();
        takePositionRoundings();
        InitializeCalcFromDLL();
    }
    return FMainForm.get();
}

void TPolaFormulVimoCalc::ClearMainForm() {
    FReadBackItems = {};
    FMainForm.reset();
    FByloPierwszeWypelnienieVimoCalc = false;
}

void TPolaFormulVimoCalc::StartAnewFromDocument() {
    ClearMainForm();
    FErrorList.Clear();
    FReplacedNotices.clear();
    FRoundedNotes.clear();
    FCalcNrPolList_last.clear();
    FCalcNrPolList0.clear();
    FComputedAtLoad.clear();
    FKolejkaZmienionychFormulField.Clear();
    FCopyBackAll = false;
    FOdczytajBledy = true;
    FWypelnijFormulData = false;
    if (TFormulData* doc = FormulData())
        doc->DataLoadToVimoCalc = true;
}

TPolaFormulVimoCalc* TPolaFormulVimoCalc::ParentCalc() {
    MainForm();
    return dynamic_cast<TPolaFormulVimoCalc*>(FParentCalc);
}

TKogoDane_transfer TPolaFormulVimoCalc::Kogo() {
    IDataTransferForm* form = MainForm();
    return form ? form->KogoForm() : kdtUndef;
}

TKogoDanePIT TPolaFormulVimoCalc::KogoDanePIT() {
    return Kogo() == kdtPod ? kogo_podatnika : kogo_malzonka;
}

ComPtr<IDataTransferItem> TPolaFormulVimoCalc::FindItemByAnalytic(std::u16string_view analitic,
                                                                  bool inAllForms) {
    if (IDataTransferForm* form = MainForm())
        if (auto item = itemOfAnalytic(form, analitic))
            return item;
    if (!inAllForms || !ZestawVimoCalc() || !ZestawVimoCalc()->zestaw)
        return nullptr;
    IDataTransferSet* set = ZestawVimoCalc()->zestaw.get();
    for (int32_t i = 0; i < set->FormCount(); ++i) {
        auto form = ComPtr<IDataTransferForm>::attach(set->GetForms(i));
        if (!form)
            continue;
        if (auto item = itemOfAnalytic(form.get(), analitic))
            return item;
    }
    return nullptr;
}

void TPolaFormulVimoCalc::SaveAnyValues() {
    IDataTransferForm* form = MainForm();
    TFormulData* doc = FormulData();
    if (!form || !doc)
        return;
    LetReadingLockGo();
    std::vector<std::pair<std::u16string, TFormulField*>> fields;
    doc->GetFieldList(&fields);
    for (const auto& [key, field] : fields) {
        int32_t nr = 0;
        if (!formdoc::TryTextToInt(field->Symbol(), nr) || nr <= 0 || nr > 65535 ||
            !field->SubSymbol().empty())
            continue;
        auto item = itemOfNumber(form, static_cast<uint16_t>(nr));
        if (!item)
            continue;
        BstrHolder shown(field->Hidden ? std::u16string() : field->ValueVisible());
        item->SetFormattedValue(shown.get());
    }
    BstrHolder caption(doc->UserCaption);
    form->SetUserCaption(caption.get());
}

std::u16string TPolaFormulVimoCalc::ConvertAnalyticToFieldNumber(std::u16string_view analitic) {
    return EngineConvertAnalyticToFieldNumber(analitic);
}

// ---- values between document and engine -------------------------------------------------------

void TPolaFormulVimoCalc::dropWriteError(TFormulField* field, std::u16string_view what) {
    // A value that could not reach the engine must not pass unnoticed.
    std::u16string text = u"Wartość pola " + field->Symbol() +
                          u" nie została przekazana do obliczeń: " + std::u16string(what);
    field->ExtErrors.Add(text, formdoc::fe_UserTextError3, kCalcSender);
    SendToAppLog(text);
}

bool TPolaFormulVimoCalc::WriteFieldToItem(IDataTransferItem* item, bool compare, bool skipEmpty) {
    if (!item)
        return false;
    LetReadingLockGo();
    return writeFieldIntoItem(item, held(item->GetSymbol()).view(), compare, skipEmpty);
}

bool TPolaFormulVimoCalc::writeFieldIntoItem(IDataTransferItem* item, std::u16string_view symbol,
                                             bool compare, bool skipEmpty) {
    TFormulField* field = nullptr;
    bool written = false;
    try {
        field = fieldOfSymbol(symbol);
        if (!field)
            return false;
        // What the field held and the engine refused is forgotten once it is written anew.
        std::erase_if(FRefusedAmounts, [field](const auto& refused) {
            return refused.first == field->LongSymbol();
        });
        std::erase_if(FRoundedNotes,
                      [field](const auto& note) { return note.first == field->LongSymbol(); });
        field->ExtErrors.Clear(kRoundedAmountSender);
        if (field->NoCalc && !item->GetCalcLockByUser())
            item->SetCalcLockByUser(1);
        field->UpdateFormat();
        const TDataTransferType type = item->DataType();
        const bool empty = type != dtt_Bits && field->FormulaText().empty();
        if (empty) {
            if (!skipEmpty && (!item->IsResultField() || !compare || !item->GetIsEmpty())) {
                item->SetIsEmpty(1);
                written = true;
            }
        } else if (field->Error() != formdoc::fe_none) {
            BstrHolder text(field->ValueText());
            item->SetAsText(text.get());
            written = true;
        } else if (!(compare && itemEqualsField(item, field))) {
            switch (type) {
            case dtt_Text: {
                BstrHolder text(field->ValueSys());
                item->SetAsString(text.get());
                written = true;
                break;
            }
            case dtt_Integer:
                // A text field of a whole number (a year's comb) whose text is none ("AB 12")
                // goes as text: the engine refuses it as not a number, and the field keeps it
                // as given (its 0 would replace the text without a word).
                if (field->DataType == formdoc::dt_Text && !wholeNumberText(field->ValueSys())) {
                    BstrHolder text(field->ValueSys());
                    item->SetAsText(text.get());
                    dropWriteError(field,
                                   u"\"" + field->ValueSys() + u"\" nie jest liczbą całkowitą.");
                } else {
                    item->SetAsInt(field->AsNumber());
                }
                written = true;
                break;
            case dtt_Float:
                item->SetAsFloat(field->AsFloat());
                written = true;
                break;
            case dtt_Currency: {
                // A figure past an amount field's range in a position the calculation fills (a
                // total read back from a file) is left to the calculation, which makes it
                // again; in any other position the engine refuses it and says so.
                const int64_t amount = field->AsCurrency();
                if (!FieldAmountFits(amount) && item->IsResultField())
                    break;
                if (!FieldAmountFits(amount))
                    FRefusedAmounts.emplace_back(field->LongSymbol(), amount);
                noteRoundedAmount(item, *field, amount);
                item->SetAsCurr(amount);
                written = true;
                break;
            }
            case dtt_DateTime:
                item->SetAsDate(field->AsDate());
                written = true;
                break;
            case dtt_Bits: {
                TBits bits = bitsSource(field)->AsBits();
                if (!(skipEmpty && bits.none())) {
                    item->SetAsBits(toEngineBits(bits));
                    written = true;
                }
                break;
            }
            case dtt_Bool: {
                TBits bits = field->DataType == formdoc::dt_Bits ? bitsSource(field)->AsBits()
                                                                 : field->AsBits();
                if (skipEmpty && bits.none())
                    break;
                if (field->DataType != formdoc::dt_Bits) {
                    item->SetAsBool(field->GetAsBoolean() ? 1 : 0);
                } else if (auto b = ComPtr<IDataTransferItem>(item).query<IDataTransferBool>(
                               IID_IDataTransferBool);
                           b && b->Bits()) {
                    auto group = ComPtr<IDataTransferBits>::attach(b->Bits());
                    group->SetAsBits(toEngineBits(bits));
                } else {
                    item->SetAsBool(bits.any() ? 1 : 0);
                }
                written = true;
                break;
            }
            }
        }
        if (!field->NoCalc && item->GetCalcLockByUser())
            item->SetCalcLockByUser(0);
    } catch (const PolishError& e) {
        if (field)
            dropWriteError(field, e.text());
    } catch (const std::exception& e) {
        if (field)
            dropWriteError(field, utf8ToUtf16(e.what()));
    }
    return written;
}

void TPolaFormulVimoCalc::ReadItemToField(TPolaFormulVimoCalc* calc, IDataTransferItem* item) {
    if (!calc || !item)
        return;
    if (TFormulField* field = calc->fieldOfSymbol(held(item->GetSymbol()).view()))
        readItemIntoField(item, field);
}

void TPolaFormulVimoCalc::readItemIntoField(IDataTransferItem* item, TFormulField* field) {
    const bool result = item->IsResultField() != 0;
    // A value typed or read that the field keeps as written with its error ("60.000", a box
    // value that no box shows) stays for the person to mend: the engine's figure in its place
    // would change it without a word. A position the calculation fills is made again.
    if (!result && bitsSource(field)->KeepsReadingError())
        return;
    switch (item->DataType()) {
    case dtt_Text:
        field->SetValueSys(str(item->GetAsString()));
        break;
    case dtt_Integer:
        if (field->DataType == formdoc::dt_Date)
            readIntegerIntoDate(item, field);
        else
            readNumber(item, field);
        break;
    case dtt_Float:
    case dtt_Currency:
        readNumber(item, field);
        break;
    case dtt_DateTime:
        if (item->GetIsEmpty())
            clearValue(field);
        else if (item->GetAsDate() != field->AsDate())
            field->SetAsDate(item->GetAsDate());
        break;
    case dtt_Bits: {
        TFormulField* target = bitsSource(field);
        if (item->GetIsEmpty())
            clearValue(target);
        else if (TBits bits = toDocumentBits(item->GetAsBits()); bits != target->AsBits())
            target->SetAsBits(bits);
        target->SetIsResultField(result);
        return;
    }
    case dtt_Bool:
        if (item->GetIsEmpty())
            clearValue(field);
        else if (field->DataType == formdoc::dt_Bits &&
                 (item->GetAsBool() != 0) != field->GetAsBoolean())
            field->SetAsBoolean(item->GetAsBool() != 0);
        break;
    }
    field->SetIsResultField(result);
}

// ---- filling the engine ------------------------------------------------------------------------

std::vector<TPolaFormulVimoCalc*> TPolaFormulVimoCalc::engineCalcs() const {
    std::vector<TPolaFormulVimoCalc*> out;
    TFormulCalcManager* mgr = CalcManager();
    if (!mgr)
        return out;
    // Picked once per change of the manager's list: each is a calculator of this class.
    TFormulCalcManager::TPickedCalcs& picked = mgr->EngineCalcsPicked();
    if (picked.Generation != mgr->ListGeneration()) {
        picked.Calcs.clear();
        for (int32_t i = 0; i < mgr->FormulCalcCount(); ++i)
            if (auto* c = dynamic_cast<TPolaFormulVimoCalc*>(mgr->GetFormulCalc(i)))
                picked.Calcs.push_back(c);
        picked.Generation = mgr->ListGeneration();
    }
    out.reserve(picked.Calcs.size());
    for (TCustomFormulCalc* c : picked.Calcs)
        out.push_back(static_cast<TPolaFormulVimoCalc*>(c));
    return out;
}

bool TPolaFormulVimoCalc::isFilledAmountPart(IDataTransferItem* item,
                                             IDataTransferItem* sub) const {
    // A sub-field the calculation fills (each spouse's share of the PIT-36's credit interest,
    // made of the amount) is no part the amount is made of: the amount is read.
    if (!sub || sub == item || sub->DataType() != dtt_Currency || sub->IsResultField())
        return false;
    const TFormulField* field = fieldOfSymbol(held(sub->GetSymbol()).view());
    return field && !field->FormulaText().empty();
}

bool TPolaFormulVimoCalc::madeOfFilledAmounts(IDataTransferItem* item) const {
    if (item->DataType() != dtt_Currency)
        return false;
    for (int32_t j = 0; j < item->SubfieldCount(); ++j) {
        auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
        if (isFilledAmountPart(item, sub.get()))
            return true;
    }
    return false;
}

std::optional<int64_t> TPolaFormulVimoCalc::sumOfFilledAmounts(IDataTransferItem* item) const {
    std::optional<int64_t> sum;
    for (int32_t j = 0; j < item->SubfieldCount(); ++j) {
        auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
        if (!isFilledAmountPart(item, sub.get()) || sub->GetIsEmpty())
            continue;
        // A sum past the range of an amount stops at its ceiling, which the engine refuses as it
        // refuses a typed one.
        sum = CheckedAmountAdd(sum.value_or(0), sub->GetAsCurr());
    }
    return sum;
}

void TPolaFormulVimoCalc::sumAmountsLeftAsData() {
    // The engine leaves a column the return does not count (the spouse's on a return of one
    // taxpayer) as it was given, its amounts made of sub-fields too: the amount such a loading
    // did not write is the sum of its filled parts, as the engine makes it in a counted column.
    bool written = false;
    for (TPolaFormulVimoCalc* c : engineCalcs())
        for (const ComPtr<IDataTransferItem>& item : c->FComputedAtLoad) {
            if (item->IsResultField())
                continue;
            TFormulField* field = c->fieldOfSymbol(held(item->GetSymbol()).view());
            const std::optional<int64_t> sum = c->sumOfFilledAmounts(item.get());
            if (!field || !sum)
                continue;
            field->SetAsCurrency(*sum);
            c->WriteFieldToItem(item.get(), false, false);
            c->readItemIntoField(item.get(), field);
            written = true;
        }
    if (written && ZestawVimoCalc())
        ZestawVimoCalc()->Calculate();
}

void TPolaFormulVimoCalc::settleStaleLoadedAmounts(bool recalculatedNext) {
    sumAmountsLeftAsData();
    // The figures a file kept beside an amount the engine now computes from its sub-fields
    // stand as loaded until the next entry; the sub-field is entered again for the person, so
    // that everything shown follows from it. A set calculated anew right after (the batch
    // road's) needs no entry: one made here would count as the person's and take from the
    // boxes read with the set what keeps them as given, so the calculation would put its own
    // choice in their place without a word (a strike-out of the identifier).
    ComPtr<IDataTransferItem> again;
    for (TPolaFormulVimoCalc* c : engineCalcs()) {
        for (const ComPtr<IDataTransferItem>& item : c->FComputedAtLoad) {
            TFormulField* field = c->fieldOfSymbol(held(item->GetSymbol()).view());
            if (recalculatedNext || again || !field || field->FormulaText().empty() ||
                field->AsCurrency() == item->GetAsCurr())
                continue;
            for (int32_t j = 0; j < item->SubfieldCount() && !again; ++j) {
                auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
                const TFormulField* part =
                    sub ? c->fieldOfSymbol(held(sub->GetSymbol()).view()) : nullptr;
                if (sub && sub.get() != item.get() && sub->DataType() == dtt_Currency && part &&
                    !part->FormulaText().empty()) {
                    c->WriteFieldToItem(sub.get(), false, false);
                    again = sub;
                }
            }
        }
        c->FComputedAtLoad.clear();
    }
    if (again && ZestawVimoCalc())
        ZestawVimoCalc()->Calculate();
}

void TPolaFormulVimoCalc::writeDocument(bool loadRequested) {
    TZestawVimoCalc* set = ZestawVimoCalc();
    if (set && set->TrwaTransfer())
        return;
    TFormulData* doc = FormulData();
    if (!doc)
        return;
    LetReadingLockGo();
    auto saved = std::move(doc->OnJestZapisDoPola);
    doc->OnJestZapisDoPola = nullptr;
    auto restore = ScopeGuard([doc, &saved] { doc->OnJestZapisDoPola = std::move(saved); });
    IDataTransferForm* form = MainForm();
    if (!form)
        return;
    if (FKolejkaZmienionychFormulField.Count() == 0) {
        const bool skipEmpty = !loadRequested || doc->DataLoadOnlyNoEmpty;
        // A form has hundreds of items and sub-fields: the symbols written are hashed.
        TSymbolsMet done(static_cast<size_t>(form->ItemCount()) * 2);
        auto once = [&](IDataTransferItem* it) {
            const BstrHolder symbol(it->GetSymbol());
            if (done.Add(symbol.view()))
                writeFieldIntoItem(it, symbol.view(), false, skipEmpty);
        };
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = itemAt(form, i);
            if (!item)
                continue;
            for (int32_t j = 0; j < item->SubfieldCount(); ++j) {
                auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
                if (sub && sub.get() != item.get())
                    once(sub.get());
            }
            // A loaded amount made of filled amount sub-fields is the engine's to compute: a
            // file saved before its sub-fields were recalculated would keep a stale figure
            // beside them as if typed.
            if (loadRequested && madeOfFilledAmounts(item.get())) {
                done.Add(held(item->GetSymbol()).view());
                FComputedAtLoad.push_back(item);
                continue;
            }
            once(item.get());
        }
        return;
    }
    std::u16string symbol;
    while (FKolejkaZmienionychFormulField.Next(symbol)) {
        int32_t nr = 0;
        if (!formdoc::TryTextToInt(symbol, nr) || nr <= 0 || nr > 65535)
            continue;
        if (auto item = itemOfNumber(form, static_cast<uint16_t>(nr)))
            WriteFieldToItem(item.get(), false, false);
    }
}

bool TPolaFormulVimoCalc::FillEngine() {
    std::vector<TPolaFormulVimoCalc*> all = engineCalcs();
    if (FByloPierwszeWypelnienieVimoCalc)
        for (TPolaFormulVimoCalc* c : all)
            if (c != this && !c->FByloPierwszeWypelnienieVimoCalc) {
                c->FillEngine();
                return false;
            }
    TFormulData* doc = FormulData();
    const bool load = doc->DataLoadToVimoCalc;
    const bool noShortLock = doc->NoShortLockVimoCalc;
    bool first = false;
    if (!FByloPierwszeWypelnienieVimoCalc) {
        first = !load;
        // Asking for the list calculates the set while it is still empty, before anything is
        // written into it, and that calculation is what is needed, not the list (left in the
        // engine, its numbers would come with the next list). The loading keeps who last wrote
        // each value as it was before it, so what this calculation wrote and the documents
        // leave stays the calculation's; and it decides which of a return and its annex gives
        // their shared name: opened without it, a set of a data text can come out with its
        // annex's name.
        LetReadingLockGo();
        if (IDataTransferForm* form = MainForm())
            appendMissing(FCalcNrPolList0, calcNrPolList(form));
        FByloPierwszeWypelnienieVimoCalc = true;
    }
    std::vector<TPolaFormulVimoCalc*> collected;
    for (TPolaFormulVimoCalc* c : all)
        if ((c->FormulData() && c->FormulData()->DataLoadToVimoCalc) ||
            c->FByloPierwszeWypelnienieVimoCalc)
            collected.push_back(c);
    for (TPolaFormulVimoCalc* c : all) {
        if (c->FormulData()) {
            c->FormulData()->DataLoadToVimoCalc = false;
            c->FormulData()->NoShortLockVimoCalc = false;
        }
        c->FByloPierwszeWypelnienieVimoCalc = true;
    }
    if (collected.empty())
        return false;
    IDataTransferSet* set = ZestawVimoCalc() ? ZestawVimoCalc()->zestaw.get() : nullptr;
    if (load || first) {
        bool loading = false;
        if (load && !noShortLock && !first && set) {
            for (TPolaFormulVimoCalc* c : all)
                c->FKolejkaZmienionychFormulField.Clear();
            LetReadingLockGo();
            set->SetLoadingData(1);
            loading = true;
        }
        if (first)
            for (TPolaFormulVimoCalc* c : all)
                c->FKolejkaZmienionychFormulField.Clear();
        writeDocument(load);
        FKolejkaZmienionychFormulField.Clear();
        for (TPolaFormulVimoCalc* c : collected) {
            if (c == this)
                continue;
            c->SenderField = nullptr;
            if (first || loading)
                c->FKolejkaZmienionychFormulField.Clear();
            c->writeDocument(load);
            c->FKolejkaZmienionychFormulField.Clear();
        }
        return true;
    }
    // Every document's typing goes into the engine before any of them reads its results back:
    // the return that runs first must already see what was typed into its annex (and the
    // other way round), or the change would reach it only on a later calculation.
    bool written = false;
    if (FKolejkaZmienionychFormulField.Count() > 0) {
        writeDocument(false);
        written = true;
    }
    for (TPolaFormulVimoCalc* c : collected) {
        if (c == this || c->FKolejkaZmienionychFormulField.Count() == 0)
            continue;
        c->SenderField = nullptr;
        c->writeDocument(false);
        written = true;
    }
    return written;
}

void TPolaFormulVimoCalc::RecalculateAll() {
    IDataTransferSet* set = ZestawVimoCalc() ? ZestawVimoCalc()->zestaw.get() : nullptr;
    if (!set)
        return;
    LetReadingLockGo();
    set->SetCheckAllErrors(CheckAllErrors ? 0 : 1);
    set->SetCheckAllErrors(CheckAllErrors ? 1 : 0);
    ZestawVimoCalc()->Calculate();
}

bool TPolaFormulVimoCalc::SetOPPName(std::u16string_view name) {
    IDataTransferForm* form = MainForm();
    if (!form)
        return false;
    auto item = itemOfAnalytic(form, u"OPP_Nazwa");
    if (!item)
        return false;
    if (TFormulField* f = fieldOfSymbol(held(item->GetSymbol()).view()))
        f->SetValueSys(name);
    return WriteFieldToItem(item.get(), false, false);
}

void TPolaFormulVimoCalc::oppStep(uint16_t nrPolaZmienianego) {
    IDataTransferForm* form = MainForm();
    auto kItem = itemOfAnalytic(form, u"OPP_KRS");
    const std::u16string oldKRS = kItem ? str(kItem->GetAsString()) : std::u16string();
    auto item = itemOfNumber(form, nrPolaZmienianego);
    const bool wasLocked = item && item->GetCalcLockByUser();
    if (item)
        WriteFieldToItem(item.get(), true, false);
    TFormulField* krsField = kItem ? fieldOfSymbol(held(kItem->GetSymbol()).view()) : nullptr;
    if (!krsField)
        return;
    const TOPPDesignation& opp = OPPDesignation();
    bool changed = false;
    if (krsField->Symbol() == formdoc::IntToText(nrPolaZmienianego) &&
        krsField->SubSymbol().empty()) {
        std::u16string krs = krsField->ValueText();
        while (!krs.empty() && krs.back() == u' ')
            krs.pop_back();
        while (!krs.empty() && krs.front() == u' ')
            krs.erase(0, 1);
        std::u16string name = GetOPPNameByKRS(krs);
        // A name with a trailing blank marks a default KRS the user typed himself: the
        // automatic clearing below leaves it alone.
        if (!name.empty() && krs == opp.DefaultKRS && oldKRS != krs)
            name += u' ';
        if (!name.empty())
            changed = SetOPPName(name);
        else if (!GetOPPNameByKRS(oldKRS).empty())
            changed = SetOPPName(u"");
    } else if (opp.AutoFill && !opp.DefaultKRS.empty()) {
        auto tItem = itemOfAnalytic(form, u"PodatekNalezny");
        auto nItem = itemOfAnalytic(form, u"OPP_Nazwa");
        const TOPPAutoFill action =
            OPPAutoFillAction(tItem ? tItem->GetAsCurr() : -1, str(kItem->GetAsString()),
                              nItem ? str(nItem->GetAsString()) : std::u16string(), opp.DefaultKRS,
                              GetOPPNameByKRS(opp.DefaultKRS));
        if (action == TOPPAutoFill::Fill) {
            krsField->SetValueSys(opp.DefaultKRS);
            changed |= WriteFieldToItem(kItem.get(), false, false);
            changed |= SetOPPName(GetOPPNameByKRS(str(kItem->GetAsString())));
        } else if (action == TOPPAutoFill::Clear) {
            krsField->SetValueSys(u"");
            changed |= WriteFieldToItem(kItem.get(), false, false);
            changed |= SetOPPName(u"");
        }
    }
    if (item && changed && !item->GetCalcLockByUser() && !wasLocked)
        WriteFieldToItem(item.get(), true, false);
}

void TPolaFormulVimoCalc::copyBack() {
    LetReadingLockGo();
    IDataTransferForm* form = MainForm();
    std::vector<uint16_t> list = calcNrPolList(form);
    appendMissing(list, FCalcNrPolList0);
    TZestawVimoCalc* set = ZestawVimoCalc();
    const bool all = (set && set->TrwaTransfer() && !list.empty()) || FCopyBackAll;
    if (all)
        list = TworzTabNumerowPol({}, {}, {}, tnp_WithSubfields);
    FCopyBackAll = false;
    appendMissing(FCalcNrPolList_last, list);
    FCalcNrPolList0.clear();
    if (!all) {
        for (uint16_t nr : list)
            if (auto item = itemOfNumber(form, nr))
                readBackKeepingNotice(item.get());
    } else {
        TReadBackItems kept;
        kept.form = ComPtr<IDataTransferForm>(form);
        kept.itemCount = form ? form->ItemCount() : 0;
        kept.excluded = FTablicaWykluczenDef;
        kept.items.reserve(list.size());
        for (uint16_t nr : list) {
            kept.items.push_back(itemOfNumber(form, nr));
            if (IDataTransferItem* item = kept.items.back().get())
                readBackKeepingNotice(item);
        }
        if (list.size() <= UINT16_MAX) {
            kept.byNumber.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                kept.byNumber.push_back(uint32_t{list[i]} << 16 | static_cast<uint32_t>(i));
            std::sort(kept.byNumber.begin(), kept.byNumber.end());
        }
        FReadBackItems = std::move(kept);
    }
    FOdczytajBledy = true;
    FWypelnijFormulData = false;
}

bool TPolaFormulVimoCalc::readBackItemsValid(IDataTransferForm* form) const {
    return form && FReadBackItems.form.get() == form &&
           FReadBackItems.itemCount == form->ItemCount() &&
           FReadBackItems.excluded == FTablicaWykluczenDef;
}

ComPtr<IDataTransferItem> TPolaFormulVimoCalc::itemOfNumberRead(IDataTransferForm* form,
                                                                uint16_t nr) {
    if (form && FReadBackItems.form.get() == form &&
        FReadBackItems.itemCount == form->ItemCount()) {
        const std::vector<uint32_t>& index = FReadBackItems.byNumber;
        const auto at = std::lower_bound(index.begin(), index.end(), uint32_t{nr} << 16);
        if (at != index.end() && *at >> 16 == nr)
            return FReadBackItems.items[*at & 0xFFFF];
    }
    return itemOfNumber(form, nr);
}

void TPolaFormulVimoCalc::readBackKeepingNotice(IDataTransferItem* item) {
    std::u16string symbol = str(item->GetSymbol());
    TFormulField* field = fieldOfSymbol(symbol);
    if (!field)
        return;
    // The engine's own "does not match the computed value" messages of the last check.
    std::vector<formdoc::TErrorRec> notices;
    for (const formdoc::TErrorRec& e : field->ExtErrors.List)
        if (formdoc::SameText(e.SenderID, kEngineMessageSender) &&
            dti::IsValueNotEqualMessage(e.errTx))
            notices.push_back(e);
    const std::u16string before = notices.empty() ? std::u16string() : field->ValueText();
    readItemIntoField(item, field);
    if (notices.empty() || field->ValueText() == before)
        return;
    // The value the person saw is gone: say so, as the check before did, until the next run.
    for (formdoc::TErrorRec& e : notices)
        FReplacedNotices.emplace_back(symbol, std::move(e));
}

// An amount of the document written into a position that keeps fewer places (whole złoty,
// where the layout keeps grosze) is taken rounded: the field says so with both amounts, as the
// editor tells it, until it is written anew. A position the form computes is read by the same
// rule: a value given for it is the input's until the calculation puts its own figure there.
// The position's rounding is the field's from now on, as the reading back would make it.
void TPolaFormulVimoCalc::noteRoundedAmount(IDataTransferItem* item, TFormulField& field,
                                            int64_t amount) {
    if (amount == 0 || !FieldAmountFits(amount))
        return;
    auto c = ComPtr<IDataTransferItem>(item).query<IDataTransferCurr>(IID_IDataTransferCurr);
    if (!c)
        return;
    // The note names the amount the position keeps: cut down where the engine cuts it.
    takeCurrencyRounding(field, c.get());
    int64_t kept = amount;
    if (!field.RoundCurrency(kept) || kept == amount)
        return;
    const char16_t sep = field.DecSeparator();
    std::u16string note = field.PrecisionText() + u16(" Wpisaną kwotę ") + AmountText(amount, sep) +
                          u16(" zł zapisano jako ") + AmountText(kept, sep) + u16(" zł.");
    field.ExtErrors.Add(note, formdoc::fe_UserTextError1, kRoundedAmountSender);
    FRoundedNotes.emplace_back(field.LongSymbol(), std::move(note));
}

void TPolaFormulVimoCalc::restoreRoundedNotes() {
    for (const auto& [symbol, note] : FRoundedNotes)
        if (TFormulField* field = fieldOfSymbol(symbol))
            field->ExtErrors.Add(note, formdoc::fe_UserTextError1, kRoundedAmountSender);
}

void TPolaFormulVimoCalc::restoreReplacedNotices() {
    std::vector<std::pair<std::u16string, formdoc::TErrorRec>> notices;
    notices.swap(FReplacedNotices);
    for (const auto& [symbol, e] : notices)
        if (TFormulField* field = fieldOfSymbol(symbol))
            field->ExtErrors.Add(e.errTx, e.err, kReplacedValueSender);
}

void TPolaFormulVimoCalc::ItemErrorsToList(IDataTransferItem* item, uint16_t parentNr) {
    if (!item || item->GetIsDuplikat())
        return;
    uint16_t n = item->GetnrPola();
    if (n != 0)
        FErrorList.Remove(n);
    else
        n = parentNr;
    for (int32_t i = 0; i < item->ErrorCount(); ++i)
        if (auto err = ComPtr<IDataTransferError>::attach(item->GetError(i)))
            FErrorList.Add(n, err.get());
    if (item->DataType() != dtt_Bits)
        return;
    auto bits = ComPtr<IDataTransferItem>(item).query<IDataTransferBits>(IID_IDataTransferBits);
    IDataTransferForm* form = MainForm();
    if (!bits || !form)
        return;
    for (int32_t b = 0; b < bits->BitsCount(); ++b) {
        // The box's path goes back to the engine as the engine gave it.
        const BstrHolder path(bits->GetBitsAnalytic(b));
        if (path.view().empty())
            continue;
        auto member = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
        if (member && member.get() != item)
            ItemErrorsToList(member.get(), item->GetnrPola());
    }
}

void TPolaFormulVimoCalc::lockForReading(std::vector<ComPtr<IDataTransferItem>>& locked) {
    for (TPolaFormulVimoCalc* c : engineCalcs()) {
        IDataTransferForm* f = c->FMainForm.get();
        if (!f)
            continue;
        for (int32_t i = 0; i < f->ItemCount(); ++i) {
            auto item = itemAt(f, i);
            if (!item)
                continue;
            item->SetCalcLock(1);
            for (int32_t j = 0; j < item->SubfieldCount(); ++j)
                if (auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j))) {
                    sub->SetCalcLock(1);
                    locked.push_back(std::move(sub));
                }
            locked.push_back(std::move(item));
        }
    }
}

void TPolaFormulVimoCalc::LetReadingLockGo() {
    if (TZestawVimoCalc* set = ZestawVimoCalc())
        set->LetReadingLockGo();
}

void TPolaFormulVimoCalc::BeginReadingRound() {
    if (TZestawVimoCalc* set = ZestawVimoCalc())
        set->BeginReadingRound();
}

void TPolaFormulVimoCalc::EndReadingRound() {
    if (TZestawVimoCalc* set = ZestawVimoCalc())
        set->EndReadingRound();
}

void TPolaFormulVimoCalc::readMessages() {
    // Every item of every engine form of the window (sub-fields too) is locked while the
    // messages are read, so that a calculation the reading starts cannot change a value. The
    // items locked are kept and unlocked from that list: the forms are walked once. The set
    // keeps the lock between the readings of one round, until something writes into the
    // engine or calculates it: a round over N documents locks the set once.
    TZestawVimoCalc* lockHolder = ZestawVimoCalc();
    std::vector<ComPtr<IDataTransferItem>> locked;
    auto unlock = ScopeGuard([&locked, lockHolder] {
        for (const ComPtr<IDataTransferItem>& item : locked)
            item->SetCalcLock(0);
        if (lockHolder)
            lockHolder->ReadingDone();
    });
    if (!lockHolder) {
        lockForReading(locked);
    } else if (!lockHolder->ReadingLockHeld()) {
        std::vector<ComPtr<IDataTransferItem>> held;
        try {
            lockForReading(held);
        } catch (...) {
            for (const ComPtr<IDataTransferItem>& item : held)
                item->SetCalcLock(0);
            throw;
        }
        lockHolder->HoldReadingLock(std::move(held));
    }
    IDataTransferForm* form = MainForm();
    if (TZestawVimoCalc* set = ZestawVimoCalc(); set && set->zestaw)
        set->zestaw->SetCheckAllErrors(CheckAllErrors ? 1 : 0);
    std::vector<uint16_t> list = std::move(FCalcNrPolList_last);
    FCalcNrPolList_last.clear();
    // Numbers the engine reports only now changed after this document's copy-back (another
    // document's calculation ran later in the same run): their values are shown as well.
    const std::vector<uint16_t> fresh = calcNrPolList(form);
    const TNumbersMet copiedBack(list);
    for (uint16_t nr : fresh)
        if (!copiedBack.Has(nr))
            if (auto item = itemOfNumberRead(form, nr))
                ReadItemToField(this, item.get());
    appendMissing(list, fresh);
    for (uint16_t nr : list)
        if (nr != 0)
            if (auto item = itemOfNumberRead(form, nr))
                ItemErrorsToList(item.get(), 0);
    FErrorList.Remove(0);
    for (int32_t i = 0; i < form->ErrorCount(); ++i)
        if (auto err = ComPtr<IDataTransferError>::attach(form->GetError(i)))
            FErrorList.Add(0, err.get());
}

void TPolaFormulVimoCalc::ErrorsToFields(const TErrorList& list, bool setLevel) {
    TFormulData* doc = FormulData();
    if (!doc || (setLevel && doc->MainDataCount() > 0))
        return;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TRErrorList& e = list.GetItem(i);
        if (!e.err)
            continue;
        bool known = false;
        formdoc::TFormulError kind = kindOfWeight(e.err->GetWeight(), known);
        if (!known)
            continue;
        std::u16string text = str(e.err->GetText());
        if (setLevel || e.nrPola == 0) {
            doc->Err.Add(text, kind, kCalcSender);
            continue;
        }
        TFormulField* field = doc->GetField_(formdoc::IntToText(e.nrPola), u"");
        if (!field)
            continue;
        if (field->Error() == formdoc::fe_TextNotValid && text == u"Niepoprawny format danych.")
            continue;
        // The field shows the engine's 0,00 in place of the figure it held: the message names
        // that figure and says it was not taken.
        if (text == kOutOfRangeMessage)
            for (const auto& [refusedField, amount] : FRefusedAmounts)
                if (refusedField == field->LongSymbol()) {
                    text += u16(" Kwoty ") + AmountText(amount) +
                            u16(" nie przyjęto: pole kwoty przyjmuje od -99 999 999 999,99 do "
                                "99 999 999 999,99 zł.");
                    break;
                }
        if (!CalcManager() || OnlyTestErrors())
            field->ExtErrors.Add(text, kind, kEngineMessageSender);
    }
}

void TPolaFormulVimoCalc::clearEngineMessages() {
    TFormulData* doc = FormulData();
    if (!doc)
        return;
    // The document's own list holds nothing but the engine's form and set messages.
    doc->Err.Clear(kCalcSender);
    for (int32_t i = 0; i < doc->FieldList.Count(); ++i) {
        doc->FieldList.FormulField(i)->ExtErrors.Clear(kEngineMessageSender);
        doc->FieldList.FormulField(i)->ExtErrors.Clear(kReplacedValueSender);
    }
}

void TPolaFormulVimoCalc::Obliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego) {
    auto clearChanged = ScopeGuard([this] { FIsChanged = false; });
    TFormulData* doc = FormulData();
    if (nrPola != 0 || !doc || !MainForm())
        return;
    IDataTransferForm* form = MainForm();
    auto saved = std::move(doc->OnJestZapisDoPola);
    doc->OnJestZapisDoPola = nullptr;
    auto restore = ScopeGuard([doc, &saved] { doc->OnJestZapisDoPola = std::move(saved); });
    const bool checkPass = OnlyTestErrors();
    if (nrPolaZmienianego != 0 &&
        FKolejkaZmienionychFormulField.Exists(formdoc::IntToText(nrPolaZmienianego)))
        FKolejkaZmienionychFormulField.Clear();
    TZestawVimoCalc* zs = ZestawVimoCalc();
    IDataTransferSet* set = zs ? zs->zestaw.get() : nullptr;
    if (FillEngine() && set) {
        if (set->GetLoadingData()) {
            zs->FinishLoading(CheckAllErrors);
            const TFormulCalcManager* manager = CalcManager();
            settleStaleLoadedAmounts(manager && manager->PrzeliczOdNowa);
        } else {
            set->SetCheckAllErrors(CheckAllErrors ? 1 : 0);
            zs->Calculate();
        }
    }
    if (nrPolaZmienianego != 0)
        for (TPolaFormulVimoCalc* c : engineCalcs())
            c->ZmianaKolPoruszania();
    FOdczytajBledy = true;
    TFormulCalcManager* mgr = CalcManager();
    if (!checkPass && mgr && mgr->PrzeliczOdNowa) {
        if (!mgr->OdNowaPoOtwarciu)
            RecalculateAll();
        mgr->PrzeliczOdNowa = false;
        for (TPolaFormulVimoCalc* c : engineCalcs())
            c->FCopyBackAll = true;
    }
    if (!checkPass && SenderField && nrPolaZmienianego != 0) {
        oppStep(nrPolaZmienianego);
        FOdczytajBledy = true;
    }
    if (!checkPass || FWypelnijFormulData)
        copyBack();
    if (!checkPass)
        return;
    if (FOdczytajBledy) {
        readMessages();
        FOdczytajBledy = false;
    }
    if (zs) {
        zs->FErrorList.Remove(0);
        if (set)
            for (int32_t i = 0; i < set->ErrorCount(); ++i)
                if (auto err = ComPtr<IDataTransferError>::attach(set->GetError(i)))
                    zs->FErrorList.Add(0, err.get());
    }
    clearEngineMessages();
    restoreReplacedNotices();
    restoreRoundedNotes();
    // The reading's own roundings stay beside what the check says on their fields.
    formdoc::PutReadRoundingNotes(*doc);
    ErrorsToFields(FErrorList, false);
    if (zs)
        ErrorsToFields(zs->FErrorList, true);
    // The from-scratch calculation still to come marks the computed positions in its own
    // check, after its read-back: this check leaves them to it.
    if (mgr && mgr->PrzeliczOdNowa)
        return;
    // Every numbered item marks its field; after a full read-back these are its items.
    auto mark = [this](IDataTransferItem* item) {
        if (TFormulField* f = fieldOfSymbol(held(item->GetSymbol()).view()))
            f->SetIsResultField(item->IsResultField() != 0);
    };
    IDataTransferForm* listed = MainForm();
    if (listed == form && readBackItemsValid(form)) {
        for (const ComPtr<IDataTransferItem>& item : FReadBackItems.items)
            if (item)
                mark(item.get());
    } else {
        for (uint16_t nr : numbersOfForm(listed, {}, {}, {}, tnp_WithSubfields))
            if (auto item = itemOfNumber(form, nr))
                mark(item.get());
    }
    FReadBackItems = {};
}

// ---- help ----------------------------------------------------------------------------------

void TPolaFormulVimoCalc::FillPomocExistsLists() {
    IDataTransferForm* form = MainForm();
    if (!form)
        return;
    auto fill = [&](TPomocExistsList& list, TPodstawaPrawna entry) {
        if (list.Initialized())
            return;
        if (entry) {
            for (int32_t i = 0; i < form->ItemCount(); ++i) {
                auto item = itemAt(form, i);
                if (!item)
                    continue;
                std::u16string path = str(item->GetAnalytic());
                constexpr std::u16string_view kParent = u"_parent";
                if (path.size() >= kParent.size() &&
                    std::u16string_view(path).substr(path.size() - kParent.size()) == kParent) {
                    size_t dot = path.rfind(u'.', path.size() - kParent.size());
                    if (dot != std::u16string::npos)
                        path.resize(dot);
                }
                BstrHolder arg(path);
                std::u16string text = str(entry(arg.get(), nullptr, form));
                if (!text.empty())
                    list.Add(str(item->GetSymbol()), path);
            }
        }
        list.SetInitialized();
    };
    fill(FPomocPrawnaExists, VimoUtilsGlobalRec().GetPodstawaPrawna);
    fill(FPomocExExists, VimoUtilsGlobalRec().GetPlikiPomocy);
}

TRTabPomocyExImpl* TPolaFormulVimoCalc::GetTabPomocyEx(TFormulField* field) {
    if (!field)
        return nullptr;
    FillPomocExistsLists();
    TRTabPomocyExImpl* p = nullptr;
    auto provider = [&] {
        if (!p) {
            p = new TRTabPomocyExImpl();
            p->FPolaFormulVimoCalc = this;
            FRTabPomocyList.push_back(p);
        }
        return p;
    };
    if (FPomocPrawnaExists.Exists(field->Symbol(), field->SubSymbol())) {
        provider()->FPodstawaPrawnaExists = true;
        p->FAnalytic = FPomocPrawnaExists.GetAnalyticBySymbol(field->Symbol(), field->SubSymbol());
    }
    if (FPomocExExists.Exists(field->Symbol(), field->SubSymbol())) {
        provider()->FPomocExExists = true;
        p->FAnalytic = FPomocExExists.GetAnalyticBySymbol(field->Symbol(), field->SubSymbol());
    }
    return p;
}

} // namespace vimo::calc

namespace vimo::calc {

std::u16string TRTabPomocyExImpl::PomocEx() {
    if (!FPolaFormulVimoCalc || !VimoUtilsGlobalRec().GetPlikiPomocy)
        return {};
    std::u16string text = EngineGetPlikiPomocy(FAnalytic, FPolaFormulVimoCalc->MainForm());
    return PrepareHelpText(text, BoundHelpTextServices());
}

} // namespace vimo::calc
