#include "tools/formgen/EngineForm.h"

#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace vimo::formgen {

using namespace vimo::dti;

namespace {

std::u16string take(BSTR b) {
    return std::u16string(BstrHolder(b).view());
}

template <typename I> ComPtr<I> query(IDataTransferItem* item, const TGUID& iid) {
    I* p = nullptr;
    if (item->QueryInterface(iid, reinterpret_cast<void**>(&p)) != 0)
        return {};
    return ComPtr<I>::attach(p);
}

// The first line of an engine caption: the layouts show one line beside the position number.
std::u16string firstLine(std::u16string text) {
    const size_t eol = text.find_first_of(u"\r\n");
    if (eol != std::u16string::npos)
        text.erase(eol);
    return text;
}

ComPtr<IDataTransferForm> asForm(IDataTransferForm* f) {
    return ComPtr<IDataTransferForm>::attach(f);
}

// The form the description names, created in a set of its own so that forms of different
// descriptions never meet in one set.
ComPtr<IDataTransferForm> openForm(IDataTransferSet& set, const EngineFormRef& ref) {
    const std::u16string& k = ref.kind;
    if (ref.parent.empty()) {
        if (k == u"PIT37")
            return asForm(set.GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        if (k == u"PIT36")
            return asForm(set.GetPITSkala(kogo_podatnika, 1, rp_PIT36));
        if (k == u"PIT36L")
            return asForm(set.GetPIT36L(kogo_podatnika, 1));
        if (k == u"PIT38")
            return asForm(set.GetPIT38(kogo_podatnika, 1));
        if (k == u"PIT39")
            return asForm(set.GetPIT39(kogo_podatnika, 1));
        if (k == u"PIT28")
            return asForm(set.GetPIT28(kogo_podatnika, 1));
        if (k == u"PIT16A")
            return asForm(set.GetPIT16A(kogo_podatnika, 1));
        if (k == u"PIT19A")
            return asForm(set.GetPIT19A(kogo_podatnika, 1));
        if (k == u"PITCFC")
            return asForm(set.GetPITCFC(kogo_podatnika, 0, 1));
        if (k == u"ZAP3")
            return asForm(set.GetZAP3(kogo_podatnika, 1));
        if (k == u"PIT11")
            return asForm(set.GetPIT11(kogo_podatnika, 0, 1));
        if (k == u"PITR")
            return asForm(set.GetPITR(kogo_podatnika, 0, 1));
        if (k == u"PIT40A11A")
            return asForm(set.GetPIT40A11A(kogo_podatnika, 0, 1));
        if (k == u"PIT8C")
            return asForm(set.GetPIT8C(kogo_podatnika, 0, 1));
        return {};
    }
    if (ref.parent == u"PIT28") {
        auto pit28 = ComPtr<IDataTransferPIT28>::attach(set.GetPIT28(kogo_podatnika, 1));
        if (!pit28)
            return {};
        if (k == u"PIT28A")
            return asForm(pit28->GetDataTransferPIT28A(0, 1));
        if (k == u"PIT28B")
            return asForm(pit28->GetDataTransferPIT28B(0, 1));
        return {};
    }
    if (ref.parent != u"PIT37" && ref.parent != u"PIT36")
        return {};
    auto ret = ComPtr<IDataTransferPITSkala>::attach(
        set.GetPITSkala(kogo_podatnika, 1, ref.parent == u"PIT37" ? rp_PIT37 : rp_PIT36));
    if (!ret)
        return {};
    if (k == u"PITO")
        return asForm(ret->GetDataTransferPITO(0, 1));
    if (k == u"PITB")
        return asForm(ret->GetDataTransferPITB(kogo_podatnika, 0, 1));
    if (k == u"PITD")
        return asForm(ret->GetDataTransferPITD(0, 1));
    if (k == u"PIT2K")
        return asForm(ret->GetDataTransferPIT2K(0, 1));
    if (k == u"ORDZU")
        return asForm(ret->GetDataTransferORDZU(0, 1));
    if (k == u"PITZG")
        return asForm(ret->GetDataTransferPITZG(kogo_podatnika, 0, 1));
    if (k == u"PITDS")
        return asForm(ret->GetDataTransferPITDS(kogo_podatnika, 0, 1));
    if (k == u"PITZ")
        return asForm(ret->GetDataTransferPITZ(kogo_podatnika, 0, 1));
    if (k == u"PITM")
        return asForm(ret->GetDataTransferPITM(kogo_podatnika, 0, 1));
    if (k == u"SPRMT")
        return asForm(ret->GetDataTransferSPRMT(kogo_podatnika, 0, 1));
    if (k == u"PITBR") {
        // A return takes a PIT/BR only once it has a PIT/B of the same person.
        auto pitb = asForm(ret->GetDataTransferPITB(kogo_podatnika, 0, 1));
        if (!pitb)
            return {};
        return asForm(ret->GetDataTransferPITBR(kogo_podatnika, 0, 1));
    }
    if (k == u"SSER" || k == u"SSERA" || k == u"SSEA") {
        auto sser =
            ComPtr<IDataTransferSSER>::attach(ret->GetDataTransferSSER(kogo_podatnika, 0, 1));
        if (!sser || k == u"SSER")
            return sser;
        // The SSE annexes are annexes of the SSE-R, not of the return.
        if (k == u"SSERA")
            return asForm(sser->GetDataTransferSSERA(0, 1));
        return asForm(sser->GetDataTransferSSEA(0, 1));
    }
    if (k == u"UPOA")
        return asForm(ret->GetDataTransferUPOA(0, 1));
    if (k == u"USP1")
        return asForm(ret->GetDataTransferUSP1(0, 1));
    if (k == u"USP2")
        return asForm(ret->GetDataTransferUSP2(0, 1));
    return {};
}

std::u16string toU16(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A caption made from the item's analytic path where the engine gives none: the name of its
// node with the form prefix dropped and the words split ("PITO_UlgaNaDzieci" -> "Ulga na
// dzieci"). Such captions are listed for review.
std::u16string captionFromAnalytic(std::u16string_view analytic) {
    size_t end = analytic.rfind(u'.');
    if (end == std::u16string_view::npos)
        return {};
    const size_t start = analytic.rfind(u'.', end - 1);
    std::u16string_view node =
        analytic.substr(start == std::u16string_view::npos ? 0 : start + 1,
                        end - (start == std::u16string_view::npos ? 0 : start + 1));
    const size_t underscore = node.find(u'_');
    if (underscore != std::u16string_view::npos && underscore + 1 < node.size())
        node.remove_prefix(underscore + 1);
    std::u16string out;
    auto isUpper = [](char16_t c) { return c >= u'A' && c <= u'Z'; };
    auto isLower = [](char16_t c) { return (c >= u'a' && c <= u'z') || c > 0x7f; };
    for (size_t i = 0; i < node.size(); ++i) {
        const char16_t c = node[i];
        if (c == u'_') {
            out += u' ';
            continue;
        }
        // A word starts at a capital after a small letter or a digit; a run of capitals
        // ("NIP", "OPP") stays one word.
        const bool wordStart = isUpper(c) && i > 0 && !isUpper(node[i - 1]) && node[i - 1] != u'_';
        const bool acronym = isUpper(c) && ((i + 1 < node.size() && isUpper(node[i + 1])) ||
                                            (i > 0 && isUpper(node[i - 1])));
        if (wordStart && !out.empty() && out.back() != u' ')
            out += u' ';
        out += wordStart && !acronym && isLower(i + 1 < node.size() ? node[i + 1] : u' ')
                   ? static_cast<char16_t>(c - u'A' + u'a')
                   : c;
    }
    return out;
}

bool isNumber(std::u16string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool IsAnswerRow(const EngineSubfield& f) {
    return f.kind == ValueKind::Bool || f.kind == ValueKind::Bits || f.kind == ValueKind::Enum;
}

bool IsYesNoQuestion(const EngineSubfield& f) {
    // The answer's own word in a box's path, before its kind ("….Tak.Logiczny").
    const auto answer = [](std::u16string_view path) {
        if (path.ends_with(u".Logiczny"))
            path.remove_suffix(9);
        const size_t dot = path.rfind(u'.');
        return dot == std::u16string_view::npos ? path : path.substr(dot + 1);
    };
    return IsAnswerRow(f) && f.bits.size() == 2 && answer(f.bits[0].analytic) == u"Tak" &&
           answer(f.bits[1].analytic) == u"Nie";
}

ValueKind ValueKindOfAnalytic(std::u16string_view analytic) {
    const size_t dot = analytic.rfind(u'.');
    std::u16string_view word =
        dot == std::u16string_view::npos ? analytic : analytic.substr(dot + 1);
    if (word.starts_with(u"Kwota"))
        return ValueKind::Amount;
    if (word.starts_with(u"Logiczny"))
        return ValueKind::Bool;
    if (word.starts_with(u"Data"))
        return ValueKind::Date;
    if (word.starts_with(u"Liczba"))
        return ValueKind::Number;
    if (word.starts_with(u"Rok"))
        return ValueKind::Year;
    if (word.starts_with(u"Wyliczeniowy"))
        return ValueKind::Enum;
    return ValueKind::Text;
}

struct EngineLibrary::Impl {
    DynamicLibrary lib;
    CreateDataTransferSetFn createSet = nullptr;
};

EngineLibrary::EngineLibrary(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->lib = DynamicLibrary(path);
    impl_->createSet = impl_->lib.get<CreateDataTransferSetFn>("CreateDataTransferSet");
}

EngineLibrary::~EngineLibrary() = default;

std::vector<EngineItem> EngineLibrary::FormItems(const EngineFormRef& ref) const {
    auto set = ComPtr<IDataTransferSet>::attach(impl_->createSet(rrPodatnika));
    if (!set)
        throw PolishError(u"Biblioteka obliczeń nie utworzyła zestawu formularzy.");
    ComPtr<IDataTransferForm> form = openForm(*set, ref);
    if (!form)
        throw PolishError(u"Biblioteka obliczeń nie udostępnia formularza " + ref.kind + u".");

    std::vector<ComPtr<IDataTransferItem>> all;
    std::set<uint16_t> subNumbers;
    std::map<std::u16string, std::u16string> boolCaptions;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (!item)
            continue;
        const uint16_t own = item->GetnrPola();
        for (int32_t s = 0; s < item->SubfieldCount(); ++s) {
            auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(s));
            if (sub && sub->GetnrPola() != own)
                subNumbers.insert(sub->GetnrPola());
        }
        if (item->DataType() == dtt_Bool)
            boolCaptions[take(item->GetSymbol())] = firstLine(take(item->Caption()));
        all.push_back(std::move(item));
    }

    std::vector<EngineItem> result;
    for (auto& item : all) {
        const uint16_t nr = item->GetnrPola();
        // Booleans of a bit set carry no number of their own; subfields stay in their frame.
        if (nr == 0 || subNumbers.count(nr) || !isNumber(take(item->GetSymbol())))
            continue;
        EngineItem e;
        e.number = nr;
        e.symbol = take(item->GetSymbol());
        e.userSymbol = take(item->GetUserSymbol());
        e.analytic = take(item->GetAnalytic());
        e.caption = firstLine(take(item->Caption()));
        if (e.caption.empty())
            e.caption = captionFromAnalytic(e.analytic);
        e.kind = ValueKindOfAnalytic(e.analytic);
        // The position's own row where it lists itself among its subfields; whether the panel
        // shows it is decided once all the rows are read.
        std::optional<EngineSubfield> selfRow;
        for (int32_t s = 0; s < item->SubfieldCount(); ++s) {
            auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(s));
            if (!sub)
                continue;
            const bool self = sub->GetnrPola() == nr;
            if (!self)
                e.subfields.push_back(sub->GetnrPola());
            EngineSubfield f;
            f.number = sub->GetnrPola();
            f.userSymbol = take(sub->GetUserSymbol());
            f.analytic = take(sub->GetAnalytic());
            f.caption = firstLine(take(sub->Caption()));
            if (f.caption.empty())
                f.caption = captionFromAnalytic(f.analytic);
            f.kind = ValueKindOfAnalytic(f.analytic);
            if (sub->DataType() == dtt_Bits) {
                if (auto bits = query<IDataTransferBits>(sub.get(), IID_IDataTransferBits))
                    for (int32_t b = 0; b < bits->BitsCount(); ++b) {
                        EngineBit bit{firstLine(take(bits->GetBitsCaption(b))),
                                      take(bits->GetBitsUserSymbol(b)),
                                      take(bits->GetBitsAnalytic(b))};
                        if (bit.caption.empty())
                            bit.caption = captionFromAnalytic(bit.analytic);
                        f.bits.push_back(std::move(bit));
                    }
                if (f.kind != ValueKind::Enum)
                    f.kind = ValueKind::Bits;
            } else if (sub->DataType() == dtt_Bool) {
                f.kind = ValueKind::Bool;
            } else if (sub->DataType() == dtt_Currency) {
                f.kind = ValueKind::Amount;
            }
            if (self && e.kind != ValueKind::Text)
                selfRow = std::move(f);
            else
                e.subfieldItems.push_back(std::move(f));
        }
        // A text position listed among its own subfields (the KRS number beside the
        // organisation's name) is typed in its panel: a row of its own there, in the engine's
        // order. An amount that lists itself is a sum its panel's rows make, unless every row
        // only answers a question (PIT-28's 118 beside 118a, the child relief's "wpisuję
        // samodzielnie"): then the amount is typed in the panel, in a row of its own after
        // the answers. So is an amount whose only row is a yes/no question the engine does not
        // list it beside (PIT-36L's 29 beside "Czy program ma obliczyć kwotę w poz. 29": "Nie"
        // leaves the amount to the person, who has nowhere else to type it). An amount beside
        // other choices (the form of taxation of SSE-R's tax, the payment order's form of
        // payment) is the program's.
        e.listsItself = selfRow.has_value();
        const bool answersOnly =
            !e.subfieldItems.empty() &&
            std::all_of(e.subfieldItems.begin(), e.subfieldItems.end(), IsAnswerRow);
        if (answersOnly && !selfRow && item->DataType() == dtt_Currency &&
            e.subfieldItems.size() == 1 && IsYesNoQuestion(e.subfieldItems.front()))
            selfRow =
                EngineSubfield{nr, e.userSymbol, e.analytic, e.caption, ValueKind::Amount, {}};
        if (answersOnly && selfRow)
            e.subfieldItems.push_back(std::move(*selfRow));
        const TDataTransferType type = item->DataType();
        if (type == dtt_Bits) {
            if (auto bits = query<IDataTransferBits>(item.get(), IID_IDataTransferBits)) {
                for (int32_t b = 0; b < bits->BitsCount(); ++b) {
                    // The box's own caption where the bit set gives none.
                    std::u16string caption = firstLine(take(bits->GetBitsCaption(b)));
                    const auto own = boolCaptions.find(e.symbol + u"_" + toU16(b + 1));
                    if (own != boolCaptions.end() && !own->second.empty())
                        caption = own->second;
                    e.bits.push_back({caption, take(bits->GetBitsUserSymbol(b)),
                                      take(bits->GetBitsAnalytic(b))});
                }
            }
            e.kind = ValueKind::Bits;
        } else if (type == dtt_Float && e.kind == ValueKind::Text) {
            e.kind = ValueKind::Number;
        } else if (type == dtt_Currency) {
            e.kind = ValueKind::Amount;
        }
        // Amounts and percentages show grosze and hundredths; whole numbers none.
        if (type == dtt_Currency || type == dtt_Float)
            e.decimals = 2;
        result.push_back(std::move(e));
    }
    return result;
}

} // namespace vimo::formgen
