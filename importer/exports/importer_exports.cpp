// The three exports of the importer library. No exception leaves them; out parameters are
// emptied first (their old content freed or released).

#include "importer/ConvertDefFile.h"
#include "importer/VimoImportUtils.h"
#include "importer/ZestawNew.h"
#include "importer/ZestawOld.h"
#include "platform/Export.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;
using namespace vimo::importer;

namespace {

// Frees what *out already holds, so a caller must pass a variable set to null or to a BSTR it
// owns, not an uninitialised one. Empty text is stored as null, so null means "no message" to the
// caller.
void setText(BSTR* out, std::u16string_view text) {
    if (!out)
        return;
    SysFreeString(*out);
    *out = text.empty() ? nullptr : allocBstr(text);
}

// The same rule holds here: *out must be null or an owned reference on entry, because a non-null
// value gets released.
template <class T> void clearOut(T** out) {
    if (out && *out) {
        (*out)->_Release();
        *out = nullptr;
    }
}

std::u16string messageOf(const std::exception& e) {
    if (auto* p = dynamic_cast<const PolishError*>(&e))
        return p->text();
    return utf8ToUtf16(e.what());
}

// The library's own node behind an interface the caller hands back; null for anything else.
TCustomFormSection* ownNode(IInterface* tree) {
    void* p = nullptr;
    if (!tree || tree->QueryInterface(IID_TCustomFormSectionImpl, &p) != S_OK || !p)
        return nullptr;
    auto* node = static_cast<TCustomFormSection*>(p);
    // The reference taken by QueryInterface is given back at once, so the returned node is
    // borrowed and lives only as long as the caller holds the tree.
    node->_Release();
    return node;
}

} // namespace

VIMO_EXPORT void ImportOldVimoZOQ(IImportZestawPITOld** tree, const char16_t* fileName,
                                  BSTR* errorText) {
    guardExportVoid([&] {
        clearOut(tree);
        setText(errorText, u"");
        if (!tree)
            return;
        TVimoZOQUtils* holder = nullptr;
        try {
            holder = &TVimoZOQUtils::Holder(2015);
        } catch (const std::exception& e) {
            TVimoZOQUtils::FreeHolder(2015);
            setText(errorText, messageOf(e));
            return;
        }
        TZestawOldVimoZOQ reader(reinterpret_cast<dti2015::CreateDataTransferSetFn>(
            holder->CreateDataTransferSetEntry()));
        // Declared outside the try because LoadImportDataFromZestaw stores the root before it
        // places the forms. If placing them throws, the caller still receives the tree built so
        // far, together with the message.
        ComPtr<TCustomFormSection> root;
        try {
            reader.OpenDefinitions(ConvertDefFileName());
            ComPtr<dti2015::IDataTransferSet> set;
            if (reader.LoadZestaw(std::u16string(bstrView(fileName)), set)) {
                reader.LoadImportDataFromZestaw(root);
                // A damaged block: the tree holds what was read before it, and the message
                // says so; so do the messages of field lines left out.
                std::u16string said;
                for (const auto& m : reader.RefusedLines())
                    said += (said.empty() ? u"" : u"\r\n") + m;
                // back() needs a non-empty list, so a reader that sets FTruncated must also have
                // added a message. Two refused lines and a damaged block give three lines joined
                // by CRLF, with none at the end.
                if (reader.Truncated())
                    said += (said.empty() ? u"" : u"\r\n") + reader.ErrorList().back();
                setText(errorText, said);
            } else
                setText(errorText, reader.Errors());
        } catch (const std::exception& e) {
            setText(errorText, messageOf(e));
        } catch (...) {
        }
        *tree = HandOut<IImportZestawPITOld>(root);
    });
}

VIMO_EXPORT uint8_t TransferZestawNewToVimoZOQString(dti::IDataTransferSet* set,
                                                     uint8_t swapSpouses, BSTR* text) {
    return guardExport<uint8_t>(0, [&]() -> uint8_t {
        setText(text, u"");
        if (!text)
            return 0;
        std::u16string t;
        const bool ok = TransferZestawToText(set, swapSpouses != 0, t);
        // The text is handed over whatever ok is, so a result of 0 can still come with text.
        setText(text, t);
        return ok;
    });
}

VIMO_EXPORT void CreateNewVimoZOQ(IZestawNewZOQ** result, IImportZestawPITOld* tree,
                                  uint8_t swapSpouses, dti::IDataTransferSet* target) {
    guardExportVoid([&] {
        clearOut(result);
        if (!result)
            return;
        // A tree that is null or not this library's own gives a null root. The call then goes on
        // as if no tree was passed and copies nothing.
        TCustomFormSection* root = ownNode(tree);
        ComPtr<dti::IDataTransferSet> set(target);
        if (!set) {
            // The engine's kinds start at 1 while the enum starts at 0: rrp_malzonkowRazem (2)
            // becomes 3, and no root gives 1. A target passed in skips this and keeps its own
            // kind.
            const auto kind =
                static_cast<uint8_t>((root ? root->GetRodzajRozliczeniaPIT() : 0) + 1);
            auto create = reinterpret_cast<dti::CreateDataTransferSetFn>(
                TVimoZOQUtils::Holder(2016).CreateDataTransferSetEntry());
            set = ComPtr<dti::IDataTransferSet>::attach(create(kind));
        }
        if (!set)
            return;
        auto zestaw = MakeObject<TZestawNew>(set, swapSpouses != 0);
        if (root)
            zestaw->SaveImportDataToZestaw(*root);
        zestaw->StampForms();
        *result = HandOut<IZestawNewZOQ>(zestaw);
    });
}
