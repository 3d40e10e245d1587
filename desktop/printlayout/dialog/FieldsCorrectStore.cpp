/*
 * Keeps correction sets in two lists that share the same objects: the user list answered by
 * FieldsCorrectList() and FLoaded, the sets read or stored through this object. Load fills both
 * from hex-coded XML, one stored text per symbol and version, and Save writes such a text back
 * from the user list, not from FLoaded. An edit goes through EditCopy and then Commit, which saves
 * at once, as Delete does. Reference counts decide whether Clear also takes a set out of the user
 * list.
 */
#include "desktop/printlayout/dialog/FieldsCorrectStore.h"

#include "base/text/HexText.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cwctype>

namespace vimo::zerf2 {

namespace {

std::u16string lowered(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

} // namespace

// Right and Bottom are the start of the last tenth covered, hence the - 1: X 5 with Width 3 gives
// Left 50 and Right 70.
TRect CorrectRectFromSpins(const TCorrectSpins& s) {
    return {s.X * 10, s.Y * 10, (s.X + s.Width - 1) * 10, (s.Y + s.Height - 1) * 10};
}

// The + 1 undoes the - 1 of CorrectRectFromSpins: 50 to 70 gives 20 / 10 + 1 = 3. The integer
// divisions drop remainders, so a coordinate that is not a multiple of 10 does not come back
// unchanged.
TCorrectSpins SpinsFromCorrectRect(const TRect& r) {
    return {r.Left / 10, r.Top / 10, (r.Right - r.Left) / 10 + 1, (r.Bottom - r.Top) / 10 + 1};
}

// Load and Save both take their key from here; a changed format would leave the texts already
// stored under the old key unread.
std::u16string FieldsCorrectsDataID(std::u16string_view symbol, std::u16string_view version) {
    return u"FieldsCorrects_" + std::u16string(symbol) + u"_" + std::u16string(version);
}

std::u16string FormulShortCaption(TZerf2FormulDefinition& def) {
    std::u16string caption = def.ParamString(u"SHORTCAPTION");
    return caption.empty() ? def.Symbol : caption;
}

std::u16string NewUserCorrectTitle(std::u16string_view shortCaption,
                                   const std::function<bool(const std::u16string&)>& taken) {
    // Empty on the first try, so numbering starts at 2: for the caption ABC the second title tried
    // is "ABC - korekta użytkownika (2).". With a callback the loop ends only when it answers
    // false.
    std::u16string suffix;
    for (int32_t n = 2;; ++n) {
        std::u16string title =
            std::u16string(shortCaption) + u" - korekta użytkownika" + suffix + u".";
        if (!taken || !taken(title))
            return title;
        suffix = u" (" + utf8ToUtf16(std::to_string(n)) + u")";
    }
}

void TUserFieldsCorrects::Clear() {
    TZerf2FieldsCorrectList& user = FieldsCorrectList();
    for (int32_t i = FLoaded.Count() - 1; i >= 0; --i) {
        TZerf2CustomFieldsCorrect* set = FLoaded.GetFieldsCorrect(i);
        // The two references are those of FLoaded and the user list; a higher count means that
        // someone else still holds the set.
        if (set->RefCount() == 2)
            user.Remove(set);
    }
    FLoaded.Clear();
}

void TUserFieldsCorrects::Load(TZerf2Formuls& formuls, std::vector<std::u16string>& errors) {
    // Comes before the callback test, so without OnDataTransfer the sets of the previous forms are
    // gone too.
    Clear();
    if (!OnDataTransfer)
        return;
    for (int32_t d = 0; d < formuls.DefinitionCount(); ++d) {
        TZerf2FormulDefinition* def = formuls.Definitions(d);
        if (!def || !def->Graphics())
            continue;
        const std::u16string id = FieldsCorrectsDataID(def->Symbol, def->Version);
        const std::string data = LoadStored(OnDataTransfer, id, dtt_FormulFieldsCorrect);
        if (data.empty())
            continue;
        // Save joins the sets without a common element around them, and XML allows only one root.
        const std::u16string text =
            u"<?xml version=\"1.0\" encoding=\"UNICODE\"?><root>" + UTF8HexToStr(data) + u"</root>";
        // The whole text is read before any set changes, so a text that does not read
        // changes nothing.
        TZerf2XMLParser parser;
        pugi::xml_node root;
        try {
            parser.CheckXMLText(text);
            root = parser.DocumentElement();
            if (!root || lowered(utf8ToUtf16(root.name())) != u"root")
                throw PolishError(u"Brak ROOT");
        } catch (const PolishError& e) {
            errors.push_back(u"Korekty rozmieszczenia pól formularza " + def->Symbol +
                             u" nie dało się odczytać: " + e.text());
            continue;
        }
        TZerf2FieldsCorrectList& user = FieldsCorrectList();
        for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element)
                continue;
            const std::u16string setID = utf8ToUtf16(node.attribute("ID").value());
            // A set with a known ID is refilled in place, so those who kept its pointer see the
            // stored contents. An element without an ID makes a new set.
            TZerf2CustomFieldsCorrect* set =
                setID.empty() ? nullptr : user.FieldsCorrectByID(setID);
            if (set) {
                set->Corrections().Clear();
            } else {
                set = new TZerf2CustomFieldsCorrect;
                set->SetFormulDesign(def->Graphics());
                user.Add(set);
            }
            // Two elements with the same ID end in one set, which must enter FLoaded only once.
            if (FLoaded.IndexOf(set) < 0)
                FLoaded.Add(set);
            parser.SetActualNode(node);
            set->LoadFromNode(parser, node);
        }
    }
}

bool TUserFieldsCorrects::TitleExists(const std::u16string& title) const {
    const std::u16string wanted = lowered(title);
    for (int32_t i = 0; i < FLoaded.Count(); ++i)
        if (lowered(FLoaded.GetFieldsCorrect(i)->Title) == wanted)
            return true;
    return false;
}

void TUserFieldsCorrects::Save(const std::u16string& symbol, const std::u16string& version) {
    TZerf2FieldsCorrectList& user = FieldsCorrectList();
    std::u16string text;
    for (int32_t i = 0; i < user.Count(); ++i) {
        TZerf2CustomFieldsCorrect* set = user.GetFieldsCorrect(i);
        if (set->FormulSymbol() != symbol || set->FormulVersion() != version)
            continue;
        TStrings lines;
        set->SaveToStrings(lines, false, false);
        for (const std::u16string& line : lines)
            text += line + u"\r\n";
    }
    // Written even when no set matched; otherwise the last set deleted would come back at the next
    // Load.
    SaveStored(OnDataTransfer, FieldsCorrectsDataID(symbol, version), dtt_FormulFieldsCorrect,
               StrToUTF8Hex(text));
}

TZerf2CustomFieldsCorrect* TUserFieldsCorrects::EditCopy(const TZerf2CustomFieldsCorrect& set) {
    auto* copy = new TZerf2CustomFieldsCorrect;
    copy->SetFormulDesign(set.FormulDesign());
    set.AssignTo(*copy);
    return copy;
}

TZerf2CustomFieldsCorrect* TUserFieldsCorrects::Commit(TZerf2CustomFieldsCorrect& edited) {
    TZerf2FieldsCorrectList& user = FieldsCorrectList();
    TZerf2CustomFieldsCorrect* stored = nullptr;
    // The original is replaced only when it is another object and also in FLoaded; in the other
    // cases the edited object itself becomes the stored set.
    if (!edited.TextID.empty())
        if (TZerf2CustomFieldsCorrect* original = user.FieldsCorrectByID(edited.TextID))
            if (original != &edited && FLoaded.IndexOf(original) >= 0)
                stored = original;
    if (stored) {
        edited.AssignTo(*stored);
    } else {
        stored = &edited;
        if (user.IndexOf(stored) < 0)
            user.Add(stored);
    }
    if (FLoaded.IndexOf(stored) < 0)
        FLoaded.Add(stored);
    // Save reads the user list, so it must follow both the copying and the adding.
    Save(stored->FormulSymbol(), stored->FormulVersion());
    return stored;
}

void TUserFieldsCorrects::Delete(TZerf2CustomFieldsCorrect* set) {
    if (!set)
        return;
    // Copied first, because the release below may free the set while Save still needs both texts.
    const std::u16string symbol = set->FormulSymbol();
    const std::u16string version = set->FormulVersion();
    Zerf2AddRef(set); // kept until both lists have let it go
    FLoaded.Remove(set);
    FieldsCorrectList().Remove(set);
    Zerf2ReleaseRef(set, true);
    Save(symbol, version);
}

} // namespace vimo::zerf2
