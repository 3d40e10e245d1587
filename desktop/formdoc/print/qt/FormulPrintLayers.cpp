// The print frame's layers and corrections: which layers of the layout are shown and printed,
// and which correction for pre-printed forms moves the printed fields.

#include "desktop/formdoc/print/qt/FormulPrintFrame.h"

#include "base/resources/ResourceMan.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QComboBox>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace vimo::formdoc {

namespace {

// Caption of the first entry in c_Corrects. Its item data is an empty string, and that empty name,
// not this text, is what reaches the sheet and the print settings.
constexpr std::u16string_view kNoCorrection = u"- bez korekty -";

// A text file as lines: UTF-8 after a byte-order mark, else Windows-1250.
bool readTextFile(const std::filesystem::path& file, TStrings& lines) {
    // Binary mode hands the bytes to the decoders unchanged. A file that cannot be opened returns
    // false and leaves lines untouched, so LoadCorrects can turn to the resource.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.starts_with("\xEF\xBB\xBF"))
        lines = splitLines(utf8ToUtf16(std::string_view(text).substr(3)));
    else
        lines = splitLines(cp1250ToUtf16(text));
    return true;
}

// The section names of an INI text, without case.
std::set<std::u16string> sectionNames(const TStrings& lines) {
    std::set<std::u16string> names;
    // The size test comes first because front() and back() need a non-empty line. The brackets
    // must be the outermost characters: "[abc]" gives "ABC", while "[abc] " with a trailing blank
    // is not a section.
    for (const std::u16string& l : lines)
        if (l.size() > 1 && l.front() == u'[' && l.back() == u']')
            names.insert(UpperText(l.substr(1, l.size() - 2)));
    return names;
}

} // namespace

void TFrame_FormulPrint::buildLayerControls(QToolBar* ALayersBar, QToolBar* ACorrectsBar) {
    c_Layers = new widgets::TZOQCheckedComboBox(ALayersBar);
    c_Layers->setObjectName(QStringLiteral("c_Layers"));
    c_Layers->setToolTip(QStringLiteral("Warstwy"));
    c_Layers->OnChange = [this](widgets::TCheckedComboBox* box) { layerChecksChanged(box); };
    ALayersBar->addWidget(c_Layers);
    c_Corrects = new QComboBox(ACorrectsBar);
    c_Corrects->setObjectName(QStringLiteral("c_Corrects"));
    c_Corrects->setToolTip(QStringLiteral("Korekty"));
    ACorrectsBar->addWidget(c_Corrects);
    // The activated signal comes from the user's choice alone, so the setCurrentIndex in
    // FillCorrects does not get here and does not store a correction.
    connect(c_Corrects, &QComboBox::activated, this, [this](int i) { ChooseCorrect(i); });
}

// FLayersText holds id=0 or id=1 pairs, and only an explicit 0 hides a layer; one that is not
// listed counts as shown. With layers 3, 1, 2 and the text "2=0" the result is 1, 3.
std::vector<int32_t> TFrame_FormulPrint::shownLayerIds() const {
    std::vector<int32_t> ids;
    const TStrings pairs = ParseCommaText(FLayersText);
    for (int32_t i = 0; i < FLayerList.Count(); ++i) {
        const std::u16string id = IntToText(FLayerList.GetLayerId(i));
        const bool hidden = std::any_of(pairs.begin(), pairs.end(), [&](const std::u16string& p) {
            return GetNamePart(p) == id && GetValuePart(p) == u"0";
        });
        if (!hidden)
            ids.push_back(FLayerList.GetLayerId(i));
    }
    // The ascending order without duplicates is relied on: FillLayers searches it with
    // binary_search, and the correction key must not depend on the order of the layer list.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Updates the sheet but not the check lists or the corrections; refreshLayers brings those into
// line with the new text.
void TFrame_FormulPrint::SetLayersText(std::u16string_view AText) {
    FLayersText = AText;
    applyLayers();
}

void TFrame_FormulPrint::applyLayers() {
    // An empty text passes no set at all. That is different from a set without ids, which results
    // when each layer is marked 0.
    std::optional<TActiveLayers> layers;
    if (!FLayersText.empty()) {
        layers.emplace();
        for (int32_t id : shownLayerIds())
            layers->Add(id);
    }
    FormulPrinterSheet1->SetActiveLayers(std::move(layers));
}

void TFrame_FormulPrint::FillLayers() {
    FLayerList.SetFormulData(FormulData());
    FLayerList.Refresh();
    QStringList names;
    for (int32_t i = 0; i < FLayerList.Count(); ++i)
        names.push_back(ToQString(FLayerList.GetLayerName(i)));
    const std::vector<int32_t> shown = shownLayerIds();
    // SetChecked reports back through OnChange. Without this flag layerChecksChanged would rebuild
    // FLayersText from half-filled boxes. The shown ids were taken beforehand for the same fill.
    FFillingLayers = true;
    for (widgets::TZOQCheckedComboBox* box : {c_Layers, c_Layers2}) {
        if (!box)
            continue;
        box->SetItems(names);
        for (int32_t i = 0; i < FLayerList.Count(); ++i)
            box->SetChecked(
                i, std::binary_search(shown.begin(), shown.end(), FLayerList.GetLayerId(i)));
        box->setEnabled(FLayerList.Count() > 0);
    }
    FFillingLayers = false;
}

// AIndex is a position in the list, not a layer id. An unchanged state returns early and causes no
// new pass over the sheet and the corrections.
void TFrame_FormulPrint::SetLayerShown(int32_t AIndex, bool AShown) {
    if (AIndex < 0 || AIndex >= c_Layers->Items().size() || c_Layers->IsChecked(AIndex) == AShown)
        return;
    c_Layers->SetChecked(AIndex, AShown); // comes back through the list's change
}

// Runs when the user or SetLayerShown changes a check: copies the checks to the other list,
// rewrites FLayersText, then updates the sheet and the corrections, which both read that text.
void TFrame_FormulPrint::layerChecksChanged(widgets::TCheckedComboBox* ASource) {
    if (FFillingLayers || !ASource)
        return;
    // Checking a box in the other list calls this method again; the flag ends that inner call at
    // once.
    FFillingLayers = true;
    for (widgets::TZOQCheckedComboBox* box : {c_Layers, c_Layers2})
        if (box && box != ASource)
            for (int32_t i = 0; i < box->Items().size() && i < ASource->Items().size(); ++i)
                if (box->IsChecked(i) != ASource->IsChecked(i))
                    box->SetChecked(i, ASource->IsChecked(i));
    FFillingLayers = false;
    TStrings pairs;
    bool all = true;
    for (int32_t i = 0; i < FLayerList.Count() && i < ASource->Items().size(); ++i) {
        all = all && ASource->IsChecked(i);
        pairs.push_back(IntToText(FLayerList.GetLayerId(i)) + u"=" +
                        (ASource->IsChecked(i) ? u"1" : u"0"));
    }
    // All layers checked is stored as an empty text, so applyLayers sets no restriction. With ids
    // 1, 2, 3 and the second unchecked, the pairs are 1=1, 2=0, 3=1.
    FLayersText = all ? std::u16string() : MakeCommaText(pairs);
    applyLayers();
    FillCorrects();
}

void TFrame_FormulPrint::LoadCorrects() {
    TLayersCorrects& corrects = FormulPrinterSheet1->LayersCorrects;
    // Cleared before the document is looked at, so without a document no corrections of the
    // previous one remain.
    corrects = {};
    TFormulData* d = FormulData();
    if (!d)
        return;
    TStrings lines;
    const std::u16string project = VarToText(d->GetClipboard(u"ProjectFileName"));
    if (!project.empty()) {
        std::filesystem::path file(utf16ToUtf8(project));
        // For a project "forms/a.xyz" this tries "forms/a.ZrCOR" and, if that cannot be opened,
        // the resource "a.ZrCOR". A file that opens wins even when it is empty.
        file.replace_extension(".ZrCOR");
        if (!readTextFile(file, lines))
            LoadResourceToStrings(utf8ToUtf16(file.filename().string()), lines);
    }
    // The document's own corrections that the file does not have.
    const std::set<std::u16string> known = sectionNames(lines);
    // The decision made at a section header holds for the lines below it, and lines before the
    // first header are dropped. If the file has [A] and the document has [a] and [B], only [B] and
    // its lines are added.
    bool take = false;
    for (const std::u16string& l : d->CorrectList) {
        if (l.size() > 1 && l.front() == u'[' && l.back() == u']')
            take = !known.contains(UpperText(l.substr(1, l.size() - 2)));
        if (take)
            lines.push_back(l);
    }
    corrects.LoadFromStrings(lines);
}

// Offers the corrections whose layer ids include all shown layers. With 1 and 3 shown, a
// correction for 1, 2, 3 is listed and one for 1, 2 is not; with no layer shown, all are listed.
// The key here is "1,3".
void TFrame_FormulPrint::FillCorrects() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    TLayersCorrects& corrects = sheet.LayersCorrects;
    const std::vector<int32_t> shown = shownLayerIds();
    std::u16string key;
    for (int32_t id : shown)
        key += (key.empty() ? u"" : u",") + IntToText(id);
    ++FUpdating;
    c_Corrects->clear();
    c_Corrects->addItem(ToQString(kNoCorrection), QString());
    for (int32_t i = 0; i < corrects.Count(); ++i) {
        const std::vector<int32_t>& ids = corrects.GetIdLayers(i);
        if (!std::all_of(shown.begin(), shown.end(), [&](int32_t id) {
                return std::find(ids.begin(), ids.end(), id) != ids.end();
            }))
            continue;
        const std::u16string caption = corrects.GetCorrectCaption(i);
        c_Corrects->addItem(ToQString(caption.empty() ? corrects.GetCorrectName(i) : caption),
                            ToQString(corrects.GetCorrectName(i)));
    }
    const std::u16string wanted =
        FPrintSet ? FPrintSet->GetCorrectForLayers(key) : sheet.UseCorrectName();
    // A wanted correction that is not in the list falls back to entry 0, no correction.
    const int at = wanted.empty() ? 0 : c_Corrects->findData(ToQString(wanted));
    c_Corrects->setCurrentIndex(at < 0 ? 0 : at);
    c_Corrects->setEnabled(c_Corrects->count() > 1);
    --FUpdating;
    // The sheet takes what is really selected, which may be no correction. FPrintSet is not
    // written, so the choice stored for these layers stays.
    sheet.SetUseCorrectName(FromQString(c_Corrects->currentData().toString()));
    syncEasyPanel();
}

void TFrame_FormulPrint::ChooseCorrect(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= c_Corrects->count())
        return;
    const std::u16string name = FromQString(c_Corrects->itemData(AIndex).toString());
    FormulPrinterSheet1->SetUseCorrectName(name);
    if (FPrintSet) {
        // This key must be built exactly as in FillCorrects, sorted ids joined by commas, or the
        // stored choice would not be found again.
        std::u16string key;
        for (int32_t id : shownLayerIds())
            key += (key.empty() ? u"" : u",") + IntToText(id);
        FPrintSet->AddCorrectName(name, key);
    }
}

void TFrame_FormulPrint::refreshLayers() {
    // Must come first: it refreshes FLayerList, from which the two following steps work out the
    // shown layers.
    FillLayers();
    applyLayers();
    FillCorrects();
}

} // namespace vimo::formdoc
