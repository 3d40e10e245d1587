// ZERF2 print definitions and data documents (UTF-8): read into a manager that already holds a
// definition, every page recorded and replayed, then the definitions written, read and written
// again. Only the reader's own messages may come out of it; a written text must read without
// a parser message and write the same text again.
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

using namespace vimo;
using namespace vimo::zerf2;

namespace {

// Draws nothing; every character 10 units wide.
class NullCanvas : public TZerf2CustomCanvas {
public:
    void UseROP(int32_t) override {}
    void UseTextColor(TColor) override {}
    void SetBkMode(int32_t) override {}
    void SetTextAlign(uint32_t) override {}
    uint32_t TextAlign() const override { return 0; }
    void Polygon(const TPoints&) override {}
    void PolyLine(const TPoints&) override {}
    void PolyBezier(const TPoints&) override {}
    void PolyBezierFill(const TPoints&) override {}
    void PolyPolygon(const TPoints&, const std::vector<int32_t>&) override {}
    void Ellipse(TPoint, TPoint) override {}
    void Rectangle(TPoint, TPoint) override {}
    void RoundRect(TPoint, TPoint, TPoint) override {}
    bool StretchDraw(const TRect&, const std::string&) override { return false; }
    int32_t DpiX() const override { return 96; }
    int32_t DpiY() const override { return 96; }
    void TextOut(int32_t, int32_t, const std::u16string&, const std::vector<int32_t>&) override {}
    void DrawText(const std::u16string&, const TRect&, uint32_t) override {}
    TSize TextExtent(const std::u16string& t) override {
        return {static_cast<int32_t>(t.size()) * 10, 20};
    }
    void GetOutlineAscents(int32_t& a, int32_t& m) override { a = m = 0; }
    std::vector<int32_t> GetCharWidth(char16_t f, char16_t l) override {
        return std::vector<int32_t>(static_cast<size_t>(l - f + 1), 10);
    }
    std::vector<TABC> GetCharABC(char16_t f, char16_t l) override {
        return std::vector<TABC>(static_cast<size_t>(l - f + 1));
    }

protected:
    void DeviceSelectPen(const TLogPen*, const TExtLogPen*) override {}
    void DeviceSelectBrush(const TLogBrush&) override {}
    void DeviceSelectFont(const TLogFont&) override {}
    bool DeviceSetWorldTransform(const XFORM&) override { return true; }
};

std::u16string written(TZerf2Formuls& m) {
    TStrings out;
    m.SaveToStrings(out, true, true);
    return out.empty() ? std::u16string() : out[0];
}

void paintAll(TZerf2Formuls& m) {
    NullCanvas canvas;
    canvas.SetTransform({100, 100}, 0, {0, 0});
    for (int32_t d = 0; d < m.DefinitionCount(); ++d) {
        TZerf2FormulDesign* g = m.Definitions(d)->Graphics();
        if (!g)
            continue;
        for (int32_t p = 0; p < g->Pages().Count(); ++p) {
            TZerf2MetaGraphic meta;
            meta.AddActiveLayer(u"dt");
            TPaintParams params;
            params.MetaGraphic = &meta;
            params.FormulDataID = m.DocumentCount() ? m.Documents(0)->DocID() : u"";
            TZerf2BasicGraph* page = g->Pages().GetItems(p);
            for (int32_t e = 0; e < page->ElementCount(); ++e)
                page->GetElements(e)->UpdateTextAndParam(params);
            page->Paint(params);
            meta.SetCanvas(&canvas);
            TZerf2Region region{{{0, 0, 100, 100}}};
            meta.Play(&region);
            meta.SetPosition(0);
            meta.Play(nullptr);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    const std::u16string text = utf8ToUtf16(fuzz::bytesOf(data, size));

    TZerf2Formuls m;
    if (!m.LoadFromText(u"<root><FDEF SYMBOL=\"X\" VERSION=\"1\"><GRAPHICS><PD ID=\"1\">"
                        u"<LL ID=\"2\"><R>0,0,10,10</R></LL></PD><FIELDSDEF><SF ID=\"1\" "
                        u"S=\"a\"><GID>2</GID></SF></FIELDSDEF></GRAPHICS></FDEF></root>"))
        __builtin_trap();
    m.LoadFromText(text);
    paintAll(m);

    const std::u16string first = written(m);
    TZerf2Formuls again;
    if (!again.LoadFromText(first))
        __builtin_trap();
    // Writing what was read back gives the same text: nothing reads back as another value (a
    // font style once did), and so every later save and load gives it again.
    if (written(again) != first)
        __builtin_trap();
    return 0;
}
