/*
 * Stands in for a real device by turning drawing and selection calls into text lines in the order
 * they arrive. A test runs code against it and compares the whole log, or just the shapes and
 * texts through Drawings. The measuring calls answer with fixed sizes, so expected positions can
 * be worked out by hand and don't depend on installed fonts.
 */
#pragma once

// A canvas that draws nothing and writes one line per device call, with every character
// CharWidth units wide: what the tests of the scaler, the text metrics and the replay read.

#include "desktop/printlayout/Zerf2Canvas.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

namespace vimo::zerf2::test {

class RecordingCanvas : public TZerf2CustomCanvas {
public:
    explicit RecordingCanvas(int32_t dpi = 96) : Dpi(dpi) {}

    // Grows for the life of the object; a test that looks at a later step has to clear it or use a
    // fresh canvas.
    std::vector<std::string> Log;
    int32_t Dpi;
    // May be changed between calls; later measurements use the new value.
    int32_t CharWidth = 10;
    // Counts the GetCharWidth calls but not those of GetCharABC, so a test can tell how often
    // widths were fetched.
    int32_t RangeCalls = 0;

    void UseROP(int32_t rop) override { Log.push_back("rop " + std::to_string(rop)); }
    void UseTextColor(TColor c) override { Log.push_back("textcolor " + std::to_string(c)); }
    void SetBkMode(int32_t) override {}
    // Kept so that TextAlign can return it, but not logged and without effect on the recorded text
    // position.
    void SetTextAlign(uint32_t a) override { FAlign = a; }
    uint32_t TextAlign() const override { return FAlign; }
    void Polygon(const TPoints& p) override { Log.push_back("polygon " + pts(p)); }
    void PolyLine(const TPoints& p) override { Log.push_back("polyline " + pts(p)); }
    void PolyBezier(const TPoints& p) override { Log.push_back("bezier " + pts(p)); }
    void PolyBezierFill(const TPoints& p) override { Log.push_back("bezierfill " + pts(p)); }
    // The counts are not recorded: two triangles appear as one run of six points.
    void PolyPolygon(const TPoints& p, const std::vector<int32_t>&) override {
        Log.push_back("polypolygon " + pts(p));
    }
    void Ellipse(TPoint a, TPoint b) override { Log.push_back("ellipse " + pts({a, b})); }
    void Rectangle(TPoint a, TPoint b) override { Log.push_back("rectangle " + pts({a, b})); }
    void RoundRect(TPoint a, TPoint b, TPoint) override {
        Log.push_back("roundrect " + pts({a, b}));
    }
    // Reports success without looking at the bytes, so any content counts as a drawn picture.
    bool StretchDraw(const TRect& r, const std::string&) override {
        Log.push_back("picture " + pts({{r.Left, r.Top}, {r.Right, r.Bottom}}));
        return true;
    }
    int32_t DpiX() const override { return Dpi; }
    int32_t DpiY() const override { return Dpi; }
    // The position is logged as passed, before any alignment; the pitches are left out.
    void TextOut(int32_t x, int32_t y, const std::u16string& t,
                 const std::vector<int32_t>&) override {
        Log.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + utf16ToUtf8(t));
    }
    void DrawText(const std::u16string& t, const TRect&, uint32_t) override {
        Log.push_back("drawtext " + utf16ToUtf8(t));
    }
    // Three characters at the default width measure 30 by 20, and an empty text 0 by 20.
    TSize TextExtent(const std::u16string& t) override {
        return {static_cast<int32_t>(t.size()) * CharWidth, 20};
    }
    void GetOutlineAscents(int32_t& a, int32_t& m) override { a = m = 0; }
    std::vector<int32_t> GetCharWidth(char16_t first, char16_t last) override {
        ++RangeCalls;
        // Both ends belong to the range, so 'a' to 'c' gives three widths.
        return std::vector<int32_t>(static_cast<size_t>(last - first + 1), CharWidth);
    }
    std::vector<TABC> GetCharABC(char16_t first, char16_t last) override {
        return std::vector<TABC>(static_cast<size_t>(last - first + 1),
                                 TABC{0, static_cast<uint32_t>(CharWidth), 0});
    }

    // Only the drawing lines (no attribute changes).
    std::vector<std::string> Drawings() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 matches only at the start of a line. A "text" line
        // therefore stays although "textcolor" is dropped, and so does a text that merely contains
        // the word "pen".
        for (const auto& l : Log)
            if (l.rfind("pen", 0) != 0 && l.rfind("brush", 0) != 0 && l.rfind("font", 0) != 0 &&
                l.rfind("textcolor", 0) != 0 && l.rfind("rop", 0) != 0)
                out.push_back(l);
        return out;
    }

protected:
    // One of the two pens must be given: without the plain pen the extended one is read.
    void DeviceSelectPen(const TLogPen* p, const TExtLogPen* e) override {
        Log.push_back(p ? "pen " + std::to_string(p->lopnStyle) + " " +
                              std::to_string(p->lopnWidth.X)
                        : "pen ext " + std::to_string(e->elpPenStyle));
    }
    void DeviceSelectBrush(const TLogBrush& b) override {
        Log.push_back("brush " + std::to_string(b.lbStyle) + " " + std::to_string(b.lbColor));
    }
    void DeviceSelectFont(const TLogFont& f) override {
        Log.push_back("font " + utf16ToUtf8(f.lfFaceName));
    }
    // Accepts the transform without a log line, so a test can't see it here.
    bool DeviceSetWorldTransform(const XFORM&) override { return true; }

private:
    // Points come out as "0,0 10,5", separated by one blank; no points give an empty string.
    static std::string pts(const TPoints& p) {
        std::string s;
        for (const auto& q : p)
            s += (s.empty() ? "" : " ") + std::to_string(q.X) + "," + std::to_string(q.Y);
        return s;
    }
    uint32_t FAlign = 0;
};

} // namespace vimo::zerf2::test
