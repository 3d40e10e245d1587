/*
 * Turns the elements read from a layout into the fields of a document and makes further fields on
 * demand. Document settings are taken first, because later steps use its project symbol and
 * strike-out settings; defaults, help links and hints come last, because they look the finished
 * fields up. Registered defaults live in one process-wide table, by project and then by field, and
 * fields made on demand take theirs from it too. A new field is held by a unique_ptr until the
 * field list accepts it, so a refused one is freed.
 */
#include "desktop/formdoc/model/FormulData.h"

#include "desktop/formdoc/model/FormulUtils.h"

#include <algorithm>
#include <memory>

namespace vimo::formdoc {

namespace {

// A bool counts as it is and an integer when it is not 0. Otherwise the text decides: "true" in
// any case or a non-zero integer such as "2" gives true, other text false.
bool variantBool(const TVariant& v) {
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i != 0;
    const std::u16string t = VarToText(v);
    int32_t n = 0;
    return SameText(t, u"True") || (TryTextToInt(t, n) && n != 0);
}

int32_t variantInt(const TVariant& v) {
    if (const auto* i = std::get_if<int64_t>(&v))
        return static_cast<int32_t>(*i);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<int32_t>(*d);
    int32_t n = 0;
    TryTextToInt(VarToText(v), n);
    return n;
}

// Only a double or an integer gives a number here; text is not parsed and counts as 0.
double variantFloat(const TVariant& v) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    return 0;
}

std::u16string withLineBreaks(std::u16string_view text) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), kLineBreakMark, u'\n');
    return out;
}

} // namespace

// Made at the first call, so form modules can register their defaults at any point of the
// program's start.
TDefFields& DefFields() {
    static TDefFields defaults;
    return defaults;
}

void TParamsFields::Add(std::u16string_view fieldSymbol, std::u16string_view fieldSubSymbol,
                        const std::vector<TParamRec>& params) {
    const std::u16string key = JoinLongSymbol(fieldSymbol, fieldSubSymbol);
    auto it =
        std::lower_bound(RecList.begin(), RecList.end(), key, [](const auto& e, const auto& k) {
            return CompareNoCase(e.first, k) < 0;
        });
    // The search stops at the first key not below the wanted one. That is either the key itself,
    // perhaps in another case, or the place where a new entry keeps the list sorted.
    if (it == RecList.end() || !SameText(it->first, key))
        it = RecList.insert(it, {key, TParamsRec{}});
    it->second.SetParams(params);
}

// The result points into RecList, so it must not be kept across a later Add, which may move the
// entries.
const TParamsRec* TParamsFields::GetParamsBySymbol(std::u16string_view fieldSymbol,
                                                   std::u16string_view fieldSubSymbol) const {
    // Sorted without regard to case as Add keeps it, one entry per key.
    const std::u16string key = JoinLongSymbol(fieldSymbol, fieldSubSymbol);
    auto it =
        std::lower_bound(RecList.begin(), RecList.end(), key, [](const auto& e, const auto& k) {
            return CompareNoCase(e.first, k) < 0;
        });
    return it != RecList.end() && SameText(it->first, key) ? &it->second : nullptr;
}

void TDefFields::Add(std::u16string_view projectSymbol, std::u16string_view fieldSymbol,
                     std::u16string_view fieldSubSymbol, const std::vector<TParamRec>& params) {
    auto it = std::lower_bound(ProjectList.begin(), ProjectList.end(), projectSymbol,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    // The fields of a project sit behind a unique_ptr, so a pointer given out by GetParams stays
    // good when other projects are inserted.
    if (it == ProjectList.end() || !SameText(it->first, projectSymbol))
        it = ProjectList.insert(it,
                                {std::u16string(projectSymbol), std::make_unique<TParamsFields>()});
    it->second->Add(fieldSymbol, fieldSubSymbol, params);
}

const TParamsFields* TDefFields::GetParams(std::u16string_view projectSymbol) const {
    auto it = std::lower_bound(ProjectList.begin(), ProjectList.end(), projectSymbol,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    return it != ProjectList.end() && SameText(it->first, projectSymbol) ? it->second.get()
                                                                         : nullptr;
}

// Gives each setting to the field and, when it has one, to its layout element, so that the two
// agree. Parameters are applied in their order, so the later of two with the same name stands.
// Names must match in upper case, and unknown ones are passed over. A null field or null params
// changes nothing.
void ApplyFieldParams(TFormulField* field, const TParamsRec* params) {
    if (!field || !params)
        return;
    TSourceElement* e = field->Source;
    for (int32_t i = 0; i < params->Count(); ++i) {
        const TParamRec& p = params->GetParam(i);
        if (p.name == u"HIDE") {
            field->Hidden = variantBool(p.param);
            if (e)
                e->Hidden = field->Hidden;
        } else if (p.name == u"NOEDIT") {
            field->SetNoEdit(variantBool(p.param));
            if (e)
                e->NoEdit = field->OwnNoEdit();
        } else if (p.name == u"NOTAB") {
            field->NoTab = variantBool(p.param);
            if (e)
                e->NoTab = field->NoTab;
        } else if (p.name == u"DATATYPE") {
            const int32_t t = variantInt(p.param);
            // Checked before the cast, so a number that is no data type leaves the field's type as
            // it was.
            if (t >= dt_Text && t <= dt_Boolean) {
                field->DataType = static_cast<TDataType>(t);
                if (e)
                    e->SetFieldType(field->DataType);
            }
        } else if (p.name == u"DECIMAL") {
            // Clamped before it is narrowed to one byte, which would otherwise wrap: 300 becomes
            // 255 rather than 44, and -1 becomes 0 rather than 255.
            field->Decimal = static_cast<uint8_t>(std::clamp(variantInt(p.param), 0, 255));
            if (e)
                e->Decimal = field->Decimal;
        } else if (p.name == u"ROUND") {
            field->FloatRound = variantFloat(p.param);
            if (e)
                e->Round = field->FloatRound;
        } else if (p.name == u"DATEFORMAT") {
            field->DateFormat = VarToText(p.param);
            if (e)
                e->DateFormat = field->DateFormat;
        } else if (p.name == u"DATEFORMATVISIBLE") {
            field->DateFormatVisible = VarToText(p.param);
            if (e)
                e->DateFormatVisible = field->DateFormatVisible;
        }
    }
}

// Expects the elements to be in the document already and adds the fields to the given list. The
// elements are walked three times: for the document's settings, for the fields, and for the labels
// that describe fields, since a label may stand before the field it names.
void BuildFieldsFromLayout(TFormulData& doc, TFormulFieldList& fieldList) {
    TSourceElementList& elements = doc.FElementList;
    // 1. Identity and formats of the document.
    for (int32_t i = 0; i < elements.Count(); ++i) {
        const TSourceElement& e = *elements.Source(i);
        // Should there be several Data elements, the values assigned from the last one stand.
        if (e.Kind() != TSourceKind::Data)
            continue;
        doc.FProjectSymbol = e.FormulSymbol;
        doc.TestVersion = e.TestVersion;
        doc.Caption = e.FormulCaption;
        doc.ShortCaption = e.FormulShortCaption;
        doc.ShortCaption2 = e.FormulShortCaption2;
        if (e.Aliases)
            doc.SetAliases(e.Aliases.get());
        doc.SetDefCharSet(e.CharSet);
        doc.HelpFileName = e.HelpFileName;
        doc.HelpIndexFileName = e.HelpIndexFileName;
        doc.HelpHomeLink = e.HelpHomeLink;
        doc.HelpIndex.Assign(e.HelpIndex);
        doc.DefDateFormat = e.DateFormat;
        doc.DefDateSeparator = e.DateSeparator;
        doc.DefTimeFormat = e.TimeFormat;
        doc.DefTimeSeparator = e.TimeSeparator;
        doc.DefThSeparator = e.ThSeparator;
        doc.DefDecSeparator = e.DecSeparator;
        doc.DefCurrformat = e.CurrFormat;
        doc.DefNegCurrformat = e.NegCurrFormat;
        if (e.PustePolaPrzekreslone)
            doc.SetStrikeOutDoc(sof_ByNullAndChar);
        doc.SetCorrectList(e.CorrectList.get());
    }
    // 2. and 3. Fields, check boxes and their bits fields.
    auto onChange = [&doc](TFormulField* f) { doc.FieldChanged(f); };
    for (int32_t i = 0; i < elements.Count(); ++i) {
        const TSourceElement& read = *elements.Source(i);
        if ((read.Kind() != TSourceKind::Field && read.Kind() != TSourceKind::CheckBox) ||
            read.Symbol().empty())
            continue;
        // The field's settings from the form module go into its element.
        TSourceElement& e = *elements.OwnSource(i);
        auto f = std::make_unique<TFormulField>();
        f->NoNegativeCurrency = true;
        f->SetSymbol(e.Symbol());
        if (!e.SubSymbol.empty())
            f->SetSubSymbol(e.SubSymbol);
        f->TabIndex = e.TabIndex;
        f->SubTabIndex = e.SubTabIndex;
        f->SetPageNum(e.PageNum);
        // Given before the field knows its document: a field in no list has no index entry
        // to move, and its old key need not be made.
        if (!e.ExtSymbol.empty())
            f->SetExtSymbol(e.ExtSymbol);
        f->FormulData = &doc;
        // The callback holds the document by reference, so the document must stay at its address
        // for as long as its fields can report a change.
        f->OnChange = onChange;
        // The field keeps a plain pointer to its element, through which ApplyFieldParams later
        // writes the registered defaults back.
        f->Source = &e;
        f->DataType = e.FieldType();
        f->DataSubType = e.FieldSubType;
        f->Decimal = e.Decimal;
        f->TruncDec = e.DecTrunc;
        f->FloatRound = e.Round;
        f->SetNoEdit(e.NoEdit);
        f->DateFormat = e.DateFormat;
        f->DateFormatVisible = e.DateFormatVisible;
        f->NullVisible = e.NullVisible;
        f->NumNullVisible = e.NumNullVisible;
        f->Hidden = e.Hidden;
        // A refused field is freed at the end of this round, and its element then gets neither
        // links nor a bits field.
        if (fieldList.Add(f.get()) < 0)
            continue;
        TFormulField* field = f.release();
        // A new field's links are empty, as most elements' are.
        if (!e.LinkSymbol.empty())
            field->LinkSymbols = e.LinkSymbol;
        if (!e.LinkSection.empty())
            field->LinkSection = e.LinkSection;
        if (!e.LinkVariantType.empty())
            TryTextToInt(e.LinkVariantType, field->LinkType);
        if (!e.LinkVariantId.empty())
            field->LinkVariantId = e.LinkVariantId;
        field->SetStrikeOut(doc.StrikeOutDoc());
        field->SetStrikeOutType(doc.StrikeOutTypeDoc());
        field->StrikeOutChar = u'X';
        if (field->DataType != dt_Boolean)
            continue;
        // Check boxes with one symbol share a single bits field, listed under that symbol with an
        // empty sub-symbol. The first box makes it and the later ones find it: boxes 1 and 2 of
        // symbol 10 both attach to the field 10.
        TFormulField* bits = fieldList.FieldBySymbol(field->Symbol(), u"", true);
        if (!bits) {
            auto b = std::make_unique<TFormulField>();
            b->DataType = dt_Bits;
            b->SetSymbol(field->Symbol());
            b->NoTab = true;
            b->SetNoEdit(true);
            b->Hidden = true;
            b->FormulData = &doc;
            b->OnChange = onChange;
            // A label that only repeats the box's own symbols names that one box, not the group,
            // so it is not handed on. For symbol 10 and sub-symbol 1 the label "10\1" is left out,
            // while "45" is taken.
            if (!e.ExtSymbol.empty() && e.ExtSymbol != field->Symbol() + u"\\" + field->SubSymbol())
                b->SetExtSymbol(e.ExtSymbol);
            if (fieldList.Add(b.get()) >= 0)
                bits = b.release();
        }
        if (bits)
            field->SetBitsField(bits);
        field->NoSave = true;
    }
    // 4. Defaults registered by the form modules.
    if (const TParamsFields* defaults = DefFields().GetParams(doc.ProjectSymbol()))
        for (int32_t i = 0; i < defaults->Count(); ++i)
            if (TFormulField* f = fieldList.FieldByLongSymbol(defaults->GetLongSymbol(i)))
                ApplyFieldParams(f, defaults->GetParams(i));
    // 5. Help links.
    for (const auto& line : doc.HelpIndex.List()) {
        // Split at the first '=', so a link may itself contain that sign.
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        TFormulField* f = fieldList.FieldByLongSymbol(line.substr(0, eq));
        if (!f)
            continue;
        f->SetHelpLink(line.substr(eq + 1));
        // The boxes of a bits field inherit its link only where they have none. A box with a line
        // of its own thus keeps that link whichever line comes first: an earlier one is not
        // overwritten here, and a later one replaces the inherited link.
        for (int32_t k = 0; k < f->BoolFieldCount(); ++k)
            if (f->BoolField(k)->HelpLink().empty())
                f->BoolField(k)->SetHelpLink(f->HelpLink());
    }
    // 6. Hints from the labels that describe fields.
    for (int32_t i = 0; i < elements.Count(); ++i) {
        const TSourceElement& e = *elements.Source(i);
        if (e.Caption.empty() || e.Fields.empty())
            continue;
        for (const auto& longSymbol : e.Fields) {
            TFormulField* f = fieldList.FieldByLongSymbol(longSymbol);
            if (!f)
                continue;
            f->AddHint(e.Caption, e.IdAkapitu, e.IdGR, e.IsLabelField);
            // The bits field made above is hidden, so a hint given to it goes to its boxes as
            // well.
            for (int32_t k = 0; k < f->BoolFieldCount(); ++k)
                f->BoolField(k)->AddHint(e.Caption, e.IdAkapitu, e.IdGR, e.IsLabelField);
        }
    }
}

// Looks up one field by name, so both symbols must be set before the call. A field without
// registered defaults yields null, which ApplyFieldParams accepts.
void TFormulData::applyFieldDefaults(TFormulField* f) const {
    if (const TParamsFields* defaults = DefFields().GetParams(FProjectSymbol))
        ApplyFieldParams(f, defaults->GetParamsBySymbol(f->Symbol(), f->SubSymbol()));
}

TFormulField* TFormulData::GetField(std::u16string_view symbol, std::u16string_view subSymbol,
                                    bool create, const TFormulField* fieldSource) {
    return GetField(symbol, subSymbol, 0, create, fieldSource);
}

TFormulField* TFormulData::GetField(std::u16string_view symbol, std::u16string_view subSymbol,
                                    int32_t tabIndex, bool create,
                                    const TFormulField* fieldSource) {
    // A field already listed is returned unchanged: the Tab index and the source field matter only
    // for a new one.
    if (TFormulField* f = FieldList.FieldBySymbol(symbol, subSymbol, true))
        return f;
    if (!create)
        return nullptr;
    auto f = std::make_unique<TFormulField>();
    // Copied first, so that the name, the flags and the callback set below replace whatever came
    // from the source.
    if (fieldSource)
        f->AssignParams(*fieldSource);
    f->FormulData = this;
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->TabIndex = tabIndex;
    f->Hidden = true;
    f->SetNoEdit(true);
    f->NoTab = true;
    f->OnChange = [this](TFormulField* x) { FieldChanged(x); };
    // Applied after the flags above, so a registered HIDE, NOEDIT or NOTAB can undo them for this
    // field.
    applyFieldDefaults(f.get());
    const std::u16string help = HelpIndex.GetLink(f->LongSymbol());
    if (!help.empty())
        f->SetHelpLink(help);
    if (FieldList.Add(f.get()) < 0)
        return nullptr;
    return f.release();
}

TFormulField* TFormulData::GetField(std::u16string_view symbol, std::u16string_view subSymbol,
                                    int32_t tabIndex, TDataType fieldType, bool create) {
    // An existing field keeps its own type, even when it differs from the one asked for.
    if (TFormulField* f = FieldList.FieldBySymbol(symbol, subSymbol, true))
        return f;
    if (!create)
        return nullptr;
    auto f = newTypedField(symbol, subSymbol, tabIndex, fieldType);
    if (FieldList.Add(f.get()) < 0)
        return nullptr;
    return f.release();
}

// Returns a field that is in no list yet, so the caller can finish its label and Tab position
// before adding it. It starts hidden, read-only and outside the Tab order.
std::unique_ptr<TFormulField> TFormulData::newTypedField(std::u16string_view symbol,
                                                         std::u16string_view subSymbol,
                                                         int32_t tabIndex, TDataType fieldType) {
    auto f = std::make_unique<TFormulField>();
    f->FormulData = this;
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->TabIndex = tabIndex;
    f->Hidden = true;
    f->SetNoEdit(true);
    f->NoTab = true;
    f->OnChange = [this](TFormulField* x) { FieldChanged(x); };
    f->DataType = fieldType;
    // Starting values only: a registered DECIMAL of 2 replaces the 10 when the defaults are
    // applied below.
    f->Decimal = 10;
    f->TruncDec = false;
    f->FloatRound = 0;
    applyFieldDefaults(f.get());
    return f;
}

// The choice text is tested too, because a row of either choice kind may come without one and then
// has no captions to split.
bool SubFieldHasBoxes(const TRTabPodpol& row) noexcept {
    return (row.typ == tp_przelZalezne || row.typ == tp_przelNiezalezne) && row.bitsTx;
}

// The order of the captions matters: the first becomes the caption of box 1, the second that of
// box 2. The text is split before the marks turn into line breaks, so the splitting never meets
// those breaks.
std::vector<std::u16string> SubFieldBoxCaptions(std::u16string_view choices) {
    std::vector<std::u16string> captions = ParseCommaText(choices);
    for (std::u16string& c : captions)
        std::replace(c.begin(), c.end(), kLineBreakMark, u'\n');
    return captions;
}

// Splits the choice text into captions and hands over to the overload below, which a caller with
// captions already split can use directly. Without boxes the list of captions is empty.
TFormulField* TFormulData::CreateSubField(std::u16string_view symbol, std::u16string_view subSymbol,
                                          TFormulField* mainField, std::u16string_view extSymbol,
                                          std::u16string_view caption, PRTabPodpol rTabPodpol) {
    if (!mainField || NoSubfields)
        return nullptr;
    const std::vector<std::u16string> boxCaptions = rTabPodpol && SubFieldHasBoxes(*rTabPodpol)
                                                        ? SubFieldBoxCaptions(rTabPodpol->bitsTx)
                                                        : std::vector<std::u16string>();
    return CreateSubField(symbol, subSymbol, mainField, extSymbol, caption, rTabPodpol,
                          boxCaptions);
}

// Finds or makes the sub-field, gives it the kind named by the table row, makes its boxes, and
// ties all of them to the main field. Symbol 1118 with two captions gives the field 1118 with the
// boxes 1118_1 and 1118_2. Fields already made from data lines are reused, and their values are
// read again at the very end, when types, labels and boxes are in place. Without a table row the
// sub-field takes its parameters from the main field. Null is returned when there is no main field
// or when sub-fields are switched off.
TFormulField* TFormulData::CreateSubField(std::u16string_view symbol, std::u16string_view subSymbol,
                                          TFormulField* mainField, std::u16string_view extSymbol,
                                          std::u16string_view caption, PRTabPodpol rTabPodpol,
                                          std::span<const std::u16string> boxCaptions) {
    if (!mainField || NoSubfields)
        return nullptr;
    // A sub-field made here joins the list once, when its label and Tab position are set.
    std::unique_ptr<TFormulField> made;
    TFormulField* sub = FieldList.FieldBySymbol(symbol, subSymbol, true);
    if (!sub && !extSymbol.empty()) {
        // Not found by name, the field may still be known by its label; it is then renamed rather
        // than made a second time.
        sub = FieldList.FieldByExtSymbol(extSymbol);
        if (sub) {
            // The ledger's entries of the field follow it to its name.
            for (TReadEntry& entry : ReadLedger)
                if (entry.Symbol == sub->Symbol() && entry.SubSymbol == sub->SubSymbol()) {
                    entry.Symbol = symbol;
                    entry.SubSymbol = subSymbol;
                }
            // Renamed only after the ledger loop, which compares entries with the old name, and
            // then listed again because its name changed while it was in the list.
            sub->SetSymbol(symbol);
            sub->SetSubSymbol(subSymbol);
            FieldList.Relist(sub);
        }
    }
    // Lines read before the tables existed, the sub-field's own and its boxes', with the values
    // they gave.
    std::vector<std::pair<TFormulField*, std::u16string>> madeAsText;
    if (rTabPodpol) {
        // Indexed by the row's typ, so the order must follow that enumeration. The check below
        // turns away a typ beyond the last entry before the table is read.
        static constexpr TDataType kTypes[] = {dt_Text, dt_Currency, dt_Percent, dt_Number,
                                               dt_Date, dt_Bits,     dt_Bits};
        const auto typ = rTabPodpol->typ;
        if (typ > tp_przelNiezalezne)
            return nullptr;
        // A line read before the tables existed made the field as text; its value is read
        // again by the kind the table gives, so that an amount counts (a choice once its boxes
        // are there, so that it is read as they take it).
        bool readAsText = false;
        if (sub) {
            // Must be worked out before the next line overwrites the type. A field whose kind
            // stays text needs no second reading.
            readAsText = sub->DataType == dt_Text && kTypes[typ] != dt_Text;
            sub->DataType = kTypes[typ];
            if (readAsText)
                madeAsText.emplace_back(sub, sub->ValueText());
        } else {
            made = newTypedField(symbol, subSymbol, 0, typ == tp_procent ? dt_Float : kTypes[typ]);
            sub = made.get();
        }
        if (SubFieldHasBoxes(*rTabPodpol)) {
            std::u16string boxSymbol(symbol);
            boxSymbol += u'_';
            const size_t stem = boxSymbol.size();
            for (size_t n = 1; n <= boxCaptions.size(); ++n) {
                // Cuts the previous number off and keeps the stem: "1118_1" goes back to "1118_"
                // before the 2 is added.
                boxSymbol.resize(stem);
                boxSymbol += IntToText(static_cast<int64_t>(n));
                // A box made here joins the list once, with its label and Tab position; one a
                // data text made first is listed again after them.
                std::unique_ptr<TFormulField> newBox;
                TFormulField* box = FieldList.FieldBySymbol(boxSymbol, u"", true);
                if (!box) {
                    newBox = newTypedField(boxSymbol, u"", 0, dt_Boolean);
                    box = newBox.get();
                } else if (box->DataType != dt_Boolean) {
                    // A line of the box ("1118_1=1") made it as text: read again as a box.
                    madeAsText.emplace_back(box, box->ValueText());
                    box->DataType = dt_Boolean;
                }
                // The captions are counted from 0 and the boxes from 1.
                box->Caption = boxCaptions[n - 1];
                box->SetNoEdit(false);
                box->NoTab = false;
                box->SetExtSymbol(extSymbol);
                // The boxes share the main field's Tab index and label, and the number in
                // SubTabIndex tells them apart: the second box gets 2.
                box->TabIndex = mainField->TabIndex;
                box->SubTabIndex = static_cast<int32_t>(n);
                // A box that was already listed is listed again under its new position, while a
                // new one is added now. If the list refuses a new box, it is freed and the loop
                // goes on with the next caption.
                if (!newBox)
                    FieldList.Relist(box);
                else if (FieldList.Add(box) < 0)
                    continue;
                else
                    newBox.release();
                box->SetMainField(mainField);
                box->DataSubType = typ == tp_przelZalezne ? dst_BoolDepend : dst_BoolInd;
                sub->AddBoolField(box);
            }
        }
        // The number and date formats follow the main field, replacing the starting values of
        // newTypedField: with 2 decimals there, the 10 set at creation becomes 2.
        sub->Decimal = mainField->Decimal;
        sub->FloatRound = mainField->FloatRound;
        sub->TruncDec = mainField->TruncDec;
        sub->DateFormat = mainField->DateFormat;
    } else if (!sub) {
        // Passing the main field as the source gives a new sub-field its parameters. A field found
        // earlier does not come this way and keeps its own.
        sub = GetField(symbol, subSymbol, true, mainField);
        if (!sub)
            return nullptr;
    }
    // Fields made on demand start read-only and outside the Tab order; a sub-field is meant to be
    // filled in, so both are lifted here.
    sub->SetNoEdit(false);
    sub->NoTab = false;
    sub->SetMainField(mainField);
    sub->SetExtSymbol(extSymbol);
    sub->TabIndex = mainField->TabIndex;
    sub->SetPageNum(mainField->PageNum());
    sub->Caption = withLineBreaks(caption);
    // Only a field from newTypedField is still unlisted here; one that was found or came from
    // GetField is in the list already.
    if (made) {
        if (FieldList.Add(made.get()) < 0)
            return nullptr;
        made.release();
    } else {
        // Its Tab position changed while listed.
        FieldList.Relist(sub);
    }
    // Read again once labelled, so that what is said names the position, and in the order of
    // their lines, so that the last line gives the group as at the reading; one that changes
    // what an earlier line gave says so.
    std::stable_sort(madeAsText.begin(), madeAsText.end(), [this](const auto& a, const auto& b) {
        return madeFieldLine(*a.first) < madeFieldLine(*b.first);
    });
    for (const auto& [field, text] : madeAsText)
        readMadeFieldAgain(*field, text);
    // With a single value read again there is no earlier one in the group that it could have
    // changed.
    if (madeAsText.size() > 1)
        noteGroupReadAgain(*sub, madeAsText);
    return sub;
}

} // namespace vimo::formdoc
