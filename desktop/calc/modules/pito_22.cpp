/*
 * Connects the PIT/O annex to its parent return, PIT-28, PIT-36 or PIT-37, and decides which
 * links, fields and editors it gets. GetMainForm comes first: from the parent's class and alias it
 * sets the FToJest flags and FIndex, which CreateLinks, nrPITO and the window procedure then rely
 * on. DoFieldsOrder works out the parent's kind again and reads the annex number and the way of
 * settling from the engine forms. The child-relief queue path serves both the calculation queue
 * and the test that picks the editor of the relief amounts.
 */
#include "desktop/calc/modules/pito_22.h"

#include "desktop/calc/engine/AliasPatterns.h"
#include "platform/TextCodec.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

constexpr std::u16string_view kChildReliefQueue =
    u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy";

// The function-local static is built on the first call, so a factory can be installed during
// start-up whatever the order in which other statics are initialised.
TChildReliefFrameFactory& childReliefFrameFactory() {
    static TChildReliefFrameFactory f;
    return f;
}

// These are the same numbers that pit28Exclusions lists one by one. Change both together, or the
// editors and the subfield answers will disagree.
bool inPIT28Ranges(int32_t n) {
    return (n >= 27 && n <= 28) || (n >= 40 && n <= 42) || (n >= 151 && n <= 200);
}

std::vector<uint16_t> pit28Exclusions() {
    std::vector<uint16_t> r{27, 28, 40, 41, 42};
    for (uint16_t n = 151; n <= 200; ++n)
        r.push_back(n);
    return r;
}

// Matches two numbers in each block of ten: 159 and 160, 169 and 170, and so on up to 209 and 210,
// twelve in all. They belong to the six rows whose first four fields CreateLinks links from 151,
// 161 and so on to 201.
bool isReliefAmount(int32_t n) {
    return n >= 159 && n <= 210 && (n % 10 == 9 || n % 10 == 0);
}

} // namespace

// An empty factory is allowed: the window procedure tests it before the call and falls back to the
// layout's plain frame.
void SetChildReliefFrameFactory(TChildReliefFrameFactory factory) {
    childReliefFrameFactory() = std::move(factory);
}

bool TPolaFormulpito_22::ParentIsPIT28() {
    return dynamic_cast<TPolaFormulPIT28*>(ParentCalc()) != nullptr;
}

ComPtr<IDataTransferForm>
TPolaFormulpito_22::GetMainForm(IDataTransferSet*, TPITFormulCalc* parentCalc, int32_t indexZal) {
    // An early return leaves FIndex and the flags as they were, so a failed call does not reset an
    // earlier binding.
    if (indexZal < 0 || !parentCalc)
        return {};
    ComPtr<IDataTransferForm> result;
    if (dynamic_cast<TPolaFormulPIT28*>(parentCalc)) {
        if (auto p = ParentFormAs<IDataTransferPIT28>(parentCalc, IID_IDataTransferPIT28))
            result = AsForm(p->GetDataTransferPITO(indexZal, 1));
        // Each branch sets its own pair of flags and leaves the other pair alone. The flags depend
        // on the parent's alias, not on whether the engine form was found.
        FToJestPITO28 = AliasIs(parentCalc, u"P28_19A");
        FToJestPITO28_2 = AliasIs(parentCalc, u"P28_19A_M");
    } else if (dynamic_cast<TPolaFormulPIT37*>(parentCalc) ||
               dynamic_cast<TPolaFormulPIT36*>(parentCalc)) {
        const bool pit37 = dynamic_cast<TPolaFormulPIT37*>(parentCalc) != nullptr;
        if (auto p = ParentFormAs<IDataTransferPITSkala>(parentCalc, IID_IDataTransferPITSkala))
            result = AsForm(p->GetDataTransferPITO(indexZal, 1));
        FToJestPITO = AliasIs(parentCalc, pit37 ? u"PIT37_23" : u"PIT36_23");
        FToJestPITO_2 = AliasIs(parentCalc, pit37 ? u"PIT37_23_M" : u"PIT36_23_M");
    }
    // The index counts from 0 and nrPITO adds 1, so index 0 is annex number 1. It is stored even
    // when the result is empty.
    FIndex = indexZal;
    return result;
}

// Needs the flags and FIndex from GetMainForm. With no flag set the table stays empty.
void TPolaFormulpito_22::CreateLinks() {
    if (Links().Count() != 0)
        return;
    ClearLinks();
    auto p1 = [this](std::u16string_view p) {
        AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    };
    auto p2 = [this](std::u16string_view p) {
        AddLinksEx(std::vector<int32_t>{2}, p, {u"NIP_PESEL"}, true);
    };
    // The first annex links both persons' identifiers and fields 5 to 10; later annexes link no
    // more than the identifiers in fields 1 and 2. The _M flags swap the prefixes, so that fields
    // 1 and 5 to 7 take prefix 2 and the other person's take 1.
    if (nrPITO() == 1) {
        if (FToJestPITO || (!FToJestPITO_2 && FToJestPITO28)) {
            p1(u"1");
            AddLinks(std::vector<int32_t>{5, 6, 7}, u"1");
            p2(u"2");
            AddLinks(std::vector<int32_t>{8, 9, 10}, u"2");
        } else if (FToJestPITO_2 || FToJestPITO28_2) {
            p1(u"2");
            AddLinks(std::vector<int32_t>{5, 6, 7}, u"2");
            p2(u"1");
            AddLinks(std::vector<int32_t>{8, 9, 10}, u"1");
        }
    } else if (FToJestPITO) {
        p1(u"1");
        // In a later annex field 2 stays without a link when either of these two aliases exists.
        // If P28_19A_M exists instead, the link also depends on the parent's field 6 passing the
        // test for 2 or 3.
        if (!CzyJestAlias(u"PIT36_23_M") && !CzyJestAlias(u"PIT37_23_M")) {
            if (CzyJestAlias(u"P28_19A_M")) {
                auto* parent = dynamic_cast<TPITFormulCalc*>(ParentCalc());
                if (parent && parent->Tak(6, {2, 3}))
                    p2(u"2");
            } else {
                p2(u"2");
            }
        }
    } else if (FToJestPITO_2) {
        p1(u"2");
        p2(u"1");
    } else if (FToJestPITO28) {
        p1(u"1");
        p2(u"2");
    } else if (FToJestPITO28_2) {
        p1(u"2");
        p2(u"1");
    }
    if (FToJestPITO || FToJestPITO_2) {
        const std::u16string p = FToJestPITO ? u"1" : u"2";
        for (int32_t i = 1; i <= 6; ++i) {
            // Row 1 starts at 151 and row 6 at 201, and four fields are linked in each.
            const int32_t b = 141 + 10 * i;
            AddLinks(std::vector<int32_t>{b, b + 1, b + 2, b + 3},
                     p + u"_UPR" + TwoDigits(6 * nrPITO() + i - 6));
        }
    }
}

void TPolaFormulpito_22::DoFieldsOrder(std::vector<std::u16string>& list) {
    IDataTransferForm* form = MainForm();
    // Without a form or the number item the annex counts as the first; so does a stored number of
    // 0.
    bool first = true;
    if (form) {
        BstrHolder path(std::u16string_view(u"PITO.PITO_NrZalacznika.Liczba"));
        if (auto item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get())))
            first = item->GetAsInt() <= 1;
    }
    auto* parent = dynamic_cast<TPolaFormulVimoCalc*>(ParentCalc());
    const bool pit28 = dynamic_cast<TPolaFormulPIT28*>(parent) != nullptr;
    // True means that a single person's fields suffice and the spouse keys are left out. It holds
    // for PIT-28, and for PIT-36 and PIT-37 settled individually or as a single parent. Without a
    // parent form to read, it stays false and both keys are listed.
    bool b = pit28;
    if (!pit28 && parent && parent->MainForm()) {
        const bool pit36 = dynamic_cast<TPolaFormulPIT36*>(parent) != nullptr;
        const bool pit37 = dynamic_cast<TPolaFormulPIT37*>(parent) != nullptr;
        if (pit36 || pit37) {
            const std::u16string way = std::u16string(pit36 ? u"PIT36" : u"PIT37") +
                                       u".PIT36PIT37.PIT36PIT37_SposOpodatkowania.";
            b = GetBoolByAnalytic(parent->MainForm(), way + u"OpodatkowIndywidualne.Logiczny") ||
                GetBoolByAnalytic(parent->MainForm(),
                                  way + u"OpodatkowJakoOsSamotnieWychowDzieci.Logiczny");
        }
    }
    const bool n = !pit28;
    struct Row {
        std::u16string_view key, spouseKey;
        char condition; // 'A' always, 'P' first annex, 'Q' first annex and not PIT-28, 'N'
    };
    // The order of the rows is the order of the fields, with each spouse key right after its own
    // key. A new row must go where its field belongs and carry one of the four condition letters,
    // as another letter would never be taken.
    static const Row rows[] = {
        {u"3C654E14-10DC-444d-8855-B5D36882C1A0", u"25246022-0493-4812-8704-0B7F22156DD0", 'P'},
        {u"ECCBAC93-FCB2-4039-9F5E-DB15969BA2DF", u"5FB90E62-68D4-44e6-A0FE-9C09EADF231E", 'P'},
        {u"02AB85BA-177C-4ef5-8FEE-683997DC2BB9", u"9E6A6FA3-FA76-4b4c-88AB-2097D76ADBDA", 'P'},
        {u"0942470B-219A-49d5-852C-08AC0B585B59", u"C100EBFE-9C68-42c1-8FC3-4F19530D85F4", 'P'},
        {u"6FC2EDCB-57C0-4a1f-9944-B69ACE84A2A2", u"DCD34DB8-E42D-44ab-8E77-6D9E37B35232", 'P'},
        {u"929EC8A7-EBEA-4f6a-A57C-FB670F65B6D1", u"CB2F9C8F-6494-4f86-B9CB-9771418439E0", 'P'},
        {u"2B10D03F-12A0-45a4-A542-90989ABB3E3B", u"E878C015-0F6A-4c29-A720-BB2F8EBBC080", 'P'},
        {u"2D5E06DC-DF72-466a-8784-089DE83826A0", u"EDF3D7D0-7784-4d43-B5E9-4D9E8FD7F99D", 'P'},
        {u"8DF70951-26B0-4534-B78C-0F82FDD9D3C0", u"B0A7D8DD-57A2-4b8f-9F27-B529EACA9931", 'Q'},
        {u"7263CFC6-3A0E-4e33-A237-9528C81461A2", u"43ABC26B-8494-4cbd-AD61-4FCFC4154844", 'P'},
        {u"87C6DC60-2CBD-4c8b-9BD9-4E94B69F14CB", u"1AE2D47D-1647-4030-BA87-0D3D17C07731", 'P'},
        {u"C1CA33EA-53D4-4662-9F98-0BCF30D21AA8", u"1C83EFEB-A698-41bf-98B8-1CDA2C6D4F6B", 'P'},
        {u"F29D8DE4-1D7E-4e82-A494-5D379AAAB814", u"E888BF81-8F99-4aa3-A52C-70E79650CD43", 'P'},
        {u"5E3AA33B-4F9D-432c-966B-D7E366001AE0", u"52E222B6-B311-43c5-9873-1839B4AE3CE9", 'P'},
        {u"4C589B39-E471-4824-8F95-FF581A15319C", u"10A805F3-D2C3-40a5-88F5-AC2AF80D7265", 'Q'},
        {u"3ED983C2-A34B-4d88-B103-06D8267B0D89", u"2572D51E-EE46-4666-9DA5-136F5C61BD72", 'P'},
        {u"57F11324-98C4-41a8-A3AF-98AFF6DDA35F", u"699E0C18-ADF2-42c8-9B51-CF7ED66D9696", 'P'},
        {u"AC2A62DC-2134-4712-B6F9-DA387FD77AC4", u"7F98A286-FB3A-46df-AB0D-9C3A2435D0EC", 'P'},
        {u"FE712B7E-2226-40c0-A214-7B2E9E3D4881", u"17EE6FA1-D053-466f-AA9D-A512E798E5C3", 'A'},
        {u"7CA667DC-3ED6-47d8-898F-476ABD9FAE8E", u"A63239A5-62CD-4fcc-A685-DF2E86110B73", 'A'},
        {u"D1D6A5A9-F670-4298-8E04-174A8F065228", u"A230AA6F-2D34-4c85-A35A-8160941A6120", 'A'},
        {u"B7B9CC2B-596E-4fd2-800D-D10922455225", u"AD0FE25B-9B9D-4d1c-A284-D91F596A3938", 'A'},
        {u"9C6FDAF1-7367-4a82-B6F6-F263FCC197F9", u"E4E2078F-CA1E-4e05-A63F-995811A63F35", 'A'},
        {u"6AD19B33-E025-40aa-A0C1-BF0384294689", u"EA370324-8EBB-4c40-85D6-5E87A6C45946", 'N'},
        {u"D3386152-2BFA-47c0-8D0B-29AF47BDE247", u"9B64CB3E-B5DA-4add-8871-8E59F084417D", 'N'},
        {u"AE2DA4BB-A00C-4c71-9FB5-B00748931986", u"71D5D6B9-44BD-47b3-A483-75BD9D6CF562", 'N'},
        {u"3EBBDC23-83AF-41de-930D-65E526861614", u"7CB36B9B-D5D9-4ca1-BBB1-CE39041E8AC3", 'N'},
        {u"4C5D9DC7-483A-4dd8-9A1C-2561AC612917", u"BF9F8701-ABAC-4147-920E-2C5B00FDCAC3", 'N'},
        {u"D5E587F8-16A8-43ba-9C9F-C735E7478B0E", u"614481C5-8BBC-4929-BE3B-D590D9273D1C", 'N'},
        {u"B0EF3E7E-F2B5-4690-988D-CBBEB514AD46", u"1D41B529-8DB8-4608-B867-1D1B67FB6222", 'N'},
        {u"6A8082B0-DE71-4741-9372-E55E8B6D97AC", u"0D0B2184-527F-4fd0-BD16-4667F03249EF", 'N'},
        {u"4366926C-B201-4002-8E26-F2BE74624958", u"B6043C6C-71FA-4dd0-BCFF-B98E3AC34C25", 'N'},
        {u"EF29279A-7E9A-400d-8E41-6EA6B3F4F172", u"DA468838-6286-4fa0-BFB2-9D9569CA4F3C", 'N'},
        {u"57C7121A-2CD2-45fa-893B-7E6124119D88", u"8E0586FE-665F-4254-9BBE-ECE20B234445", 'N'},
        {u"A0D970A0-C9F5-45e6-B6D2-2037E6309FA2", u"2FBDBB5C-D5D1-44f8-A465-78D0182E9CA8", 'N'},
    };
    list.emplace_back(u"69E001FB-EFD2-4660-9C04-BD94E169FE1C");
    if (first)
        list.emplace_back(u"2DE087C4-6244-439d-A365-41FA9079CE5C");
    list.emplace_back(u"F1E9DD08-A5EA-4e0f-9386-56EB9C9A80C8");
    if (first) {
        list.emplace_back(u"1CCB4628-8FB2-4054-88A2-D92092782C9D");
        list.emplace_back(b ? u"8AFA0A07-B129-446d-B865-AF3979B2595E"
                            : u"6BE2434D-AC22-4a71-9E33-09F460DF517D");
    }
    // For a first annex of PIT-28 the five keys above are followed by 16 'P' rows and 5 'A' rows,
    // 26 keys in all. A second annex of PIT-28 gets two keys and the 5 'A' rows, which makes 7.
    for (const Row& r : rows) {
        const bool take = r.condition == 'A' || (r.condition == 'P' && first) ||
                          (r.condition == 'Q' && first && n) || (r.condition == 'N' && n);
        if (!take)
            continue;
        list.emplace_back(r.key);
        if (!b)
            list.emplace_back(r.spouseKey);
    }
}

// Both early exits return false but leave akolPor true; after them akolPor equals the result. A
// caller can thus tell an unsuitable queue setting from a set whose way of settling rules the
// frame out.
bool TPolaFormulpito_22::CzyWarunekPodpolKwotUlgi(bool& akolPor) {
    std::u16string own = FormatFirstNumberPattern(u"PITO_Z%n", 1);
    std::u16string other = FormatFirstNumberPattern(u"PITO_M_Z%n", 1);
    IDataTransferForm* form = MainForm();
    // The names are first laid out for a kdtPod form; for another owner they trade places, so own
    // always refers to the annex at hand.
    if (form && form->KogoForm() != kdtPod)
        std::swap(own, other);
    ComPtr<IDataTransferItem> item;
    if (form) {
        BstrHolder path(kChildReliefQueue);
        item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
    }
    akolPor = true;
    if (!item)
        return false;
    // The queue item of this annex has to stand at option 2 or 3.
    TBits options;
    options.set(2);
    options.set(3);
    if (!TakEx(own, ItemNumber(item.get()), options))
        return false;
    TZestawVimoCalc* set = ZestawVimoCalc();
    // Without a set the kind is undefined and the result is false, as it is for the kinds not
    // named below. Spouses settling separately pass as long as the other one's annex alias does
    // not exist.
    const auto kind = set && set->zestaw ? set->zestaw->GetRodzajRozliczenia() : rrUndefined;
    bool result = false;
    if (kind == rrPodatnika || kind == rrOsobySamotnieWychowujacejDziecko)
        result = true;
    else if (kind == rrMalzonkowOsobno)
        result = !CzyJestAlias(other);
    akolPor = result;
    return result;
}

void* PITOWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                     TFormulField* field) {
    // The static_cast is unchecked, so the caller must pass a pointer that was a TPITFormulCalc*
    // before it became void*. The dynamic_cast then rejects calculators of other classes.
    auto* calc = dynamic_cast<TPolaFormulpito_22*>(static_cast<TPITFormulCalc*>(formulCalc));
    if (!calc || !field)
        return nullptr;
    const int32_t n = field->SymbolAsInteger();
    switch (id) {
    case 1: {
        // Must precede the tests below: 41, 42 and the relief amounts up to 200 lie in these
        // ranges too, and for a PIT-28 they get no frame.
        if (calc->ParentIsPIT28() && inPIT28Ranges(n))
            return nullptr;
        if (n == 41 || n == 42) {
            if (childReliefFrameFactory())
                return childReliefFrameFactory()(formulWindow, calc, field, editManager);
            return calc->GetEditFrame(field, formulWindow, editManager, nullptr);
        }
        // Part E is filled as on paper in every way of settling: a child's data, the whole year
        // and the months of each column are typed whoever computes the amounts. A relief amount
        // gets its layout's frame, with the other carer's part, where the program computes the
        // amount for one person's returns; elsewhere the window's own editor, so that the
        // amount is typed when the person computes it and can be overwritten when the program
        // does.
        if (isReliefAmount(n)) {
            bool akolPor = false;
            return calc->CzyWarunekPodpolKwotUlgi(akolPor)
                       ? calc->GetEditFrame(field, formulWindow, editManager, nullptr)
                       : nullptr;
        }
        return calc->GetEditFrame(field, formulWindow, editManager, nullptr);
    }
    case 222:
        // From the second annex on, fields below 51 get NoEditor(); in the first annex the answer
        // is nullptr.
        return calc->nrPITO() >= 2 && n < 51 ? NoEditor() : nullptr;
    case 322:
        return calc->GetTabPomocyEx(field);
    default:
        return nullptr;
    }
}

void RegisterPITO_22() {
    TModuleSpec spec;
    spec.unit = u"pito_22";
    spec.description = [](TPITFormulCalc* c) {
        std::u16string d =
            u"PIT/O nr " + c->GetTekst(4) + u", " + c->GetTekst(5) + u" " + c->GetTekst(6) + u" ";
        // The second surname is added when it differs from the first. With 1, Kowal, Jan, Kowal,
        // Anna in fields 4, 5, 6, 8 and 9 the title reads "PIT/O nr 1, Kowal Jan Anna".
        if (!sameTextAscii(c->GetTekst(5), c->GetTekst(8)))
            d += c->GetTekst(8) + u" ";
        return d + c->GetTekst(9);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        if (nr != 52 && nr != 72 && nr != 92 && nr != 112 && nr != 132)
            return {};
        return CountryList(c, false);
    };
    spec.subfieldExclusions = [](TPITFormulCalc* c) {
        auto* o = dynamic_cast<TPolaFormulpito_22*>(c);
        return o && o->ParentIsPIT28() ? pit28Exclusions() : std::vector<uint16_t>{};
    };
    spec.calcQueue = [](TPITFormulCalc* c) -> TInfoAnswer {
        // A calculator of another class queues nothing, yet the answer is still 1.
        if (auto* v = dynamic_cast<TPolaFormulVimoCalc*>(c))
            v->TworzKolOblByAnalytic({std::u16string(kChildReliefQueue)});
        return TInfoAnswer::FromNumber(1);
    };
    RegisterModule(
        u"pito_22", &CommonObliczenia,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            if (nr == 1 || nr == 2)
                FormatIdentifierWhenNip(c, nr);
        },
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            // The lambda holds its own copy of spec, so it can run after RegisterPITO_22 has
            // returned.
            return AnswerInfo(spec, code, c, nr);
        },
        &PITOWindowProc, [] { return std::make_unique<TPolaFormulpito_22>(); });
}

} // namespace vimo::calc::modules
